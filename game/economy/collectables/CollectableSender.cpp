/*
 * Connects a button's amount text and icon with the send machinery of its base class. Set stores
 * the amount a later Send will carry; Send works out the start, the target counter and the
 * animation settings, then hands them to StartSend, which launches the icons over the following
 * frames. The base class reports launches back through OnIconLaunched, where the text can count
 * down.
 */
#include "game/economy/collectables/CollectableSender.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/AmountText.h"
#include "game/economy/collectables/CollectableManager.h"
#include "game/economy/collectables/CollectableUpdater.h"
#include "game/framework/config/GameConfig.h"

#include <utility>

namespace KestruneSDKSlim::Collectable
{
void CollectableSender::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_Rect = self.GetComponent<Engine::RectTransform>();
    m_CollectableText = self.FindDescendantComponent<Engine::Text>(k_TextName);
    if (!m_CollectableText)
        m_CollectableText = self.FindDescendantComponent<Engine::Text>(k_OldTextName);
    m_CollectableIcon = self.FindDescendantComponent<Engine::RectTransform>(k_IconName);
    if (!m_CollectableIcon)
        m_CollectableIcon = self.FindDescendantComponent<Engine::RectTransform>(k_OldIconName);
}

void CollectableSender::Set(int i_CollectableAmount)
{
    m_CollectableAmount = i_CollectableAmount;
    ShowAmount(i_CollectableAmount);
}

void CollectableSender::ShowAmount(int i_Amount)
{
    if (m_CollectableText)
        AmountText::Show(*m_CollectableText, m_TextFormat, m_IsUseTextFormat, m_IsHideBigNumbers, i_Amount);
}

bool CollectableSender::Send(CompleteCallback i_CompleteCallback)
{
    const Engine::RectTransform* spawn = m_CollectableIcon ? m_CollectableIcon : m_Rect;
    if (!spawn)
        return false;
    return Send(*spawn, std::move(i_CompleteCallback));
}

bool CollectableSender::Send(const Engine::RectTransform& i_SpawnRectTransform,
                             CompleteCallback i_CompleteCallback)
{
    // An override counts when both its flag and its pointer are set; otherwise the manager's
    // default counter for the type is asked for. A chosen override without a move target refuses
    // the send instead of falling back to the default.
    const CollectableUpdater* counter = m_IsOverrideTarget && m_OverrideTarget ? m_OverrideTarget : nullptr;
    if (!counter)
        if (CollectableManager* manager = CollectableManager::Instance())
            counter = manager->DefaultCollectableTarget(m_CollectableType);
    if (!counter || !counter->MoveTarget())
        return false;
    const SendAnimData& settings =
        m_IsOverrideAnimData ? m_OverrideAnimData : GameConfig::Required().HUD.AnimationData.Send(m_AnimType);
    return StartSend(m_CollectableType, m_CollectableAmount, settings, i_SpawnRectTransform,
                     *counter->MoveTarget(), std::move(i_CompleteCallback));
}

void CollectableSender::OnIconLaunched(int i_LaunchedTotal, int i_Amount)
{
    // With 103 to send and a first icon worth 12, the text goes to 91, and to 0 once the last icon
    // has left.
    if (m_IsDecreaseSendAmount)
        ShowAmount(i_Amount - i_LaunchedTotal);
}
} // namespace KestruneSDKSlim::Collectable
