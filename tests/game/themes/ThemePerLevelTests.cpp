/*
 * Loads the game scene level after level and checks that the render settings, the sun, the
 * material colours and the weather match the shipped theme each level should wear. Both tests take
 * the same path: they store a level number, call ResetGame, and compare the scene with the theme
 * straight away, with no frame in between. The expected theme is worked out from the configuration
 * by ExpectedThemeID and used as an index into the asset's theme list. A probe component in the
 * first test's scene records which theme was still selected when each load was announced, which
 * proves the order of the listeners.
 */
#include "GameWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Prefs.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/templates/ThemeTemplates.h"
#include "game/themes/ColorSchemeAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KestruneSDKSlim
{
namespace
{
constexpr const char* k_SceneName = "ThemeTestGame";
constexpr const char* k_SunName = "Directional Light";

// Hears every level load where the level manager does (its priority, so before the scheme
// manager), and notes the theme selected at that moment.
class ThemeProbe : public Engine::Component
{
public:
    // Set in the constructor, so the order is already in place when OnEnable subscribes.
    ThemeProbe() { SetExecutionOrder(eExecutionOrderBase::LevelManager); }
    // One name for each load heard, in load order; the first test compares the whole list.
    std::vector<std::string> Seen;

protected:
    void OnEnable() override
    {
        // The name is copied during the event, so a theme selected later in the same load does not
        // change the entry.
        m_Token = GameManagerBase::OnLevelLoaded().Subscribe(
            [this] { Seen.push_back(ColorSchemeAsset::Instance()->SelectedTheme().Name); });
    }
    // The lambda captures this, so it must be removed before the component goes away.
    void OnDisable() override { GameManagerBase::OnLevelLoaded().Unsubscribe(m_Token); }

private:
    Engine::EventToken m_Token;
};

// Builds the ordinary game scene and adds the scheme manager and the sun only if they are absent,
// so neither exists twice.
void AssembleThemeTestScene(Engine::Scene& i_Scene)
{
    StillStanding::AssembleGameScene(i_Scene);
    if (!i_Scene.Find(StillStanding::k_ColorSchemeManagerName))
        StillStanding::AssembleColorSchemeManager(i_Scene);
    // ExpectSceneWears looks the sun up by this name and fails without it.
    if (!i_Scene.Find(k_SunName))
        i_Scene.CreateObject(k_SunName).AddComponent<Engine::Light>();
    // The probe is created after the scheme manager, so creation order alone would not let it hear
    // a load first.
    i_Scene.CreateObject("ThemeProbe").AddComponent<ThemeProbe>();
}

// The theme the level should wear, from the shipped level themes.
int ExpectedThemeID(int i_Level)
{
    const auto& themes = GameConfig::Instance()->Customization.ThemeParameters;
    // A level that closes a run goes back to theme 0 whatever its block is: 6 and 7 give Sunset,
    // but 10, the last of that block, gives Day.
    return themes.IsLastThemeLevel(i_Level) ? 0 : themes.CurrentTheme(i_Level).ThemeId;
}

// Compares exactly, without tolerance, because the theme's values should arrive in the scene
// unchanged. Call it before a frame runs, since the arena's light moves away from its entry after
// that.
void ExpectSceneWears(const ColorScheme_Theme& i_Theme)
{
    SCOPED_TRACE(i_Theme.Name);
    const Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    EXPECT_EQ(settings.AmbientMode, i_Theme.Lighting.AmbientLightMode);
    // A mode is checked only against the colour that belongs to it, so a theme may hold any value
    // in the entry its mode does not use.
    if (i_Theme.Lighting.AmbientLightMode == Engine::eAmbientMode::Trilight)
    {
        EXPECT_EQ(settings.AmbientSkyColor, i_Theme.Lighting.SkyColor);
    }
    if (i_Theme.Lighting.AmbientLightMode == Engine::eAmbientMode::Flat)
    {
        EXPECT_EQ(settings.AmbientLight, i_Theme.Lighting.AmbientColor);
    }
    EXPECT_EQ(settings.Fog, i_Theme.Fog.Enabled);
    EXPECT_EQ(settings.FogColor, i_Theme.Fog.Color);
    EXPECT_EQ(settings.FogStartDistance, i_Theme.Fog.Start);
    EXPECT_EQ(settings.FogEndDistance, i_Theme.Fog.End);

    const Engine::GameObject* sunObject = Engine::SceneManager::Main()->ActiveScene().Find(k_SunName);
    // A fatal failure here leaves only this helper; the calling test goes on with its next level.
    ASSERT_NE(sunObject, nullptr);
    const Engine::Light* sun = sunObject->GetComponent<Engine::Light>();
    // The theme's first light entry is taken as the sun's, so a theme must list at least one
    // light.
    const ColorScheme_Light& entry = i_Theme.Lighting.Lights().front();
    EXPECT_EQ(sun->GetColor(), entry.Color);
    EXPECT_EQ(sun->Intensity(), entry.Intensity);
    EXPECT_EQ(sun->Shadows(), entry.UseShadows);

    for (const ColorScheme_MaterialGroup& group : i_Theme.Materials.MaterialGroups)
        for (const ColorScheme_Material& section : group.Materials)
        {
            const Engine::Material* material = Engine::MaterialLibrary::Default().Find(section.Material);
            if (!material)
                continue;
            // Only colour entries are compared; the other kinds of property are passed over.
            for (const ColorScheme_MaterialPropertyEntry& property : section.Properties)
                if (property.PropertyType == eColorScheme_MaterialPropertyType::Color)
                {
                    EXPECT_EQ(material->GetColor(property.PropertyName), property.m_Color)
                        << section.Material << "." << property.PropertyName;
                }
        }
}

TEST(ThemePerLevel, EachLoadAppliesTheLevelsThemeAfterTheLevelManagerReadTheLastOne)
{
    GameWorld world(false);
    world.Scenes->RegisterScene(k_SceneName, AssembleThemeTestScene);
    world.Scenes->LoadScene(k_SceneName);
    // Materials that are absent from the library are skipped by ExpectSceneWears, so this makes
    // sure that the library has been filled and those checks have something to look at.
    ASSERT_NE(Engine::MaterialLibrary::Default().Find(StillStanding::k_WaterMaterialName), nullptr);
    ColorSchemeAsset& asset = *ColorSchemeAsset::Instance();
    // Read before the first frame, while no level has been loaded yet; it is the first name the
    // probe should see.
    const std::string initiallySelected = asset.SelectedTheme().Name;

    world.Frames(1); // the first load, at level 1
    EXPECT_EQ(asset.SelectedThemeID, ExpectedThemeID(1));
    StorageManager& storage = *StorageManager::Instance();
    ASSERT_EQ(storage.CurrentLevel(), 1);

    // Covers both sides of each change of theme: 5, 10 and 15 close a run, 6 and 11 open the next
    // theme, and 16 and 21 show the cycle of three themes starting again.
    const std::vector<int> levels{1, 2, 5, 6, 7, 10, 11, 15, 16, 21};
    std::vector<std::string> applied;
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const int level = levels[i];
        SCOPED_TRACE("level " + std::to_string(level));
        // Loaded here and checked before any frame: the arena's light flickers from the next step.
        storage.SetCurrentLevel(level);
        // The level has to be stored first, because this reload picks its theme from the stored
        // number.
        GameManager::Instance()->ResetGame();
        const int expected = ExpectedThemeID(level);
        EXPECT_EQ(asset.SelectedThemeID, expected);
        // The arena's storm follows the level's own theme, though it was built before it was applied.
        if (const LevelManager* arena = LevelManager::IsInstanceNull() ? nullptr : LevelManager::Instance())
        {
            EXPECT_EQ(arena->IsLightningActive(),
                      asset.Themes[static_cast<size_t>(expected)].Custom.IsUseRain);
        }
        ExpectSceneWears(asset.Themes[static_cast<size_t>(expected)]);
        applied.push_back(asset.Themes[static_cast<size_t>(expected)].Name);
    }
    // Shipped rhythm: five levels a theme, the fifth back on the first theme.
    EXPECT_EQ(applied, (std::vector<std::string>{"Day", "Day", "Day", "Sunset", "Sunset", "Day", "Storm",
                                                 "Day", "Day", "Sunset"}));

    // At every load the level manager's turn came first: it saw the theme of the load before.
    const auto* probe = Engine::SceneManager::Main()->FindObjectOfType<ThemeProbe>();
    // One probe must live through every ResetGame, as its list is expected to hold all the loads.
    ASSERT_NE(probe, nullptr);
    // The first load came with the first frame, at level 1.
    std::vector<std::string> expectedSeen{initiallySelected,
                                          asset.Themes[static_cast<size_t>(ExpectedThemeID(1))].Name};
    // The last applied theme is left out because no later load could see it. The first frame and
    // ten resets make 11 loads, matched by the 2 names above and 9 of the 10 applied ones.
    expectedSeen.insert(expectedSeen.end(), applied.begin(), applied.end() - 1);
    EXPECT_EQ(probe->Seen, expectedSeen);
}
// Rain on the player and lightning over the arena come with the theme the level wears, also when
// the level before wore another one.
TEST(ThemePerLevel, TheWeatherFollowsTheThemeTheLevelWears)
{
    struct Case
    {
        int From;
        int To;
    };
    // Shipped rhythm: 11..14 are Storm levels, 10 and 15 close their runs on Day.
    const Case cases[] = {{14, 15}, {10, 11}, {12, 13}, {1, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.From) + " then " + std::to_string(c.To));
        GameWorld world(false);
        // Written before the scene loads, so that the very first load already happens at the From
        // level.
        Engine::Prefs::SetInt("HighScoreLevel", c.From);
        world.Physics = std::make_unique<Engine::PhysicsWorld>(*world.Scenes);
        world.Physics->Attach(*world.Loop);
        world.Scenes->LoadScene(StillStanding::k_GameSceneName);
        ColorSchemeAsset& asset = *ColorSchemeAsset::Instance();
        // Run once after the first load and once after the reset. Its fatal checks leave only the
        // lambda, not the test.
        const auto expectWeatherOf = [&](int i_Level)
        {
            SCOPED_TRACE("at level " + std::to_string(i_Level));
            ASSERT_EQ(StorageManager::Instance()->CurrentLevel(), i_Level);
            const ColorScheme_Theme& theme = asset.Themes.at(static_cast<size_t>(ExpectedThemeID(i_Level)));
            EXPECT_EQ(asset.SelectedTheme().Name, theme.Name);
            const LevelManager& arena = *LevelManager::Instance();
            // The theme's single rain flag decides both the arena's lightning and the player's
            // rain effect.
            EXPECT_EQ(arena.IsLightningActive(), theme.Custom.IsUseRain) << theme.Name;
            const Player* player = arena.Player();
            ASSERT_NE(player, nullptr);
            ASSERT_NE(player->RainVFX(), nullptr);
            EXPECT_EQ(player->RainVFX()->GetGameObject().ActiveSelf(), theme.Custom.IsUseRain) << theme.Name;
        };
        world.Frames(1);
        expectWeatherOf(c.From);
        StorageManager::Instance()->SetCurrentLevel(c.To);
        // The weather must be right as soon as this returns; no frame runs before the second
        // check.
        GameManager::Instance()->ResetGame();
        expectWeatherOf(c.To);
    }
}
} // namespace
} // namespace KestruneSDKSlim
