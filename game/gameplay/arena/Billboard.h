#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace KestruneSDKSlim
{
class Doll;
class Guard;
class RedArea;

// The board behind the grid's far edge that carries the doll, the guards and the red area.
class Billboard : public Engine::Component
{
public:
    // The board's caption object; nothing drives it.
    Engine::GameObject* Text() const { return m_Text; }
    KestruneSDKSlim::Doll* Doll() const { return m_Doll; }
    KestruneSDKSlim::RedArea* RedArea() const { return m_RedArea; }
    // In hierarchy order.
    const std::vector<Guard*>& Guards() const { return m_Guards; }

    // The doll, the red area, every guard and the caption ("Text") in its hierarchy.
    void SetRefs();
    void Initialize(float i_ZPosition);

    static constexpr const char* k_TextName = "Text";

protected:
    void Awake() override;

private:
    Engine::GameObject* m_Text = nullptr;
    KestruneSDKSlim::Doll* m_Doll = nullptr;
    KestruneSDKSlim::RedArea* m_RedArea = nullptr;
    std::vector<Guard*> m_Guards;
};
} // namespace KestruneSDKSlim
