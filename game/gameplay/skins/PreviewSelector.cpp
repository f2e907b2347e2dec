/*
 * Extends the base selector's enable and select steps so that the chosen skin's animator is told
 * to dance, once per enable and once per later selection.
 */
#include "game/gameplay/skins/PreviewSelector.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/gameplay/skins/Skin.h"
#include "game/util/animators/Rotator.h"

namespace KestruneSDKSlim
{
void PreviewSelector::SetRefs()
{
    SkinSelector::SetRefs();
    m_Rotator = GetGameObject().GetComponentInChildren<Rotator>(true);
}

void PreviewSelector::OnEnable()
{
    m_IsEnabling = true;
    SkinSelector::OnEnable();
    m_IsEnabling = false;
    if (Rotator* rotator = m_Rotator.Get())
        rotator->SetEnabled(IsRotate);
    if (IsDanceOnSelect)
        Dance();
}

void PreviewSelector::onSelectItem(const Shop::ItemData& i_ItemData)
{
    // The base goes first because Dance reads SelectedSkin, which has to reflect this choice by
    // then.
    SkinSelector::onSelectItem(i_ItemData);
    if (IsDanceOnSelect && !m_IsEnabling)
        Dance();
}

void PreviewSelector::Dance()
{
    // With no selected skin, or one without an animator, the request is dropped and not retried
    // later.
    const Skin* skin = SelectedSkin();
    Engine::Animator* animator = skin ? skin->Animator() : nullptr;
    if (!animator)
        return;
    animator->SetTrigger(k_DanceTrigger);
    if (!m_DanceClips.empty())
    {
        const int pick = Engine::Random::Global().Range(0, static_cast<int>(m_DanceClips.size()));
        animator->SetInteger(k_DanceTypeParameter, m_DanceClips[static_cast<size_t>(pick)]);
    }
}
} // namespace KestruneSDKSlim
