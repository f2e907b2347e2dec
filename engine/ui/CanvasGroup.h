#pragma once

#include "engine/core/Component.h"

namespace Engine
{
// Fades and gates a whole subtree: every graphic below draws with Alpha multiplied in, and the
// selectables below respond only while Interactable. With BlocksRaycasts off, the graphics below
// let the pointer through to whatever lies behind them. Nested groups multiply their alphas and
// combine the flags (all must allow), unless a group ignores its parents. A disabled group has no
// effect.
class CanvasGroup : public Component
{
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    struct Effect
    {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };
    // The combined effect of the groups on i_Object and its ancestors.
    static Effect EffectOn(const GameObject& i_Object);
    // Combines this group into what its parents give.
    Effect Apply(const Effect& i_Parents) const;
};
} // namespace Engine
