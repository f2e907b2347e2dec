/*
 * Picks signal colours from the level's theme, the caller's authored colour or the colour-blind
 * palette, depending on the stored choice. The two mark functions do not look at that choice: they
 * compare the luminance of the colours they are given, so hue plays no part in them.
 */
#include "game/themes/SignalPalette.h"

#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"

#include <algorithm>
#include <cmath>

namespace KestruneSDKSlim
{
bool SignalPalette::IsColourBlind()
{
    const StorageManager* storage = StorageManager::Instance();
    return storage && storage->IsColourBlindPalette();
}

Engine::Color SignalPalette::TargetColor(int i_Level)
{
    const GameConfig& config = GameConfig::Required();
    if (IsColourBlind())
        return config.Signals.ColourBlindPalette.TargetColor;
    // The level matters only on this path; the colour-blind palette has one target colour for all
    // levels.
    return config.Customization.ThemeParameters.CurrentTheme(i_Level).GreenHighlightColor;
}

Engine::Color SignalPalette::WrongColor(int i_Level)
{
    const GameConfig& config = GameConfig::Required();
    if (IsColourBlind())
        return config.Signals.ColourBlindPalette.WrongColor;
    return config.Customization.ThemeParameters.CurrentTheme(i_Level).RedHighlightColor;
}

Engine::Color SignalPalette::UiColor(eSignalRole i_Role, Engine::Color i_Authored)
{
    // With the palette off, the authored colour comes back without the configuration being read.
    if (!IsColourBlind())
        return i_Authored;
    const auto& palette = GameConfig::Required().Signals.ColourBlindPalette;
    Engine::Color color = i_Role == eSignalRole::Go ? palette.GoColor : palette.StopColor;
    color.a = i_Authored.a;
    return color;
}

Engine::Color SignalPalette::TargetMarkColor(Engine::Color i_Target, Engine::Color i_Block)
{
    const SignalsParametersEditor& signals = GameConfig::Required().Signals;
    const float target = Luminance(i_Target);
    const float block = Luminance(i_Block);
    // The ring has to show on the highlight, and the lit platform has to differ from a plain one
    // in grey: by its highlight, or else by its ring. The weaker of the two decides.
    const auto score = [&](Engine::Color i_Mark)
    {
        const float mark = Luminance(i_Mark);
        // With target 0.7, block 0.5, a dark mark of 0.1 and a light one of 0.9, dark scores
        // min(0.6, max(0.2, 0.4)) = 0.4 and light scores min(0.2, max(0.2, 0.4)) = 0.2, so dark is
        // chosen.
        return std::min(std::abs(mark - target), std::max(std::abs(target - block), std::abs(mark - block)));
    };
    // A tie goes to the dark mark.
    return score(signals.MarkDarkColor) >= score(signals.MarkLightColor) ? signals.MarkDarkColor
                                                                         : signals.MarkLightColor;
}

Engine::Color SignalPalette::WrongMarkColor(Engine::Color i_Wrong)
{
    const SignalsParametersEditor& signals = GameConfig::Required().Signals;
    const float wrong = Luminance(i_Wrong);
    // The comparison is strict, so here a tie goes to the light mark.
    return std::abs(Luminance(signals.MarkDarkColor) - wrong) >
                   std::abs(Luminance(signals.MarkLightColor) - wrong)
               ? signals.MarkDarkColor
               : signals.MarkLightColor;
}

float SignalPalette::Luminance(Engine::Color i_Color)
{
    // The weights add up to 1, so channels within 0..1 give a result within 0..1; pure green gives
    // 0.587. Alpha is ignored.
    return 0.299f * i_Color.r + 0.587f * i_Color.g + 0.114f * i_Color.b;
}
} // namespace KestruneSDKSlim
