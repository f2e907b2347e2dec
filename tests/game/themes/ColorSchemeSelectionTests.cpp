/*
 * Drives the theme asset through selection steps and editing operations, then checks the
 * selection, the applied values and the stored indices. ThemeSelection gives each theme a fog
 * start equal to its index, so the render settings reveal which one was applied, and it counts
 * announcements. ThemeEditing makes an edit through one theme and looks for the result in the
 * others. Elements carry their own positions, so ExpectRenumbered compares these with the real
 * ones after themes, lights or materials have been added, moved or removed.
 */
#include "RaiseCheck.h"
#include "ThemeTestSupport.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KestruneSDKSlim
{
// Code outside the asset may subscribe to these events but must not be able to raise them. The
// checks run at compile time, so opening up an event breaks the build instead of failing a test.
static_assert(
    !Raisable<decltype(std::declval<ColorSchemeAsset&>().OnThemeApplied()), const ColorScheme_Theme&>);
static_assert(!Raisable<decltype(std::declval<ColorSchemeAsset&>().OnEditorModeChanged()), eEditorMode>);
static_assert(!Raisable<decltype(std::declval<ColorSchemeAsset&>().OnSectionSelect()), eThemeSection>);

namespace
{
class ThemeSelection : public Testing::ThemeFixture
{
protected:
    // Themes named by index, each with its own fog start so the applied one can be told.
    void MakeThemes(std::vector<bool> i_Used)
    {
        // The flag at position i decides whether theme i may be chosen during the game. The index
        // also serves as the name suffix and the ColorID, which keeps both unique.
        for (size_t i = 0; i < i_Used.size(); ++i)
        {
            ColorScheme_Theme& theme = AddTheme("T" + std::to_string(i), static_cast<int>(i));
            theme.UsedDuringGame = i_Used[i];
            theme.Fog.Start = static_cast<float>(i);
        }
        m_Announced = 0;
        // Subscribing after the themes are set up means the counter reflects just the steps a test
        // takes itself.
        Asset->OnThemeApplied().Subscribe([this](const ColorScheme_Theme&) { ++m_Announced; });
    }
    // Gives the index of the applied theme as a number, because MakeThemes stored it there: 3.0
    // means theme 3. It can differ from SelectedThemeID if a step selects without applying.
    float AppliedFogStart() const { return Engine::RenderSettings::Current().FogStartDistance; }

    int m_Announced = 0;
};

TEST_F(ThemeSelection, StepsSkipUnusedThemesWrapAndAnnounceNothing)
{
    // Just 1 and 3 can be chosen. Going forward, 1 passes over 2 to reach 3, and 3 passes over the
    // end and 0 to return to 1; going back retraces the same path.
    MakeThemes({false, true, false, true});
    Asset->ApplyFirstTheme();
    EXPECT_EQ(Asset->SelectedThemeID, 1) << "theme 0 is unused: the next used one";
    EXPECT_EQ(AppliedFogStart(), 1.0f);
    Asset->ApplyNextTheme();
    EXPECT_EQ(Asset->SelectedThemeID, 3);
    Asset->ApplyNextTheme();
    EXPECT_EQ(Asset->SelectedThemeID, 1) << "wraps past the end";
    Asset->ApplyPreviousTheme();
    EXPECT_EQ(Asset->SelectedThemeID, 3) << "wraps before the start";
    EXPECT_EQ(AppliedFogStart(), 3.0f);
    Asset->ApplyPreviousTheme();
    EXPECT_EQ(Asset->SelectedThemeID, 1);
    // Steps apply a theme silently, unlike ApplyTheme, which announces it to subscribers.
    EXPECT_EQ(m_Announced, 0);
}

TEST_F(ThemeSelection, WithNothingToLandOnTheSelectionStays)
{
    MakeThemes({false, false});
    // The selection starts on an unused theme, so a step that falls back to index 0 would be
    // noticed.
    Asset->SelectedThemeID = 1;
    Asset->ApplyNextTheme();
    Asset->ApplyPreviousTheme();
    Asset->ApplyRandomTheme();
    EXPECT_EQ(Asset->SelectedThemeID, 1);

    // With no themes there is no element to read or wrap around to, so the calls must simply
    // return and leave the initial selection of 0.
    ColorSchemeAsset empty;
    empty.ApplyFirstTheme();
    empty.ApplyNextTheme();
    empty.ApplyRandomTheme();
    EXPECT_EQ(empty.SelectedThemeID, 0);
}

TEST_F(ThemeSelection, RandomNeverPicksTheSelectedOrAnUnusedTheme)
{
    MakeThemes({true, false, true, true});
    std::vector<int> picked(4, 0);
    for (uint64_t seed = 1; seed <= 60; ++seed)
    {
        // Fixed seeds make the picks the same on every run, so the counts below cannot fail by
        // chance.
        Engine::Random::Global().SetSeed(seed);
        // Each pick becomes the selection that the next round must avoid. With 0 selected, for
        // example, only 2 and 3 remain, since 1 is unused.
        const int before = Asset->SelectedThemeID;
        Asset->ApplyRandomTheme();
        EXPECT_NE(Asset->SelectedThemeID, before);
        EXPECT_NE(Asset->SelectedThemeID, 1);
        ++picked[static_cast<size_t>(Asset->SelectedThemeID)];
    }
    // Every usable theme has to turn up at least once, which rules out a pick that merely
    // alternates between two of them.
    EXPECT_GT(picked[0], 0);
    EXPECT_GT(picked[2], 0);
    EXPECT_GT(picked[3], 0);
    EXPECT_EQ(m_Announced, 0);

    // The only usable theme already selected: nothing else to take.
    for (ColorScheme_Theme& theme : Asset->Themes)
        theme.UsedDuringGame = false;
    Asset->Themes[2].UsedDuringGame = true;
    Asset->SelectedThemeID = 2;
    Asset->ApplyRandomTheme();
    EXPECT_EQ(Asset->SelectedThemeID, 2);
}

class ThemeEditing : public Testing::ThemeFixture
{
protected:
    // Returns the names in list order, so one comparison covers both the content and the order of
    // the themes.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const ColorScheme_Theme& theme : Asset->Themes)
            names.push_back(theme.Name);
        return names;
    }
    // Every stored index equals its element's position.
    void ExpectRenumbered() const
    {
        // Empty lists pass without a comparison, so tests check the sizes themselves. A group's
        // index is seen only through its materials, which means a group without any is not
        // verified.
        for (size_t t = 0; t < Asset->Themes.size(); ++t)
        {
            const ColorScheme_Theme& theme = Asset->Themes[t];
            EXPECT_EQ(theme.Materials.ThemeID(), static_cast<int>(t));
            for (size_t l = 0; l < theme.Lighting.Lights().size(); ++l)
            {
                EXPECT_EQ(theme.Lighting.Lights()[l].ID(), static_cast<int>(l));
            }
            const auto& groups = theme.Materials.MaterialGroups;
            for (size_t g = 0; g < groups.size(); ++g)
                for (size_t m = 0; m < groups[g].Materials.size(); ++m)
                {
                    const ColorScheme_Material& material = groups[g].Materials[m];
                    EXPECT_EQ(material.ThemeID(), static_cast<int>(t));
                    EXPECT_EQ(material.GroupID(), static_cast<int>(g));
                    EXPECT_EQ(material.MaterialID(), static_cast<int>(m));
                    for (size_t p = 0; p < material.Properties.size(); ++p)
                    {
                        EXPECT_EQ(material.Properties[p].ThemeID(), static_cast<int>(t));
                        EXPECT_EQ(material.Properties[p].PropertyID(), static_cast<int>(p));
                    }
                }
        }
    }
};

TEST_F(ThemeEditing, CreatedThemesAreNumberedAfterTheLastOne)
{
    struct Case
    {
        const char* Last;
        const char* Created;
    };
    // Trailing "copy" words are dropped first, then the number at the end is raised by one. "Theme
    // 4 copy" gives "Theme 5", and "Dusk copy copy" has no number left, so it gives "Dusk 1".
    // "Night12" shows that the number is found without a space and written back with one; "Level
    // 9" shows that it is counted as a number and not as a digit. An empty name falls back to
    // "Theme".
    for (const Case& c :
         {Case{"Theme 4 copy", "Theme 5"}, Case{"Sunset", "Sunset 1"}, Case{"Night12", "Night 13"},
          Case{"Dusk copy copy", "Dusk 1"}, Case{"", "Theme 1"}, Case{"Level 9", "Level 10"}})
    {
        SCOPED_TRACE(c.Last);
        // The new name derives from the last theme, so themes from the previous round have to go.
        Asset->Themes.clear();
        AddTheme(c.Last, 0);
        Asset->CreateTheme();
        ASSERT_EQ(Asset->Themes.size(), 2u);
        EXPECT_EQ(Asset->Themes[1].Name, c.Created);
    }

    Asset->Themes.clear();
    // A stale selection with no themes left: creating one must bring it back to 0, the only valid
    // index.
    Asset->SelectedThemeID = 3;
    Asset->CreateTheme();
    ASSERT_EQ(Asset->Themes.size(), 1u);
    EXPECT_EQ(Asset->Themes[0].Name, "Theme 1");
    EXPECT_EQ(Asset->SelectedThemeID, 0);
    EXPECT_TRUE(Asset->Themes[0].UsedDuringGame);
}

TEST_F(ThemeEditing, ACreatedThemeIsAnIndependentCopyWithTheSmallestFreeColorID)
{
    AddTheme("A", 0);
    // The ids 0 and 2 leave a gap at 1. The new theme must fill it rather than continue with 3.
    AddTheme("B", 2);
    ColorScheme_MaterialPropertyEntry entry;
    entry.PropertyName = "_Gloss";
    entry.PropertyType = eColorScheme_MaterialPropertyType::Float;
    entry.m_Float = 0.5f;
    MaterialSection(1).Properties.push_back(entry);
    Asset->Themes[1].Lighting.Lights()[0].Light(); // bound at run time; the copy must not carry it
    Asset->setMaterialsData();

    Asset->CreateTheme();
    ASSERT_EQ(Asset->Themes.size(), 3u);
    ColorScheme_Theme& created = Asset->Themes[2];
    EXPECT_EQ(created.ColorID, 1);
    EXPECT_EQ(created.Name, "B 1");
    ASSERT_EQ(MaterialSection(2).Properties.size(), 1u);
    EXPECT_EQ(MaterialSection(2).Properties[0].m_Float, 0.5f);
    // Changing the copy and then reading the original shows that the property lists are not
    // shared.
    MaterialSection(2).Properties[0].m_Float = 0.9f;
    EXPECT_EQ(MaterialSection(1).Properties[0].m_Float, 0.5f);
    ExpectRenumbered();
}

TEST_F(ThemeEditing, DuplicateRemoveAndReorderKeepTheSelectionOnItsTheme)
{
    AddTheme("A", 0);
    AddTheme("B", 1);
    AddTheme("C", 2);
    // The selection is stored as an index, so each edit below that shifts C has to adjust it for C
    // to stay selected.
    Asset->SelectedThemeID = 2; // C

    // The copy goes directly behind its source, which pushes C from 2 to 3. The ids 0, 1 and 2 are
    // taken, so the copy gets 3.
    Asset->DuplicateTheme(Asset->Themes[0]);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "A copy", "B", "C"}));
    EXPECT_EQ(Asset->Themes[1].ColorID, 3);
    EXPECT_EQ(Asset->SelectedThemeID, 3);
    ExpectRenumbered();

    Asset->ReorderTheme(true, Asset->Themes[3]); // C moves up, and the selection with it
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "A copy", "C", "B"}));
    EXPECT_EQ(Asset->SelectedThemeID, 2);
    // "A copy" moves down from 1 to 2. The selected theme is not the one being moved here, yet its
    // index changes from 2 to 1.
    Asset->ReorderTheme(false, Asset->Themes[1]); // swaps with the selected C
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "A copy", "B"}));
    EXPECT_EQ(Asset->SelectedThemeID, 1);
    Asset->ReorderTheme(true, Asset->Themes[0]); // nowhere to go
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "A copy", "B"}));
    ExpectRenumbered();

    // Removing a theme in front of the selection lowers the index from 1 to 0, and C stays
    // selected.
    Asset->RemoveTheme(Asset->Themes[0]);
    EXPECT_EQ(Asset->SelectedThemeID, 0);
    EXPECT_EQ(Asset->SelectedTheme().Name, "C");
    Asset->SelectedThemeID = 2; // B, the last
    // Here the selected theme itself goes, and it was the last of three. Index 2 no longer exists,
    // so the selection drops to 1.
    Asset->RemoveTheme(Asset->Themes[2]);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "A copy"}));
    EXPECT_EQ(Asset->SelectedThemeID, 1) << "the selection moves to the new last theme";
    ExpectRenumbered();
}

TEST_F(ThemeEditing, LightsAreAddedFromTheSceneInEveryThemeAndRemovedEverywhere)
{
    AddTheme("A", 0);
    AddTheme("B", 1);
    Fill->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Fill->SetIntensity(0.3f);
    Fill->SetShadows(true);
    // A turn of 30 degrees about the y axis alone, so the added entry must show 30 in its y angle.
    // The comparison allows a small error from converting between quaternion and angles.
    Fill->GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), Engine::Vector3(0, 1, 0)));

    Asset->AddLight(); // the sun is controlled already: the fill light comes next
    for (ColorScheme_Theme& theme : Asset->Themes)
    {
        ASSERT_EQ(theme.Lighting.Lights().size(), 2u);
        const ColorScheme_Light& added = theme.Lighting.Lights()[1];
        EXPECT_EQ(added.Name, "Fill Light");
        EXPECT_EQ(added.ID(), 1);
        EXPECT_EQ(added.Color, Fill->GetColor());
        EXPECT_EQ(added.Intensity, 0.3f);
        EXPECT_TRUE(added.UseShadows);
        EXPECT_NEAR(added.Rotation.y, 30.0f, 1e-3f);
    }
    Asset->AddLight();
    EXPECT_EQ(Asset->Themes[0].Lighting.Lights().size(), 2u) << "every scene light is controlled";

    // A changed copy of the entry, still carrying ID 1. That ID is what links it to the entries in
    // both themes, since the name no longer matches them.
    ColorScheme_Light renamed = Asset->Themes[0].Lighting.Lights()[1];
    renamed.Name = "Rim Light";
    renamed.Description = "behind";
    Asset->SetLightData(renamed);
    EXPECT_EQ(Asset->Themes[1].Lighting.Lights()[1].Name, "Rim Light");
    EXPECT_EQ(Asset->Themes[1].Lighting.Lights()[1].Description, "behind");
    EXPECT_EQ(Asset->Themes[1].Lighting.Lights()[1].Intensity, 0.3f) << "values stay per theme";

    // Taking out the first entry moves "Rim Light" from position 1 to 0 in both themes, so its
    // stored ID must drop as well.
    Asset->RemoveLight(0);
    for (const ColorScheme_Theme& theme : Asset->Themes)
    {
        ASSERT_EQ(theme.Lighting.Lights().size(), 1u);
        EXPECT_EQ(theme.Lighting.Lights()[0].Name, "Rim Light");
    }
    ExpectRenumbered();
}

TEST_F(ThemeEditing, GroupMaterialAndPropertyEditsApplyToEveryTheme)
{
    AddTheme("A", 0);
    AddTheme("B", 1);

    // Both calls go through theme 0 only, yet theme 1 must receive the same entries. The second
    // call finds _Color already in use and takes _Gloss.
    Asset->AddProperty(MaterialSection(0));
    Asset->AddProperty(MaterialSection(0));
    for (int t = 0; t < 2; ++t)
    {
        const auto& properties = MaterialSection(t).Properties;
        ASSERT_EQ(properties.size(), 2u);
        // The material's properties in name order, each once.
        EXPECT_EQ(properties[0].PropertyName, "_Color");
        EXPECT_EQ(properties[0].PropertyType, eColorScheme_MaterialPropertyType::Color);
        EXPECT_EQ(properties[1].PropertyName, "_Gloss");
        EXPECT_EQ(properties[1].m_Float, 0.25f) << "a new entry starts from the material's value";
    }

    // A change of type copies to every theme and makes the entries read the new kind of value.
    ColorScheme_MaterialPropertyEntry retyped = MaterialSection(0).Properties[1];
    retyped.PropertyName = "_MainTex";
    retyped.PropertyType = eColorScheme_MaterialPropertyType::OffsetTilling;
    // Set before SetMaterialData, because the entries take their new values from the material
    // during that call. The vector splits into a tiling of (3, 3) and an offset of (0.5, 0).
    Material->SetVector("_MainTex_ST", Engine::Vector4(3, 3, 0.5f, 0));
    Asset->SetMaterialData(retyped);
    for (int t = 0; t < 2; ++t)
    {
        const auto& entry = MaterialSection(t).Properties[1];
        EXPECT_EQ(entry.PropertyName, "_MainTex");
        EXPECT_EQ(entry.m_TextureTilling, Engine::Vector2(3, 3));
        EXPECT_EQ(entry.m_TextureOffset, Engine::Vector2(0.5f, 0));
    }

    Asset->AddMaterialGroup();
    Asset->AddMaterial(1);
    Asset->AddMaterial(1);
    // The edit is made on a copy, so the new name reaches the themes, including the first, only
    // through SetMaterialGroupData.
    ColorScheme_MaterialGroup named = Asset->Themes[0].Materials.MaterialGroups[1];
    named.Name = "Characters";
    Asset->SetMaterialGroupData(named);
    for (const ColorScheme_Theme& theme : Asset->Themes)
    {
        ASSERT_EQ(theme.Materials.MaterialGroups.size(), 2u);
        EXPECT_EQ(theme.Materials.MaterialGroups[1].Name, "Characters");
        EXPECT_EQ(theme.Materials.MaterialGroups[1].Materials.size(), 2u);
    }
    ExpectRenumbered();

    // Moving group 1 up puts "Characters" at 0 and "Arena" at 1, and the lines below use these new
    // positions.
    Asset->ReorderMaterialGroup(true, 1);
    EXPECT_EQ(Asset->Themes[1].Materials.MaterialGroups[0].Name, "Characters");
    Asset->RemoveMaterial(Asset->Themes[0].Materials.MaterialGroups[0].Materials[0]);
    EXPECT_EQ(Asset->Themes[1].Materials.MaterialGroups[0].Materials.size(), 1u);
    // This time the edit is requested through theme 1, after the material was removed through
    // theme 0: either theme can be the starting point. Removing the first entry, _Color, leaves
    // _MainTex.
    Asset->RemoveProperty(Asset->Themes[1].Materials.MaterialGroups[1].Materials[0].Properties[0]);
    for (const ColorScheme_Theme& theme : Asset->Themes)
    {
        const auto& properties = theme.Materials.MaterialGroups[1].Materials[0].Properties;
        ASSERT_EQ(properties.size(), 1u);
        EXPECT_EQ(properties[0].PropertyName, "_MainTex");
    }
    // With "Characters" gone, "Arena" moves back to position 0.
    Asset->RemoveMaterialGroup(0);
    EXPECT_EQ(Asset->Themes[0].Materials.MaterialGroups[0].Name, "Arena");
    ExpectRenumbered();
}

TEST_F(ThemeEditing, AMaterialUsedTwiceInAThemeIsReported)
{
    AddTheme("A", 0);
    // A material in the list must not count as a second instance of itself.
    EXPECT_FALSE(Asset->ContainsMultipleInstancesOfMaterial(MaterialSection(0)));
    Asset->AddMaterial(0);
    ColorScheme_Material& second = Asset->Themes[0].Materials.MaterialGroups[0].Materials[1];
    // Giving the new entry the same name makes two entries refer to one material. The question is
    // asked about the first of them, so the search must also look at entries that come after it.
    second.Material = Testing::ThemeFixture::k_Material;
    EXPECT_TRUE(Asset->ContainsMultipleInstancesOfMaterial(MaterialSection(0)));
}
} // namespace
} // namespace KestruneSDKSlim
