#pragma once

#include "engine/core/MathTypes.h"
#include "game/util/animators/AnimatorBase.h"

namespace Engine
{
class RectTransform;
}

namespace KestruneSDKSlim
{

// Moves the anchored position of the interface rectangle on its object to FinalPosition (x and y
// on the rectangle, z as the object's depth). The start
// position is taken the first time the animator is used (enabled or started), not at wake, so a
// layout applied after wake is what it returns to.
class AnchorMover : public AnimatorBase
{
public:
    // Kept for the authored data; an anchored position has no world form.
    bool IsLocal = false;
    Engine::Vector3 FinalPosition{0.0f};

    Engine::Vector3 InitialPosition() const { return m_InitialPosition; }

    void StartAnimation() override;
    void ResetValues() override;

private:
    // False when the object has no rectangle: nothing to move.
    bool Init();

    Engine::Vector3 m_InitialPosition{0.0f};
    Engine::RectTransform* m_Rect = nullptr;
    bool m_WasInit = false;
};
} // namespace KestruneSDKSlim
