#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Engine
{
class GameObject;
class Text;
} // namespace Engine

namespace KestruneSDKSlim
{
// One stage of a stages bar: unlocked or locked, with its number.
class StageProgressBarElement : public Engine::Component
{
public:
    Engine::GameObject* m_UnlockedRoot = nullptr;
    Engine::GameObject* m_LockedRoot = nullptr;
    Engine::Text* m_Number = nullptr;
    int m_Id = 0;

    void Set(int i_StageId);
};

// A row of stages, unlocked up to the current one.
class StagesProgressBar : public Engine::Component
{
public:
    void SetRefs();
    void Set(int i_StageId);
    const std::vector<StageProgressBarElement*>& Elements() const { return m_Elements; }

protected:
    void Awake() override;

private:
    std::vector<StageProgressBarElement*> m_Elements;
};
} // namespace KestruneSDKSlim
