#include "game/gameplay/skins/SkinSelector.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/ragdoll/Ragdoll.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/skins/Skin.h"
#include "game/gameplay/skins/SkinStash.h"

#include <utility>

namespace KestruneSDKSlim
{
namespace
{
// Up to this level a bot may wear one of the skins at indices 1..10 (the early chance); from
// k_LateFromLevel on, any skin (the late chance). The level between has neither.
constexpr int k_EarlyUpToLevel = 9;
constexpr int k_LateFromLevel = 11;
constexpr int k_EarlyFirstIndex = 1;
constexpr int k_EarlyEndIndex = 11;
} // namespace

SkinSelector::SkinSelector() = default;

Skin* SkinSelector::SelectedSkin() const
{
    return m_SelectedSkin.Get();
}

void SkinSelector::SetSkinTemplates(std::vector<const Engine::ObjectTemplate*> i_Templates)
{
    m_IsInstantiate = true;
    m_SkinTemplates = std::move(i_Templates);
    m_Skins.clear();
}

int SkinSelector::SkinCount() const
{
    return static_cast<int>(m_IsInstantiate ? m_SkinTemplates.size() : m_Skins.size());
}

std::string SkinSelector::SkinName(int i_Index) const
{
    KS_CHECK(i_Index >= 0 && i_Index < SkinCount(), "a skin index names one of the selector's skins");
    if (m_IsInstantiate)
        return m_SkinTemplates[static_cast<size_t>(i_Index)]->Name;
    const Skin* skin = m_Skins[static_cast<size_t>(i_Index)].Get();
    return skin ? skin->GetGameObject().Name() : std::string();
}

int SkinSelector::findSkin(std::string_view i_Name) const
{
    for (int i = 0; i < SkinCount(); ++i)
        if (SkinName(i) == i_Name)
            return i;
    return -1;
}

void SkinSelector::OnEnable()
{
    if (m_IsInit)
        return;
    if (m_IsManualSelection)
    {
        SelectRandom();
    }
    else
    {
        Shop::ShopManager::OnSelectItem().Unsubscribe(m_SelectItemToken);
        m_SelectItemToken = Shop::ShopManager::OnSelectItem().Subscribe([this](const Shop::ItemData& i_Item)
                                                                        { onSelectItem(i_Item); });
        if (const Shop::ItemData* selected = Shop::ShopManager::GetSelectedItem(m_Type))
            onSelectItem(*selected);
    }
    m_IsInit = true;
}

void SkinSelector::OnDisable()
{
    // By token, so a selector switched to manual while subscribed still lets go.
    Shop::ShopManager::OnSelectItem().Unsubscribe(m_SelectItemToken);
    m_IsInit = false;
}

void SkinSelector::ForceInit()
{
    OnEnable();
}

void SkinSelector::onSelectItem(const Shop::ItemData& i_ItemData)
{
    if (m_IsManualSelection)
        return;
    if (!IsAllowPossibleSelection() && !i_ItemData.IsSelected())
        return;
    if (i_ItemData.ItemType != m_Type)
        return;
    const int index = findSkin(i_ItemData.Name);
    if (index < 0)
    {
        // The current skin stays on.
        Engine::Debug::LogWarning("\"{}\": no skin named \"{}\"", GetGameObject().Path(), i_ItemData.Name);
        return;
    }
    if (Skin* skin = takeSkin(index))
        selectSkin(*skin);
}

void SkinSelector::SelectRandom()
{
    DisableAllItems();
    const Shop::ItemData* playerSkin = Shop::ShopManager::GetSelectedItem(Shop::eItemType::Skin);
    const int level = StorageManager::Instance()->CurrentLevel();
    const GamePlayVariablesEditor& gameplay = GameConfig::Instance()->GamePlay;
    Engine::Random& random = Engine::Random::Global();

    // Each chance is drawn only at the levels it applies to.
    const bool early =
        level <= k_EarlyUpToLevel &&
        random.Value() < gameplay.DifferentSkinsProbablitityQuellan.Evaluate(static_cast<float>(level));
    const bool late =
        level >= k_LateFromLevel &&
        random.Value() < gameplay.DifferentSkinsProbablitity.Evaluate(static_cast<float>(level));

    const int count = SkinCount();
    KS_ASSERT(count >= k_EarlyEndIndex, "a bot's selector needs at least 11 skins");
    int index = 0;
    if (early || late)
    {
        index = early ? random.Range(k_EarlyFirstIndex, k_EarlyEndIndex) : random.Range(0, count);
        // Bots never dress as the player.
        if (playerSkin && SkinName(index) == playerSkin->Name)
            index = (index + 1) % count;
    }
    if (Skin* skin = takeSkin(index))
        selectSkin(*skin);
}

bool SkinSelector::SelectSkinByName(std::string_view i_Name)
{
    const int index = findSkin(i_Name);
    if (index < 0)
        return false;
    Skin* skin = takeSkin(index);
    if (!skin)
        return false;
    selectSkin(*skin);
    return true;
}

void SkinSelector::DisableAllItems()
{
    if (!m_IsInstantiate)
    {
        for (const Engine::Handle<Skin>& skin : m_Skins)
            if (Skin* placed = skin.Get())
                placed->Deactivate();
        return;
    }
    if (Skin* current = SelectedSkin())
    {
        // Out of the world at once; the object itself goes at the end of the frame, or waits in
        // the stash for another character.
        current->Deactivate();
        if (m_IsRecycle && m_WornTemplate >= 0 && !GetGameObject().IsBeingDestroyed() &&
            !current->GetGameObject().IsBeingDestroyed())
        {
            SkinStash::Of(GetSceneManager())
                .Keep(*current, *m_SkinTemplates[static_cast<size_t>(m_WornTemplate)]);
            m_ThrownAway = current;
        }
        else
        {
            GetSceneManager().Destroy(current->GetGameObject());
        }
    }
    m_SelectedSkin.Reset();
    m_WornTemplate = -1;
    ++m_SelectionSerial;
}

void SkinSelector::Discard()
{
    if (!m_IsInstantiate)
        return;
    if (m_IsRecycle)
    {
        DisableAllItems();
        return;
    }
    // The selector forgets it when it chooses again.
    if (Skin* skin = SelectedSkin())
        GetSceneManager().Destroy(skin->GetGameObject());
}

void SkinSelector::SetRefs()
{
    if (m_IsInstantiate)
        return;
    std::vector<Skin*> skins;
    GetGameObject().GetComponentsInChildren<Skin>(skins, true);
    m_Skins.assign(skins.begin(), skins.end());
    for (Skin* skin : skins)
        skin->SetType(m_Type);
}

Skin* SkinSelector::takeSkin(int i_Index)
{
    KS_CHECK(i_Index >= 0 && i_Index < SkinCount(), "a skin index names one of the selector's skins");
    if (!m_IsInstantiate)
        return m_Skins[static_cast<size_t>(i_Index)].Get();
    // A skin worn now (not one its character already threw away) hands its spot to the new one:
    // the body moves with physics, so the selector's origin is no longer where the character is.
    const Skin* worn = SelectedSkin();
    const bool keepSpot = worn && !worn->GetGameObject().IsBeingDestroyed();
    const Engine::Vector3 spot = keepSpot ? worn->GetTransform().Position() : Engine::Vector3(0.0f);
    const Engine::Quaternion facing =
        keepSpot ? worn->GetTransform().Rotation() : Engine::k_QuaternionIdentity;

    const Engine::ObjectTemplate* source = m_SkinTemplates[static_cast<size_t>(i_Index)];
    Skin* kept = nullptr;
    if (m_IsRecycle)
    {
        SkinStash& stash = SkinStash::Of(GetSceneManager());
        kept = stash.Take(*source, m_ThrownAway.Get());
        if (!kept)
            stash.NoteMade();
    }
    // A kept skin comes switched off and is switched on when selected; a new one wakes as it is made.
    Engine::GameObject& copy =
        kept ? kept->GetGameObject() : GetSceneManager().Instantiate(*source, &GetGameObject());
    if (kept)
        copy.SetParent(&GetGameObject(), false);
    m_TakenTemplate = i_Index;
    copy.GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
    copy.GetTransform().SetLocalRotation(Engine::k_QuaternionIdentity);
    Skin* skin = copy.GetComponent<Skin>();
    KS_CHECK(skin, "a skin template builds a Skin on its root");
    if (keepSpot)
    {
        if (Engine::Ragdoll* ragdoll = skin->Ragdoll())
            ragdoll->Teleport(spot, facing);
        else
        {
            copy.GetTransform().SetPosition(spot);
            copy.GetTransform().SetRotation(facing);
        }
    }
    return skin;
}

void SkinSelector::selectSkin(Skin& i_Skin)
{
    DisableAllItems();
    m_WornTemplate = std::exchange(m_TakenTemplate, -1);
    i_Skin.Activate();
    m_SelectedSkin = &i_Skin;
    i_Skin.m_Selector = this;
    ++m_SelectionSerial;
    m_OnSelected.Raise(i_Skin);
}
} // namespace KestruneSDKSlim
