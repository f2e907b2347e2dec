/*
 * Gathers what a flight of coins needs (a start icon, a counter to land on and animation settings)
 * and hands it to the base class's StartSend. The overrides supply the coin side: which pool kind
 * to use, where the credit goes, the landing tick and the label's countdown. SendCoins sends the
 * amount last stored by SetCoins, which is zero until then.
 */
#include "game/economy/collectables/CoinSender.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/AmountText.h"
#include "game/economy/collectables/CoinUpdater.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/pool/PoolManager.h"
#include "game/ui/hud/HUDManager.h"

#include <utility>

namespace KestruneSDKSlim::UI
{
void CoinSender::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_CoinText = self.FindDescendantComponent<Engine::Text>(k_TextName);
    m_CoinIcon = self.FindDescendantComponent<Engine::RectTransform>(k_IconName);
}

void CoinSender::SetCoins(int i_CoinsAmount)
{
    m_CoinsValue = i_CoinsAmount;
    ShowCoins(i_CoinsAmount);
}

// Touches only the label. m_CoinsValue stays as it is, so a countdown does not change what
// CoinsValue reports or what a later SendCoins sends.
void CoinSender::ShowCoins(int i_Amount)
{
    if (m_CoinText)
        Collectable::AmountText::Show(*m_CoinText, m_TextFormat, m_IsUseTextFormat, false, i_Amount);
}

bool CoinSender::SendCoins(CompleteCallback i_CompleteCallback)
{
    // With the override flag on but no target set, the HUD's counter is used just as if the flag
    // were off.
    const CoinUpdater* counter = m_IsOverrideTarget ? m_CoinsTarget : nullptr;
    if (!counter)
        if (const HUDManager* hud = HUDManager::Instance(); hud && hud->m_CoinUpdater)
            counter = hud->m_CoinUpdater->GetComponent<CoinUpdater>();
    // The sender's own settings hold for Override only. Another type is looked up in the config,
    // and one without an entry there takes the default settings.
    const EarnObjectUIAnimData* settings = &m_EarnObjectUIAnimData;
    if (m_CoinSenderType != eCoinSenderType::Override)
    {
        const auto& entries = GameConfig::Required().HUD.EarnObject;
        const auto found = entries.EarnObjectUIAnimData.find(m_CoinSenderType);
        settings = found != entries.EarnObjectUIAnimData.end() ? &found->second
                                                               : entries.DefaultEarnObjectUIAnimData();
    }
    // StartSend receives references, so the pointers are checked before they are dereferenced. On
    // this path the completion callback is dropped without being called.
    if (!m_CoinIcon || !counter || !counter->CoinMoveTarget() || !settings)
        return false;
    return StartSend(Collectable::eCollectableType::Coin, m_CoinsValue, settings->AsSendAnimData(),
                     *m_CoinIcon, *counter->CoinMoveTarget(), std::move(i_CompleteCallback));
}

ePoolType CoinSender::IconPool() const
{
    const PoolManager* pool = PoolManager::Instance();
    return pool && pool->PoolItemsDefinition.count(ePoolType::CoinUI) != 0 ? ePoolType::CoinUI
                                                                           : ePoolType::CollectableUI;
}

void CoinSender::Credit(Collectable::eCollectableType, int i_Amount)
{
    Collectable::CollectableStorage::AddCoins(i_Amount);
}

void CoinSender::PlayLandingHaptic(bool i_IsComplete)
{
    // A landing without a config just goes without its tick.
    const GameConfig* config = GameConfig::Instance();
    if (!config)
        return;
    const auto& earn = config->HUD.EarnObject;
    if (earn.IsPlayHapticsOnReceive)
        Tick(i_IsComplete ? earn.EarningCompleteHaptics : earn.ReceivedHaptics, earn.HapticsCooldown);
}

void CoinSender::OnIconLaunched(int i_LaunchedTotal, int i_Amount)
{
    // With i_Amount 100 and i_LaunchedTotal 30 the label reads 70.
    if (m_IsDecreaseSendAmount)
        ShowCoins(i_Amount - i_LaunchedTotal);
}
} // namespace KestruneSDKSlim::UI
