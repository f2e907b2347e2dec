#pragma once

#include "engine/core/Event.h"
#include "game/framework/managers/Singleton.h"

namespace KestruneSDKSlim
{
class ColorSchemeAsset;
class ColorScheme_Theme;

// Puts the level's colour theme onto the scene at every level load. It runs at the default
// priority, after the level manager: what the arena takes from the theme while it is built (the
// weather) it reads through CurrentLevelTheme, not from the selection, which is still the last
// level's.
class ColorSchemeManager : public Singleton<ColorSchemeManager>
{
public:
    // The theme a level wears: the first on the last level of each theme's run, else the level's
    // own from the level themes.
    static int ThemeIdForLevel(int i_Level);
    // The theme the current level wears, whether or not it has been applied yet; null when the
    // asset has no such theme.
    static const ColorScheme_Theme* CurrentLevelTheme();

    bool ShouldSetNextTheme() const { return m_ShouldSetNextTheme; }
    int PreviosThemeId() const { return m_PreviosThemeId; }

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void onLevelLoaded();
    void onLevelCompleted() { m_ShouldSetNextTheme = true; }

    bool m_ShouldSetNextTheme = false;
    ColorSchemeAsset* m_ColorScheme = nullptr;
    int m_PreviosThemeId = -1;
    Engine::EventToken m_LevelLoadedToken;
    Engine::EventToken m_LevelCompletedToken;
};
} // namespace KestruneSDKSlim
