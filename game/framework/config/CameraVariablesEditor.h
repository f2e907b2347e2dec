#pragma once

#include "engine/tween/Ease.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/EasedDuration.h"

namespace KestruneSDKSlim
{
class CameraVariablesEditorBase
{
public:
    template <typename V> void Visit(V&) {}
};

// How the view moves from one camera to the next.
class CameraVariablesEditor : public CameraVariablesEditorBase
{
public:
    // A blend's Duration (seconds, 0 cuts) and Ease.
    using BlendData = EasedDuration;

    // Every switch but the ones below.
    BlendData DefaultBlend{0.8f, Engine::eEase::InOutSine};
    // Leaving the tutorial's view of the doll: the widest turn of the game, so the slowest.
    BlendData TutorialHandOffBlend{1.5f, Engine::eEase::InOutSine};
    // With reduced motion, a switch that would turn the view by more than this many degrees cuts.
    float ReducedMotionMaxBlendTurn = 5.0f;

    template <typename V> void Visit(V& i_V)
    {
        CameraVariablesEditorBase::Visit(i_V);
        i_V.Optional("DefaultBlend", DefaultBlend);
        i_V.Optional("TutorialHandOffBlend", TutorialHandOffBlend);
        i_V.Optional("ReducedMotionMaxBlendTurn", ReducedMotionMaxBlendTurn,
                     CheckNumberBetween{0.0f, 180.0f});
    }
};
} // namespace KestruneSDKSlim
