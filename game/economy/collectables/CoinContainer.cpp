/*
 * Shows a coin amount as text and pops the icon beside it. SetRefs caches the children found by
 * name; the other methods work from those pointers and skip a part that was not found.
 */
#include "game/economy/collectables/CoinContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/collectables/AmountText.h"
#include "game/util/animators/Scaler.h"

namespace KestruneSDKSlim::UI
{
void CoinContainer::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_CoinText = self.FindDescendantComponent<Engine::Text>(k_TextName);
    m_CoinIcon = self.FindDescendantComponent<Engine::RectTransform>(k_IconName);
    m_CoinMoveTarget = self.FindDescendantComponent<Engine::RectTransform>(k_MoveTargetName);
    // The scalers sit on the text's and the icon's own objects, so a child that was not found
    // leaves its scaler null as well.
    m_TextScaler = m_CoinText ? m_CoinText->GetGameObject().GetComponent<Scaler>() : nullptr;
    m_IconScaler = m_CoinIcon ? m_CoinIcon->GetGameObject().GetComponent<Scaler>() : nullptr;
}

void CoinContainer::SetCoins(int i_Value, bool i_PopAnim)
{
    if (m_CoinText)
        Collectable::AmountText::Show(*m_CoinText, m_TextFormat, m_IsUseTextFormat, false, i_Value);
    if (i_PopAnim)
        PopAnim();
}

void CoinContainer::PopAnim()
{
    if (!m_IconScaler)
        return;
    // A pop may still be running from the previous change; stopping it first lets the new one
    // begin afresh.
    m_IconScaler->StopAnimation();
    m_IconScaler->StartAnimation();
}
} // namespace KestruneSDKSlim::UI
