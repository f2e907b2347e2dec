#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiSprite.h"

#include <memory>

namespace KestruneSDKSlim
{
// One look of the rate-us popup. At run time only the two star sprites are read: a star shows
// StarOn when lit and StarOff when not, and the popup counts lit stars by the sprite they show.
// The rest is applied to the popup's graphics when the scene is authored.
struct RateUsPopupSchema
{
    std::shared_ptr<const Engine::UiSprite> PanelBg;
    std::shared_ptr<const Engine::UiSprite> TitleBg;
    Engine::Color TitleTextColor = Engine::Color::White();
    std::shared_ptr<const Engine::UiSprite> StarOn;
    std::shared_ptr<const Engine::UiSprite> StarOff;
    std::shared_ptr<const Engine::UiSprite> YesButtonBg;
    Engine::Color YesButtonTextColor = Engine::Color::White();
};
} // namespace KestruneSDKSlim
