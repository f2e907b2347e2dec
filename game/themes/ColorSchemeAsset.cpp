/*
 * Keeps a list of themes, applies one of them, and edits them so that their structure stays
 * parallel. Light, group, material and property edits run over all themes at the same index, so
 * that an entry has its counterpart at that index in the others, while colours, intensities and
 * property values belong to each theme. Edits that add, remove or move elements end with
 * setMaterialsData, because later edits find their target by stored indices. SelectedThemeID is
 * corrected whenever themes shift position.
 */
#include "game/themes/ColorSchemeAsset.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/themes/AvailablePropertiesList.h"
#include "game/themes/EulerAngles.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace KestruneSDKSlim
{
namespace
{
// Editing copies whole themes through their file form, so nothing bound at run time (scene lights,
// editor callbacks) travels with the copy.
ColorScheme_Theme DeepCopy(const ColorScheme_Theme& i_Theme)
{
    ColorScheme_Theme copy;
    [[maybe_unused]] const std::string error =
        ConfigJson::ReadDocument(ConfigJson::WriteDocument(i_Theme), copy, "theme copy");
    KS_ASSERT(error.empty(), "a theme reads back what it writes");
    return copy;
}

template <typename T> bool ValidIndex(const std::vector<T>& i_List, int i_Index)
{
    return i_Index >= 0 && static_cast<size_t>(i_Index) < i_List.size();
}

template <typename T> void Erase(std::vector<T>& io_List, int i_Index)
{
    if (ValidIndex(io_List, i_Index))
        io_List.erase(io_List.begin() + i_Index);
}

// Moves the element one place toward the front (i_GoUp) or the back; nothing at either end.
template <typename T> void Move(std::vector<T>& io_List, bool i_GoUp, int i_Index)
{
    const int other = i_GoUp ? i_Index - 1 : i_Index + 1;
    if (ValidIndex(io_List, i_Index) && ValidIndex(io_List, other))
        std::swap(io_List[static_cast<size_t>(i_Index)], io_List[static_cast<size_t>(other)]);
}

// The longest suffix of i_Name that reads as an int (leading spaces allowed): where it starts.
std::optional<std::pair<size_t, long long>> NumberSuffix(const std::string& i_Name)
{
    // Trying the earliest start first is what makes the suffix the longest. For "Theme 12" the
    // starts 0 to 4 fail on letters, and start 5, the space, reads 12, so the result is (5, 12)
    // and the space is part of the suffix.
    for (size_t start = 0; start < i_Name.size(); ++start)
    {
        size_t digits = start;
        while (digits < i_Name.size() && i_Name[digits] == ' ')
            ++digits;
        const char* first = i_Name.data() + digits;
        const char* last = i_Name.data() + i_Name.size();
        // std::from_chars does not accept a leading plus sign, so it is stepped over here.
        if (first != last && *first == '+')
            ++first;
        int value = 0;
        const auto [end, status] = std::from_chars(first, last, value);
        // The whole rest of the name must be consumed, so "2b" is no number. Digits too large for
        // an int fail as well, and a shorter suffix is tried. The value is widened so that the
        // caller can add 1 to the largest int without overflow.
        if (status == std::errc() && end == last && first != last)
            return std::make_pair(start, static_cast<long long>(value));
    }
    return std::nullopt;
}

ColorScheme_MaterialGroup* GroupAt(ColorScheme_Theme& i_Theme, int i_GroupID)
{
    auto& groups = i_Theme.Materials.MaterialGroups;
    return ValidIndex(groups, i_GroupID) ? &groups[static_cast<size_t>(i_GroupID)] : nullptr;
}

ColorScheme_Material* MaterialAt(ColorScheme_Theme& i_Theme, int i_GroupID, int i_MaterialID)
{
    ColorScheme_MaterialGroup* group = GroupAt(i_Theme, i_GroupID);
    return group && ValidIndex(group->Materials, i_MaterialID)
               ? &group->Materials[static_cast<size_t>(i_MaterialID)]
               : nullptr;
}

// Copies the structure of one property entry (labels, property and type) into another; a change of
// type makes the entry read its value afresh from the material.
void CopyPropertyStructure(const ColorScheme_MaterialPropertyEntry& i_From,
                           ColorScheme_MaterialPropertyEntry& io_To, const Engine::Material* i_Material)
{
    // Compared before the assignments below overwrite the old type. When the type is unchanged the
    // entry keeps its own value, which is how themes share structure but differ in colours and
    // numbers.
    const bool typeChanged = io_To.PropertyType != i_From.PropertyType;
    io_To.m_PropertyCustomName = i_From.m_PropertyCustomName;
    io_To.PropertyName = i_From.PropertyName;
    io_To.PropertyType = i_From.PropertyType;
    if (typeChanged && i_Material)
        io_To.ReadValueFromMaterial(*i_Material);
}
} // namespace

ColorSchemeAsset::ColorSchemeAsset()
{
    m_OnEditorModeChanged.Subscribe([this](eEditorMode i_Mode) { setEditorMode(i_Mode); });
}

ColorScheme_Theme& ColorSchemeAsset::SelectedTheme()
{
    // An empty list throws here for any SelectedThemeID, so callers must make sure that a theme
    // exists.
    if (!ValidIndex(Themes, SelectedThemeID))
        throw std::out_of_range("selected theme " + std::to_string(SelectedThemeID) + " is not one of the " +
                                std::to_string(Themes.size()) + " themes");
    return Themes[static_cast<size_t>(SelectedThemeID)];
}

void ColorSchemeAsset::ApplyTheme(int i_ID)
{
    // Checked before the selection changes, so a bad index leaves both SelectedThemeID and the
    // applied look as they were.
    if (!ValidIndex(Themes, i_ID))
        throw std::out_of_range("theme " + std::to_string(i_ID) + " is not one of the " +
                                std::to_string(Themes.size()) + " themes");
    SelectedThemeID = i_ID;
    ColorScheme_Theme& theme = Themes[static_cast<size_t>(i_ID)];
    theme.ApplyTheme();
    m_OnThemeApplied.Raise(theme);
}

void ColorSchemeAsset::ApplyTheme(const ColorScheme_Theme& i_Theme)
{
    // The theme must be an element of Themes itself; a copy with equal contents makes indexOf
    // throw.
    ApplyTheme(indexOf(i_Theme));
}

void ColorSchemeAsset::applySelected()
{
    // Does not raise m_OnThemeApplied itself, unlike ApplyTheme with an index. The first, next,
    // previous and random calls come through here.
    SelectedTheme().ApplyTheme();
}

void ColorSchemeAsset::ApplyFirstTheme()
{
    if (Themes.empty())
        return;
    // Selecting 0 first gives ApplyNextTheme its starting point: if theme 0 is not used during the
    // game, the search begins at theme 1. If no theme is used, the selection stays 0 and nothing
    // is applied.
    SelectedThemeID = 0;
    if (Themes.front().UsedDuringGame)
        applySelected();
    else
        ApplyNextTheme();
}

void ColorSchemeAsset::ApplyNextTheme()
{
    const int count = static_cast<int>(Themes.size());
    // Without a used theme the loop below would never end. An empty list also returns here, which
    // keeps the remainder from dividing by zero.
    if (std::none_of(Themes.begin(), Themes.end(),
                     [](const ColorScheme_Theme& t) { return t.UsedDuringGame; }))
        return;
    int id = SelectedThemeID;
    // The second remainder brings a negative selection into range: with 5 themes, -3 gives -2,
    // then 3. From 4 the search wraps to 0. If the selected theme is the only one used, the loop
    // comes round to it and it is applied again.
    do
        id = ((id + 1) % count + count) % count;
    while (!Themes[static_cast<size_t>(id)].UsedDuringGame);
    SelectedThemeID = id;
    applySelected();
}

void ColorSchemeAsset::ApplyPreviousTheme()
{
    const int count = static_cast<int>(Themes.size());
    if (std::none_of(Themes.begin(), Themes.end(),
                     [](const ColorScheme_Theme& t) { return t.UsedDuringGame; }))
        return;
    // Stepping down wraps only below zero, so a selection past the end must be pulled in first:
    // with 3 themes, 7 becomes 2 and the first candidate is 1. From 0 the first candidate is 2.
    int id = std::clamp(SelectedThemeID, 0, count - 1);
    do
        id = id - 1 < 0 ? count - 1 : id - 1;
    while (!Themes[static_cast<size_t>(id)].UsedDuringGame);
    SelectedThemeID = id;
    applySelected();
}

void ColorSchemeAsset::ApplyRandomTheme()
{
    if (Themes.empty())
        return;
    const int count = static_cast<int>(Themes.size());
    const int start = Engine::Random::Global().Range(0, count);
    // Walks at most once round the list from a random start, so it ends even when no theme
    // qualifies; the current theme then stays. With 4 themes, start 3 and theme 3 selected, it
    // checks 3, 0, 1, 2 and takes the first used one after 3.
    for (int step = 0; step < count; ++step)
    {
        const int id = (start + step) % count;
        if (Themes[static_cast<size_t>(id)].UsedDuringGame && id != SelectedThemeID)
        {
            SelectedThemeID = id;
            applySelected();
            return;
        }
    }
}

eEditorMode ColorSchemeAsset::CurrentEditorMode()
{
    const ColorSchemeAsset* asset = Instance();
    // Without an asset the mode falls back to Artist, so callers need no check of their own.
    return asset ? asset->m_EditorMode : eEditorMode::Artist;
}

const std::vector<Engine::Handle<Engine::Light>>& ColorSchemeAsset::SceneLights()
{
    // Kept once gathered; gathered again only when the lights it holds are gone (another scene).
    const bool stale = m_SceneLights.empty() || std::any_of(m_SceneLights.begin(), m_SceneLights.end(),
                                                            [](const Engine::Handle<Engine::Light>& i_Light)
                                                            { return !i_Light.IsAlive(); });
    // An empty list counts as stale, so a scene without lights is searched at each call. A light
    // added while the held ones are still alive is not picked up. The returned reference is to
    // this member, so a later call may refill what the caller is holding.
    if (stale)
    {
        m_SceneLights.clear();
        if (const Engine::SceneManager* scenes = Engine::SceneManager::Main())
        {
            std::vector<Engine::Light*> lights;
            scenes->FindObjectsOfType<Engine::Light>(lights);
            m_SceneLights.assign(lights.begin(), lights.end());
        }
    }
    return m_SceneLights;
}

ColorScheme_Material* ColorSchemeAsset::Get_CS_Material(const ColorScheme_MaterialPropertyEntry& i_Entry)
{
    // The entry is located by its stored theme, group and material indices, which must be current.
    // The result points into the asset's vectors, so do not keep it across an edit that adds,
    // removes or moves elements.
    ColorSchemeAsset* asset = Instance();
    if (!asset || !ValidIndex(asset->Themes, i_Entry.ThemeID()))
        return nullptr;
    return MaterialAt(asset->Themes[static_cast<size_t>(i_Entry.ThemeID())], i_Entry.GroupID(),
                      i_Entry.MaterialID());
}

ColorScheme_Lighting* ColorSchemeAsset::Get_CS_Lighting()
{
    ColorSchemeAsset* asset = Instance();
    return asset && !asset->Themes.empty() ? &asset->Themes.front().Lighting : nullptr;
}

int ColorSchemeAsset::indexOf(const ColorScheme_Theme& i_Theme) const
{
    // Themes are told apart by address, because names can repeat: duplicating the same theme twice
    // gives two copies with one name.
    for (size_t i = 0; i < Themes.size(); ++i)
        if (&Themes[i] == &i_Theme)
            return static_cast<int>(i);
    throw std::out_of_range("the theme \"" + i_Theme.Name + "\" is not one of this asset's themes");
}

int ColorSchemeAsset::getNextAvailableColorID() const
{
    // Finds the lowest free number, so gaps left by removed themes are filled: with 0, 1 and 3
    // taken, the result is 2.
    int id = 0;
    while (std::any_of(Themes.begin(), Themes.end(),
                       [id](const ColorScheme_Theme& t) { return t.ColorID == id; }))
        ++id;
    return id;
}

std::string ColorSchemeAsset::nextThemeName(std::string i_Name)
{
    if (i_Name.empty())
        return "Theme 1";
    // Copy marks go first so that the number behind them becomes the suffix: "Theme 2 copy copy"
    // becomes "Theme 2", then "Theme 3". A name without a number, such as "Forest", becomes
    // "Forest 1". The result is not compared with the names already in use.
    for (size_t at = i_Name.find(" copy"); at != std::string::npos; at = i_Name.find(" copy"))
        i_Name.erase(at, 5);
    if (const auto suffix = NumberSuffix(i_Name))
        return i_Name.substr(0, suffix->first) + " " + std::to_string(suffix->second + 1);
    return i_Name + " 1";
}

void ColorSchemeAsset::setMaterialsData()
{
    // Rewrites stored indices from the current positions. Call it after any change to the order or
    // size of the lists; with old indices, the next edit would reach the wrong element or be
    // skipped as out of range.
    for (size_t t = 0; t < Themes.size(); ++t)
    {
        ColorScheme_Theme& theme = Themes[t];
        theme.Materials.SetThemeID(static_cast<int>(t));
        auto& lights = theme.Lighting.Lights();
        for (size_t i = 0; i < lights.size(); ++i)
            lights[i].SetID(static_cast<int>(i));
    }
}

void ColorSchemeAsset::CreateTheme()
{
    const int colorID = getNextAvailableColorID();
    ColorScheme_Theme theme(colorID);
    if (Themes.empty())
    {
        SelectedThemeID = 0;
    }
    else
    {
        // A new theme starts as a copy of the last one, not of the selected one, which gives it
        // the same groups, materials and lights as its siblings. The copy also brings the source's
        // ColorID, so the number reserved above is set again.
        theme = DeepCopy(Themes.back());
        theme.ColorID = colorID;
    }
    theme.Name = nextThemeName(theme.Name);
    theme.Materials.SetThemeID(static_cast<int>(Themes.size()));
    Themes.push_back(std::move(theme));
    setMaterialsData();
}

void ColorSchemeAsset::DuplicateTheme(const ColorScheme_Theme& i_Theme)
{
    // The index and the copy are both taken before the insert, because i_Theme refers into Themes
    // and the insert may move its elements.
    const int index = indexOf(i_Theme);
    ColorScheme_Theme copy = DeepCopy(i_Theme);
    copy.ColorID = getNextAvailableColorID();
    copy.Name += " copy";
    Themes.insert(Themes.begin() + index + 1, std::move(copy));
    // Keeps the same theme selected: with 2 selected, duplicating theme 1 puts the copy at 2 and
    // moves the selection to 3. If the duplicated theme is itself selected, the original stays
    // selected.
    if (SelectedThemeID > index)
        ++SelectedThemeID;
    setMaterialsData();
}

void ColorSchemeAsset::RemoveTheme(const ColorScheme_Theme& i_Theme)
{
    const int index = indexOf(i_Theme);
    // A selection behind the removed theme moves down with it: with 2 selected, removing theme 0
    // leaves 1. After the erase i_Theme no longer refers to the removed theme, so only the index
    // is used.
    if (SelectedThemeID > index)
        --SelectedThemeID;
    Themes.erase(Themes.begin() + index);
    // Reached when the selected theme was the last one: the new last theme is selected, or 0 when
    // the list is now empty. The newly selected theme is not applied here.
    if (SelectedThemeID >= static_cast<int>(Themes.size()))
        SelectedThemeID = std::max(0, static_cast<int>(Themes.size()) - 1);
    setMaterialsData();
}

void ColorSchemeAsset::ReorderTheme(bool i_GoUp, const ColorScheme_Theme& i_Theme)
{
    const int index = indexOf(i_Theme);
    const int other = i_GoUp ? index - 1 : index + 1;
    if (!ValidIndex(Themes, other))
        return;
    Move(Themes, i_GoUp, index);
    // The selection follows the theme, not the position, whichever of the two swapped themes was
    // selected.
    if (SelectedThemeID == index)
        SelectedThemeID = other;
    else if (SelectedThemeID == other)
        SelectedThemeID = index;
    setMaterialsData();
}

void ColorSchemeAsset::AddLight()
{
    const auto& sceneLights = SceneLights();
    for (ColorScheme_Theme& theme : Themes)
    {
        auto& entries = theme.Lighting.Lights();
        for (const Engine::Handle<Engine::Light>& handle : sceneLights)
        {
            const Engine::Light* light = handle.Get();
            if (!light)
                continue;
            const std::string& name = light->GetGameObject().Name();
            // Lights are matched by the name of their game object, so two scene lights with the
            // same name count as one. Each theme is checked on its own, and one that lacks a light
            // the others have gets it here.
            const bool controlled =
                std::any_of(entries.begin(), entries.end(),
                            [&](const ColorScheme_Light& i_Entry) { return i_Entry.Name == name; });
            if (controlled)
                continue;
            ColorScheme_Light entry;
            // The entry starts from how the light looks in the scene at this moment, so adding it
            // changes nothing visible by itself.
            entry.Name = name;
            entry.Color = light->GetColor();
            entry.Intensity = light->Intensity();
            entry.UseShadows = light->Shadows();
            entry.Rotation = EulerAngles::FromRotation(light->GetTransform().Rotation());
            entry.SetID(static_cast<int>(entries.size()));
            entries.push_back(std::move(entry));
            // One call adds at most one light to each theme; calling again adds the next
            // uncontrolled one.
            break;
        }
    }
    setMaterialsData();
}

void ColorSchemeAsset::RemoveLight(int i_ID)
{
    // A theme with fewer lights than i_ID is left as it is, since Erase ignores an index out of
    // range.
    for (ColorScheme_Theme& theme : Themes)
        Erase(theme.Lighting.Lights(), i_ID);
    setMaterialsData();
}

void ColorSchemeAsset::SetLightData(const ColorScheme_Light& i_Light)
{
    for (ColorScheme_Theme& theme : Themes)
    {
        auto& entries = theme.Lighting.Lights();
        if (!ValidIndex(entries, i_Light.ID()))
            continue;
        ColorScheme_Light& entry = entries[static_cast<size_t>(i_Light.ID())];
        // The caller usually edits an entry inside one of the themes; that entry is the source and
        // needs no copy onto itself.
        if (&entry == &i_Light)
            continue;
        // Only the labels are shared. Colour, intensity, shadows and rotation stay as each theme
        // has them.
        entry.Name = i_Light.Name;
        entry.Description = i_Light.Description;
    }
}

void ColorSchemeAsset::AddMaterialGroup()
{
    // Appending to each theme at once keeps a group's index the same in all of them.
    for (ColorScheme_Theme& theme : Themes)
        theme.Materials.MaterialGroups.emplace_back();
    setMaterialsData();
}

void ColorSchemeAsset::RemoveMaterialGroup(int i_ID)
{
    for (ColorScheme_Theme& theme : Themes)
        Erase(theme.Materials.MaterialGroups, i_ID);
    setMaterialsData();
}

void ColorSchemeAsset::ReorderMaterialGroup(bool i_GoUp, int i_ID)
{
    for (ColorScheme_Theme& theme : Themes)
        Move(theme.Materials.MaterialGroups, i_GoUp, i_ID);
    setMaterialsData();
}

void ColorSchemeAsset::SetMaterialGroupData(const ColorScheme_MaterialGroup& i_Group)
{
    // The group's stored GroupID picks the counterpart in each theme; only the name is carried
    // over, and the group's materials are left alone.
    for (ColorScheme_Theme& theme : Themes)
        if (ColorScheme_MaterialGroup* group = GroupAt(theme, i_Group.GroupID()); group && group != &i_Group)
            group->Name = i_Group.Name;
}

bool ColorSchemeAsset::ContainsMultipleInstancesOfMaterial(const ColorScheme_Material& i_Material) const
{
    if (i_Material.Material.empty() || !ValidIndex(Themes, i_Material.ThemeID()))
        return false;
    // The count includes i_Material's own entry when it belongs to the theme, so a single use
    // gives 1 and only a second one makes the answer true. Other themes are not searched, as they
    // are expected to hold the same materials.
    int uses = 0;
    for (const ColorScheme_MaterialGroup& group :
         Themes[static_cast<size_t>(i_Material.ThemeID())].Materials.MaterialGroups)
        for (const ColorScheme_Material& material : group.Materials)
            uses += material.Material == i_Material.Material ? 1 : 0;
    return uses > 1;
}

void ColorSchemeAsset::AddMaterial(int i_GroupID)
{
    for (ColorScheme_Theme& theme : Themes)
        if (ColorScheme_MaterialGroup* group = GroupAt(theme, i_GroupID))
            group->Materials.emplace_back();
    setMaterialsData();
}

void ColorSchemeAsset::RemoveMaterial(const ColorScheme_Material& i_Material)
{
    // Read before the loop, because i_Material may sit in one of the lists being changed: after
    // the erase the reference would show the indices of the element that moved into its place.
    const int groupID = i_Material.GroupID();
    const int materialID = i_Material.MaterialID();
    for (ColorScheme_Theme& theme : Themes)
        if (ColorScheme_MaterialGroup* group = GroupAt(theme, groupID))
            Erase(group->Materials, materialID);
    setMaterialsData();
}

void ColorSchemeAsset::ReorderMaterial(bool i_GoUp, const ColorScheme_Material& i_Material)
{
    // Also read up front: once the swap has run in the theme that owns i_Material, the reference
    // holds the neighbour and its index, and the remaining themes would move the wrong material.
    const int groupID = i_Material.GroupID();
    const int materialID = i_Material.MaterialID();
    for (ColorScheme_Theme& theme : Themes)
        if (ColorScheme_MaterialGroup* group = GroupAt(theme, groupID))
            Move(group->Materials, i_GoUp, materialID);
    setMaterialsData();
}

void ColorSchemeAsset::SetMaterialData(const ColorScheme_MaterialPropertyEntry& i_Property)
{
    // The source may be one of the entries overwritten below: copy it first.
    const ColorScheme_MaterialPropertyEntry source = i_Property;
    for (ColorScheme_Theme& theme : Themes)
    {
        ColorScheme_Material* material = MaterialAt(theme, source.GroupID(), source.MaterialID());
        // A theme that lacks the material or the property is skipped, not extended.
        if (!material || !ValidIndex(material->Properties, source.PropertyID()))
            continue;
        CopyPropertyStructure(source, material->Properties[static_cast<size_t>(source.PropertyID())],
                              material->GetMaterial());
    }
}

void ColorSchemeAsset::SetMaterialData(const ColorScheme_Material& i_MaterialData)
{
    const ColorScheme_Material source = i_MaterialData;
    for (ColorScheme_Theme& theme : Themes)
    {
        ColorScheme_Material* material = MaterialAt(theme, source.GroupID(), source.MaterialID());
        if (!material)
            continue;
        // Assigned before GetMaterial is asked below, so an entry whose type changes is read after
        // the new material reference is in place.
        material->Material = source.Material;
        material->Description = source.Description;
        // Only entries present on both sides are matched, by position. Extra ones on either side
        // stay untouched, as adding and removing belong to AddProperty and RemoveProperty.
        const size_t count = std::min(material->Properties.size(), source.Properties.size());
        for (size_t i = 0; i < count; ++i)
            CopyPropertyStructure(source.Properties[i], material->Properties[i], material->GetMaterial());
    }
}

void ColorSchemeAsset::AddProperty(const ColorScheme_Material& i_Material)
{
    const Engine::Material* shared = i_Material.GetMaterial();
    if (!shared)
        return;
    // Built once before the loop, so the same property goes to each theme even though the loop may
    // grow i_Material's own entry list. The choice looks at this section alone: the first property
    // of its material without an entry here.
    const AvailablePropertiesList available(*shared, i_Material);
    if (available.IsEmpty())
        return;
    const PropertiesIDList& property = available.Properties().front();
    const int groupID = i_Material.GroupID();
    const int materialID = i_Material.MaterialID();
    for (ColorScheme_Theme& theme : Themes)
    {
        ColorScheme_Material* material = MaterialAt(theme, groupID, materialID);
        if (!material)
            continue;
        ColorScheme_MaterialPropertyEntry entry;
        entry.PropertyName = property.Name;
        entry.PropertyType =
            property.Types.empty() ? eColorScheme_MaterialPropertyType::NotSet : property.Types.front();
        // The starting value comes from each theme's own material, which may differ from the one
        // the property was chosen from. Without a material the entry keeps the value it was
        // constructed with.
        if (const Engine::Material* own = material->GetMaterial())
            entry.ReadValueFromMaterial(*own);
        material->Properties.push_back(std::move(entry));
    }
    setMaterialsData();
}

void ColorSchemeAsset::RemoveProperty(const ColorScheme_MaterialPropertyEntry& i_Property)
{
    // All three indices are read before the first erase, because i_Property may be the very entry
    // that is erased.
    const int groupID = i_Property.GroupID();
    const int materialID = i_Property.MaterialID();
    const int propertyID = i_Property.PropertyID();
    for (ColorScheme_Theme& theme : Themes)
        if (ColorScheme_Material* material = MaterialAt(theme, groupID, materialID))
            Erase(material->Properties, propertyID);
    setMaterialsData();
}
} // namespace KestruneSDKSlim
