#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Engine
{
class GameObject;
}

namespace KestruneSDKSlim
{
// The HUD's word for the grid's rim warning: a small hint under the player's feet that shows while
// the player is near the outer border, with an arrow turned on the screen toward the nearest
// border point. The hint's rect is pinned at the canvas's lower-left corner, pivot in its centre.
class EdgeWarningHint : public Engine::Component
{
public:
    static constexpr const char* k_HintName = "Hint";
    static constexpr const char* k_ArrowName = "Arrow";

    EdgeWarningHint();

    // Canvas units between the player's feet on the screen and the hint's top.
    float BelowFeet = 40.0f;

    // The hint and its arrow among the descendants; the arrow's picture points up (+y) unturned.
    void SetRefs();
    Engine::GameObject* Hint() const { return m_Hint; }
    Engine::GameObject* Arrow() const { return m_Arrow; }
    // Where the arrow points on the screen (unit length, y up); kept while the player stands on
    // the border itself.
    Engine::Vector2 Direction() const { return m_Direction; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void place(Engine::Vector2 i_Feet, bool i_IsInFront);

    Engine::GameObject* m_Hint = nullptr;
    Engine::GameObject* m_Arrow = nullptr;
    Engine::Vector2 m_Direction{0.0f, -1.0f};
};
} // namespace KestruneSDKSlim
