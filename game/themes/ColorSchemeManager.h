#pragma once

#include "engine/core/Event.h"
#include "game/framework/managers/Singleton.h"

namespace KestruneSDKSlim
{
class ColorSchemeAsset;

// Puts the level's colour theme onto the scene at every level load. It runs at the default
// priority, after the level manager, which therefore reads the theme of the previous load while
// it builds the arena.
class ColorSchemeManager : public Singleton<ColorSchemeManager>
{
public:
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
