#pragma once

#include <optional>
#include <string_view>

namespace Engine
{
// The standard easing set. The numeric values are part of the configuration format's past:
// keep them stable and add new ones at the end.
enum class eEase
{
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// Eased progress for t in [0, 1]. Back and Elastic overshoot outside [0, 1] by design.
float Evaluate(eEase i_Ease, float i_T);

// The name as written in configuration files ("OutBack"); nullopt for an unknown name.
std::optional<eEase> EaseFromName(std::string_view i_Name);
// Empty for a value outside the enumeration.
std::string_view EaseName(eEase i_Ease);
} // namespace Engine
