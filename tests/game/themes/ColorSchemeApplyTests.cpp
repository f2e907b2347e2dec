/*
 * Applies themes to a small scene and reads back what reached the engine. Asset, Sun, Fill and
 * Material are shared through the fixture: a test shapes a theme with AddTheme and
 * MaterialSection, applies it, then compares the render settings, the lights or the material with
 * the expected values. The ambient and fog tests call ApplyTheme on a single section instead, so
 * no other section takes part. The current render settings are global, and what one apply writes
 * stays there until something overwrites it.
 */
#include "ThemeTestSupport.h"

#include "engine/core/GameObject.h"
#include "game/themes/EulerAngles.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace KestruneSDKSlim
{
namespace
{
using Engine::Color;
using Engine::eAmbientMode;

class ThemeApply : public Testing::ThemeFixture
{
};

// The four colours differ from one another, so a value written to the wrong ambient field fails
// its comparison.
constexpr Color k_Sky{0.1f, 0.2f, 0.3f, 1.0f};
constexpr Color k_Equator{0.4f, 0.5f, 0.6f, 1.0f};
constexpr Color k_Ground{0.7f, 0.8f, 0.9f, 1.0f};
constexpr Color k_Flat{0.9f, 0.1f, 0.1f, 1.0f};

// Fills in every ambient value whatever the mode is, so a mode that also writes a value belonging
// to another mode gets caught.
void SetAllAmbientValues(ColorScheme_Lighting& io_Lighting)
{
    io_Lighting.SkyboxMultiplier = 2.5f;
    io_Lighting.SkyColor = k_Sky;
    io_Lighting.EquatorColor = k_Equator;
    io_Lighting.GroundColor = k_Ground;
    io_Lighting.AmbientColor = k_Flat;
}

TEST_F(ThemeApply, EachAmbientModeWritesOnlyItsOwnValues)
{
    // Serves twice: as the state restored before each case, and as the expected value of every
    // field the mode must leave alone.
    const Engine::RenderSettings defaults;
    struct Case
    {
        eAmbientMode Mode;
        bool Intensity, Trilight, Flat;
    };
    // The flags say which group of values the mode owns. With Trilight the sky, equator and ground
    // colours arrive, while AmbientIntensity and AmbientLight keep their defaults. Custom owns
    // none, so just the mode itself is written.
    for (const Case& c :
         {Case{eAmbientMode::Skybox, true, false, false}, Case{eAmbientMode::Trilight, false, true, false},
          Case{eAmbientMode::Flat, false, false, true}, Case{eAmbientMode::Custom, false, false, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        // Without this reset, the 2.5 written by the Skybox case would still be there in the
        // Trilight case and fail its intensity check.
        Engine::RenderSettings::Current() = defaults;
        ColorScheme_Lighting lighting;
        lighting.AmbientLightMode = c.Mode;
        SetAllAmbientValues(lighting);
        lighting.ApplyTheme();
        const Engine::RenderSettings& now = Engine::RenderSettings::Current();
        EXPECT_EQ(now.AmbientMode, c.Mode);
        EXPECT_EQ(now.AmbientIntensity, c.Intensity ? 2.5f : defaults.AmbientIntensity);
        EXPECT_EQ(now.AmbientSkyColor, c.Trilight ? k_Sky : defaults.AmbientSkyColor);
        EXPECT_EQ(now.AmbientEquatorColor, c.Trilight ? k_Equator : defaults.AmbientEquatorColor);
        EXPECT_EQ(now.AmbientGroundColor, c.Trilight ? k_Ground : defaults.AmbientGroundColor);
        EXPECT_EQ(now.AmbientLight, c.Flat ? k_Flat : defaults.AmbientLight);
    }
}

TEST_F(ThemeApply, UnknownAmbientModeFailsOutOfRangeAndChangesNothing)
{
    // A recognisable mode is stored first, so that writing the rejected mode before throwing would
    // show up below.
    Engine::RenderSettings::Current().AmbientMode = eAmbientMode::Flat;
    ColorScheme_Lighting lighting;
    // The cast builds a mode that ApplyTheme rejects. The throw has to come before the first
    // write: the mode stays Flat, and AmbientLight keeps its default although k_Flat was ready to
    // go in.
    lighting.AmbientLightMode = static_cast<eAmbientMode>(2);
    SetAllAmbientValues(lighting);
    EXPECT_THROW(lighting.ApplyTheme(), std::out_of_range);
    EXPECT_EQ(Engine::RenderSettings::Current().AmbientMode, eAmbientMode::Flat);
    EXPECT_EQ(Engine::RenderSettings::Current().AmbientLight, Engine::RenderSettings{}.AmbientLight);
}

TEST_F(ThemeApply, FogValuesReachTheRenderSettings)
{
    ColorScheme_Fog fog;
    fog.Enabled = true;
    fog.Color = {0.2f, 0.3f, 0.4f, 1.0f};
    fog.Start = 12.0f;
    fog.End = 80.0f;
    fog.ApplyTheme();
    const Engine::RenderSettings& now = Engine::RenderSettings::Current();
    EXPECT_TRUE(now.Fog);
    EXPECT_EQ(now.FogColor, fog.Color);
    EXPECT_EQ(now.FogStartDistance, 12.0f);
    EXPECT_EQ(now.FogEndDistance, 80.0f);

    // The same section is applied again over enabled fog: the flag must be written in both
    // directions, not merely switched on.
    fog.Enabled = false;
    fog.ApplyTheme();
    EXPECT_FALSE(Engine::RenderSettings::Current().Fog);
}

TEST_F(ThemeApply, LightEntriesDriveTheirNamedSceneLightsAndUnnamedOnesAreDropped)
{
    ColorScheme_Theme& theme = AddTheme("Day", 0);
    // This is a reference to the theme's own list, so the checks after the apply see the entries
    // that ApplyTheme left in it.
    auto& lights = theme.Lighting.Lights();
    lights[0].Color = {1.0f, 0.8f, 0.6f, 1.0f};
    lights[0].Intensity = 1.4f;
    lights[0].UseShadows = true;
    lights[0].Rotation = {50.0f, -30.0f, 0.0f};
    ColorScheme_Light unnamed;
    unnamed.Intensity = 3.0f;
    // Placing the unnamed entry in front makes its removal shift the others. The list goes in as
    // unnamed, "Directional Light", "No Such Light" and comes out with the last two at positions 0
    // and 1, so their IDs must follow.
    lights.insert(lights.begin(), unnamed);
    ColorScheme_Light absent;
    absent.Name = "No Such Light";
    lights.push_back(absent);

    Asset->ApplyTheme(0);

    EXPECT_EQ(Sun->GetColor(), (Color{1.0f, 0.8f, 0.6f, 1.0f}));
    EXPECT_EQ(Sun->Intensity(), 1.4f);
    EXPECT_TRUE(Sun->Shadows());
    const Engine::Quaternion expected = EulerAngles::ToRotation({50.0f, -30.0f, 0.0f});
    // A quaternion and its negative describe the same rotation, hence the absolute value; a dot
    // product of length 1 means the two orientations agree.
    EXPECT_NEAR(std::abs(glm::dot(Sun->GetTransform().Rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_EQ(Fill->Intensity(), 1.0f) << "a light no entry names is left alone";

    ASSERT_EQ(lights.size(), 2u) << "the unnamed entry went, the one without a scene light stays";
    EXPECT_EQ(lights[0].Name, "Directional Light");
    EXPECT_EQ(lights[0].ID(), 0);
    EXPECT_EQ(lights[1].ID(), 1);
    EXPECT_TRUE(lights[0].LightIsDirectional());
    // An entry whose light is not in the scene answers false instead of failing.
    EXPECT_FALSE(lights[1].LightIsDirectional());
}

TEST_F(ThemeApply, ALightEntryKeepsItsLightAndFindsTheNewOneAfterTheSceneChanged)
{
    AddTheme("Day", 0);
    ColorScheme_Light& entry = Asset->Themes[0].Lighting.Lights()[0];
    EXPECT_EQ(entry.Light(), Sun);
    Sun->GetGameObject().SetName("Renamed");
    EXPECT_EQ(entry.Light(), Sun) << "once bound it keeps its light";

    // The bound light is gone after this call, so the entry has to look up its name again. The
    // entry is still named "Directional Light", which is the name the replacement gets.
    Engine::SceneManager::Main()->DestroyImmediate(Sun->GetGameObject());
    Engine::Light& replacement = AddLight("Directional Light");
    EXPECT_EQ(entry.Light(), &replacement);
}

// One row of the parameterised test: the kind of value to write, the property to write it to, and
// a check that reads the material afterwards.
struct PropertyCase
{
    const char* Label;
    eColorScheme_MaterialPropertyType Type;
    const char* Property;
    // What the material holds afterwards.
    std::function<void(const Engine::Material&)> Check;

    // GoogleTest finds this function through the argument type and prints the label, rather than
    // the raw bytes of the struct.
    friend void PrintTo(const PropertyCase& i_Case, std::ostream* o_Stream) { *o_Stream << i_Case.Label; }
};

class ThemeMaterialProperty : public Testing::ThemeFixture, public testing::WithParamInterface<PropertyCase>
{
};

TEST_P(ThemeMaterialProperty, WritesTheValueOfItsTypeOnly)
{
    AddTheme("Day", 0);
    ColorScheme_MaterialPropertyEntry entry;
    entry.PropertyName = GetParam().Property;
    entry.PropertyType = GetParam().Type;
    // Every kind of value is filled in with different numbers, so reading the wrong member for the
    // type cannot pass unnoticed.
    entry.m_Float = 0.75f;
    entry.m_Color = {0.0f, 1.0f, 0.0f, 1.0f};
    entry.m_Vector4 = {9.0f, 8.0f, 7.0f, 6.0f};
    entry.m_Texture = "Waves";
    entry.m_TextureTilling = {4.0f, 2.0f};
    entry.m_TextureOffset = {0.5f, 0.25f};
    MaterialSection(0).Properties.push_back(entry);
    Asset->setMaterialsData();

    Asset->ApplyTheme(0);
    GetParam().Check(*Material);
}

// The last three rows expect no write: NotSet leaves _Gloss at its starting 0.25, a missing
// property is not created, and a Float entry aimed at a colour leaves it white. Labels become part
// of the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeMaterialProperty,
    testing::Values(
        PropertyCase{"Float", eColorScheme_MaterialPropertyType::Float, "_Gloss",
                     [](const Engine::Material& m) { EXPECT_EQ(m.GetFloat("_Gloss"), 0.75f); }},
        PropertyCase{"Color", eColorScheme_MaterialPropertyType::Color, "_Color",
                     [](const Engine::Material& m) {
                         EXPECT_EQ(m.MainColor(), (Color{0, 1, 0, 1}));
                     }},
        PropertyCase{"Vector4", eColorScheme_MaterialPropertyType::Vector4, "_Vec",
                     [](const Engine::Material& m)
                     { EXPECT_EQ(m.GetVector("_Vec"), Engine::Vector4(9, 8, 7, 6)); }},
        PropertyCase{"Texture", eColorScheme_MaterialPropertyType::Texture, "_MainTex",
                     [](const Engine::Material& m) { EXPECT_EQ(m.GetTexture("_MainTex"), "Waves"); }},
        PropertyCase{"OffsetTillingWritesTheSTVector", eColorScheme_MaterialPropertyType::OffsetTilling,
                     "_MainTex",
                     [](const Engine::Material& m)
                     {
                         // Tiling fills x and y, offset fills z and w: (4, 2) and (0.5, 0.25)
                         // become (4, 2, 0.5, 0.25), stored under the texture's name plus "_ST".
                         EXPECT_EQ(m.GetVector("_MainTex_ST"), Engine::Vector4(4.0f, 2.0f, 0.5f, 0.25f));
                         EXPECT_EQ(m.GetTexture("_MainTex"), "Grid") << "the texture itself is untouched";
                     }},
        PropertyCase{"NotSetDoesNothing", eColorScheme_MaterialPropertyType::NotSet, "_Gloss",
                     [](const Engine::Material& m) { EXPECT_EQ(m.GetFloat("_Gloss"), 0.25f); }},
        PropertyCase{"MissingPropertyIsSkipped", eColorScheme_MaterialPropertyType::Float, "_Missing",
                     [](const Engine::Material& m) { EXPECT_FALSE(m.HasProperty("_Missing")); }},
        PropertyCase{"ValueOfAnotherKindIsSkipped", eColorScheme_MaterialPropertyType::Float, "_Color",
                     [](const Engine::Material& m) { EXPECT_EQ(m.MainColor(), Color::White()); }}),
    [](const testing::TestParamInfo<PropertyCase>& i_Info) { return std::string(i_Info.param.Label); });

TEST_F(ThemeApply, AnEntryWithoutItsMaterialIsSkipped)
{
    AddTheme("Day", 0);
    MaterialSection(0).Material = "Unknown Material";
    ColorScheme_MaterialPropertyEntry entry;
    entry.PropertyName = "_Gloss";
    entry.PropertyType = eColorScheme_MaterialPropertyType::Float;
    entry.m_Float = 0.9f;
    MaterialSection(0).Properties.push_back(entry);
    Asset->setMaterialsData();
    EXPECT_NO_THROW(Asset->ApplyTheme(0));
    // The entry asked for 0.9, so the unchanged 0.25 shows that it did not fall through to another
    // material.
    EXPECT_EQ(Material->GetFloat("_Gloss"), 0.25f);
}

TEST_F(ThemeApply, ApplyingByIdSelectsAppliesAndAnnounces)
{
    AddTheme("Day", 0);
    AddTheme("Storm", 1).Fog.Color = {0.1f, 0.1f, 0.1f, 1.0f};
    std::vector<std::string> announced;
    Asset->OnThemeApplied().Subscribe([&](const ColorScheme_Theme& i_Theme)
                                      { announced.push_back(i_Theme.Name); });

    Asset->ApplyTheme(1);
    EXPECT_EQ(Asset->SelectedThemeID, 1);
    // Comparing addresses proves that SelectedTheme hands out the element in the list and not a
    // copy.
    EXPECT_EQ(&Asset->SelectedTheme(), &Asset->Themes[1]);
    EXPECT_EQ(Engine::RenderSettings::Current().FogColor, (Color{0.1f, 0.1f, 0.1f, 1.0f}));
    // Passing the theme itself must have the same effects as passing its id: it is announced, and
    // the selection becomes 0, as checked below.
    Asset->ApplyTheme(Asset->Themes[0]);
    EXPECT_EQ(announced, (std::vector<std::string>{"Storm", "Day"}));

    // With two themes, 2 is the first id past the end. Both rejected ids must leave the selection
    // on the theme applied before.
    EXPECT_THROW(Asset->ApplyTheme(2), std::out_of_range);
    EXPECT_THROW(Asset->ApplyTheme(-1), std::out_of_range);
    EXPECT_EQ(Asset->SelectedThemeID, 0);
    // The field can be set to an index that does not exist, so the range is checked when
    // SelectedTheme reads it.
    Asset->SelectedThemeID = 5;
    EXPECT_THROW(Asset->SelectedTheme(), std::out_of_range);
}
} // namespace
} // namespace KestruneSDKSlim
