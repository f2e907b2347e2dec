#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
struct ObjectTemplate;
}

namespace KestruneSDKSlim
{
namespace Shop
{
enum class eItemType;
struct ItemData;
} // namespace Shop
class Skin;

// Decides which skin a character wears. The player's selector follows the shop's selection (and
// every later one while enabled); a bot's picks at random, with a level-dependent chance of
// differing from the default look. It chooses once per enable.
//
// Skins come either as children placed under the selector and switched on and off, or (when
// instantiating) as templates, one copy of which is built under the selector at a time: at the
// selector's origin, or where the skin it replaces stands. A skin's name is its object's name,
// which equals the shop item's Name.
class SkinSelector : public Engine::Component
{
public:
    SkinSelector();

    // Raised after a skin is selected.
    Engine::EventSink<Skin&> OnSelected() { return m_OnSelected; }

    // The skin worn now; null before the first selection and once an instantiated one is gone.
    Skin* SelectedSkin() const;
    // Moves on whenever the skin worn may have changed (a selection, a skin thrown away or
    // destroyed), so whoever keeps parts of the skin knows when to look again.
    uint32_t SelectionSerial() const { return m_SelectionSerial; }
    bool IsInit() const { return m_IsInit; }

    // Runs the enable step now.
    void ForceInit();
    // The bots' pick (see the level rules in the source).
    void SelectRandom();
    // The first skin of that name; false when none has it.
    bool SelectSkinByName(std::string_view i_Name);
    // Placed skins are all hidden; an instantiated one is destroyed (or kept to be worn again
    // by another character, renewed, when the selector recycles).
    void DisableAllItems();
    // What the character does with its skin when it goes back to the pool: an instantiated one
    // is thrown away (destroyed at the end of the frame, or kept for another when recycling).
    void Discard();

    // Set-up, when the selector is built. Placed mode: m_Skins becomes every skin below the
    // selector (inactive ones included) and each takes the selector's type.
    virtual void SetRefs();

    // Scene set-up.
    void SetType(Shop::eItemType i_Type) { m_Type = i_Type; }
    Shop::eItemType Type() const { return m_Type; }
    void SetIsManualSelection(bool i_IsManualSelection) { m_IsManualSelection = i_IsManualSelection; }
    bool IsManualSelection() const { return m_IsManualSelection; }
    // Instantiating mode with these templates, in the catalogue's order (index 0 the default look).
    void SetSkinTemplates(std::vector<const Engine::ObjectTemplate*> i_Templates);
    bool IsInstantiate() const { return m_IsInstantiate; }
    // Instantiated skins thrown away are kept in the scene's stash and worn again, renewed, by
    // the next character that picks the same one (never the character that threw it away), instead
    // of being destroyed and built anew: for a pooled crowd.
    void SetRecycleSkins(bool i_IsRecycle) { m_IsRecycle = i_IsRecycle; }
    bool IsRecycleSkins() const { return m_IsRecycle; }
    // How many skins there are to choose from, and the name of the one at i_Index.
    int SkinCount() const;
    std::string SkinName(int i_Index) const;

protected:
    // A locked item previewed in the shop may be worn without being selected (the shop's
    // preview selector says yes).
    virtual bool IsAllowPossibleSelection() const { return false; }
    void OnEnable() override;
    void OnDisable() override;
    virtual void onSelectItem(const Shop::ItemData& i_ItemData);

private:
    friend class Skin;
    // A skin this selector dressed its character in is being destroyed.
    void OnSkinGone() { ++m_SelectionSerial; }
    // The skin at i_Index ready to wear: the placed one, or a fresh copy of the template.
    Skin* takeSkin(int i_Index);
    int findSkin(std::string_view i_Name) const;
    void selectSkin(Skin& i_Skin);

    std::vector<Engine::Handle<Skin>> m_Skins;
    std::vector<const Engine::ObjectTemplate*> m_SkinTemplates;
    Shop::eItemType m_Type{};
    bool m_IsManualSelection = false;
    bool m_IsInstantiate = false;
    bool m_IsRecycle = false;
    int m_WornTemplate = -1;            // the template of the instantiated skin worn now
    int m_TakenTemplate = -1;           // of the one taken, until it is selected
    Engine::Handle<Skin> m_ThrownAway;  // the last one kept, never worn again here
    Engine::Handle<Skin> m_SelectedSkin;
    uint32_t m_SelectionSerial = 0;
    bool m_IsInit = false;
    Engine::EventToken m_SelectItemToken;
    Engine::Event<Skin&> m_OnSelected;
};
} // namespace KestruneSDKSlim
