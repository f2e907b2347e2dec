/*
 * Applies the theme that belongs to the current level whenever a level has loaded. The level
 * number comes from storage and the mapping to a theme id from the game configuration. The static
 * lookups share that mapping but leave the asset's selection alone.
 */
#include "game/themes/ColorSchemeManager.h"

#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/storage/StorageManager.h"
#include "game/themes/ColorSchemeAsset.h"

namespace KestruneSDKSlim
{
int ColorSchemeManager::ThemeIdForLevel(int i_Level)
{
    // Dereferences the configuration unchecked, so it must exist by now; CurrentLevelTheme tests
    // for it before calling.
    const auto& themes = GameConfig::Instance()->Customization.ThemeParameters;
    return themes.IsLastThemeLevel(i_Level) ? 0 : themes.CurrentTheme(i_Level).ThemeId;
}

const ColorScheme_Theme* ColorSchemeManager::CurrentLevelTheme()
{
    const ColorSchemeAsset* asset = ColorSchemeAsset::Instance();
    const StorageManager* storage = StorageManager::FindInstance();
    if (!asset || !storage || !GameConfig::Instance())
        return nullptr;
    const int id = ThemeIdForLevel(storage->CurrentLevel());
    // The id comes from the configuration, not the asset, so it may lie outside the theme list.
    if (id < 0 || id >= static_cast<int>(asset->Themes.size()))
        return nullptr;
    return &asset->Themes[static_cast<size_t>(id)];
}

void ColorSchemeManager::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    m_ColorScheme = ColorSchemeAsset::Instance();
}

void ColorSchemeManager::OnEnable()
{
    // The tokens are kept because OnDisable needs them to unsubscribe these callbacks, which
    // capture this.
    m_LevelLoadedToken = GameManagerBase::OnLevelLoaded().Subscribe([this] { onLevelLoaded(); });
    m_LevelCompletedToken = GameManagerBase::OnLevelCompleted().Subscribe([this] { onLevelCompleted(); });
}

void ColorSchemeManager::OnDisable()
{
    Singleton::OnDisable();
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_LevelLoadedToken);
    GameManagerBase::OnLevelCompleted().Unsubscribe(m_LevelCompletedToken);
}

void ColorSchemeManager::onLevelLoaded()
{
    if (!m_ColorScheme)
        return;
    m_ColorScheme->ApplyTheme(ThemeIdForLevel(StorageManager::Instance()->CurrentLevel()));
}
} // namespace KestruneSDKSlim
