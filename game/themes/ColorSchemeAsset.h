#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/framework/managers/SingletonAsset.h"
#include "game/themes/ColorSchemeJson.h"
#include "game/themes/ColorScheme_Theme.h"
#include "game/themes/eEditorMode.h"
#include "game/themes/eThemeSection.h"

#include <vector>

namespace Engine
{
class Light;
}

namespace KestruneSDKSlim
{
// The list of colour themes and the one applied last. A theme's index in Themes is its id at run
// time. Every theme has the same structure (lights, material groups, materials, property entries,
// in the same order) and only the values differ; the editing operations keep it so, and keep every
// stored index equal to the element's real position.
class ColorSchemeAsset : public SingletonAsset<ColorSchemeAsset>
{
public:
    ColorSchemeAsset();
    ColorSchemeAsset(const ColorSchemeAsset&) = delete;
    ColorSchemeAsset& operator=(const ColorSchemeAsset&) = delete;

    Engine::EventSink<eEditorMode> OnEditorModeChanged() { return m_OnEditorModeChanged; }
    std::vector<ColorScheme_Theme> Themes;
    int SelectedThemeID = 0;
    Engine::EventSink<const ColorScheme_Theme&> OnThemeApplied() { return m_OnThemeApplied; }
    Engine::EventSink<eThemeSection> OnSectionSelect() { return m_OnSectionSelect; }

    // Themes[SelectedThemeID]; std::out_of_range when that is not a theme.
    ColorScheme_Theme& SelectedTheme();
    // Selects and applies the theme, then raises OnThemeApplied; std::out_of_range for an id
    // outside the list.
    void ApplyTheme(int i_ID);
    void ApplyTheme(const ColorScheme_Theme& i_Theme);

    // Selection among the themes used during the game; none raises OnThemeApplied, and with no
    // theme to land on the selection stays as it was.
    void ApplyFirstTheme();
    void ApplyNextTheme();
    void ApplyPreviousTheme();
    // A random used theme other than the selected one.
    void ApplyRandomTheme();

    static eEditorMode CurrentEditorMode();
    // Every light of the running scene, gathered on first use and kept while those lights live.
    static const std::vector<Engine::Handle<Engine::Light>>& SceneLights();
    // The material section an entry belongs to, found through the entry's stored indices.
    static ColorScheme_Material* Get_CS_Material(const ColorScheme_MaterialPropertyEntry& i_Entry);
    // The first theme's lighting; null without themes.
    static ColorScheme_Lighting* Get_CS_Lighting();

    // Editing. Themes are named by reference to an element of Themes.
    void CreateTheme();
    void DuplicateTheme(const ColorScheme_Theme& i_Theme);
    void RemoveTheme(const ColorScheme_Theme& i_Theme);
    void ReorderTheme(bool i_GoUp, const ColorScheme_Theme& i_Theme);
    void AddLight();
    void RemoveLight(int i_ID);
    void SetLightData(const ColorScheme_Light& i_Light);
    void AddMaterialGroup();
    void RemoveMaterialGroup(int i_ID);
    void ReorderMaterialGroup(bool i_GoUp, int i_ID);
    void SetMaterialGroupData(const ColorScheme_MaterialGroup& i_Group);
    bool ContainsMultipleInstancesOfMaterial(const ColorScheme_Material& i_Material) const;
    void AddMaterial(int i_GroupID);
    void RemoveMaterial(const ColorScheme_Material& i_Material);
    void ReorderMaterial(bool i_GoUp, const ColorScheme_Material& i_Material);
    void SetMaterialData(const ColorScheme_MaterialPropertyEntry& i_Property);
    void SetMaterialData(const ColorScheme_Material& i_MaterialData);
    void AddProperty(const ColorScheme_Material& i_Material);
    void RemoveProperty(const ColorScheme_MaterialPropertyEntry& i_Property);

    // Rewrites every stored index (light ids, theme / group / material / property ids) to the
    // elements' positions.
    void setMaterialsData();

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("m_EditorMode", m_EditorMode);
        i_V.Required("Themes", Themes);
        i_V.Optional("SelectedThemeID", SelectedThemeID);
    }

private:
    void setEditorMode(eEditorMode i_Mode) { m_EditorMode = i_Mode; }
    int getNextAvailableColorID() const;
    static std::string nextThemeName(std::string i_Name);
    int indexOf(const ColorScheme_Theme& i_Theme) const;
    void applySelected();

    eEditorMode m_EditorMode = eEditorMode::Artist;
    Engine::Event<eEditorMode> m_OnEditorModeChanged;
    Engine::Event<const ColorScheme_Theme&> m_OnThemeApplied;
    Engine::Event<eThemeSection> m_OnSectionSelect;
    static inline std::vector<Engine::Handle<Engine::Light>> m_SceneLights;
};
} // namespace KestruneSDKSlim
