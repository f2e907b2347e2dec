/*
 * Carries the colours of one shop tab and its slots, with the name of a badge image, and lists
 * them by name for a configuration visitor.
 */
#pragma once

#include "engine/core/Color.h"
#include "game/framework/config/ConfigJson.h"

#include <string>

namespace KestruneSDKSlim::Shop
{
// The look of one tab and of its item slots.
struct ColorsData
{
    // All colours start white, so a record that sets none has the same look for active and
    // inactive tabs.
    Engine::Color PanelInactiveColor = Engine::Color::White();
    Engine::Color PanelActiveColor = Engine::Color::White();
    Engine::Color TextInactiveColor = Engine::Color::White();
    Engine::Color TextActiveColor = Engine::Color::White();
    Engine::Color ItemPanelColor = Engine::Color::White();
    Engine::Color ItemFrameColor = Engine::Color::White();
    // The key in Visit shares this spelling; changing it there would cut off configurations that
    // already use it.
    Engine::Color SilhoetteColor = Engine::Color::White();
    // Image name of the reward-video badge; empty for none.
    std::string RVButtonSprite;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("PanelInactiveColor", PanelInactiveColor);
        i_V.Optional("PanelActiveColor", PanelActiveColor);
        i_V.Optional("TextInactiveColor", TextInactiveColor);
        i_V.Optional("TextActiveColor", TextActiveColor);
        i_V.Optional("ItemPanelColor", ItemPanelColor);
        i_V.Optional("ItemFrameColor", ItemFrameColor);
        i_V.Optional("SilhoetteColor", SilhoetteColor);
        i_V.Optional("RVButtonSprite", RVButtonSprite);
    }
};
} // namespace KestruneSDKSlim::Shop
