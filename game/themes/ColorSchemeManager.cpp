#include "game/themes/ColorSchemeManager.h"

#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/storage/StorageManager.h"
#include "game/themes/ColorSchemeAsset.h"

namespace KestruneSDKSlim
{
void ColorSchemeManager::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    m_ColorScheme = ColorSchemeAsset::Instance();
}

void ColorSchemeManager::OnEnable()
{
    m_LevelLoadedToken = GameManagerBase::OnLevelLoaded.Subscribe([this] { onLevelLoaded(); });
    m_LevelCompletedToken = GameManagerBase::OnLevelCompleted.Subscribe([this] { onLevelCompleted(); });
}

void ColorSchemeManager::OnDisable()
{
    Singleton::OnDisable();
    GameManagerBase::OnLevelLoaded.Unsubscribe(m_LevelLoadedToken);
    GameManagerBase::OnLevelCompleted.Unsubscribe(m_LevelCompletedToken);
}

void ColorSchemeManager::onLevelLoaded()
{
    if (!m_ColorScheme)
        return;
    const auto& themes = GameConfig::Instance()->Customization.ThemeParameters;
    const int level = StorageManager::Instance()->CurrentLevel();
    const int themeID = themes.IsLastThemeLevel(level) ? 0 : themes.CurrentTheme(level).ThemeId;
    m_ColorScheme->ApplyTheme(themeID);
}
} // namespace KestruneSDKSlim
