#pragma once

#include "game/economy/collectables/CollectableSenderBase.h"
#include "game/framework/config/EarnObjectUIAnimData.h"
#include "game/framework/config/eCoinSenderType.h"

#include <string>

namespace Engine
{
class Text;
}

namespace KestruneSDKSlim::UI
{
class CoinUpdater;

// The older coin sender: a fixed number of coins (pool kind CoinUI) that pay the coin balance
// (CoinsAmount) share by share as they land on the HUD's coin counter, with the older settings and
// ticks of the HUD block's EarnObject. Its account is kept and settled as for every sender.
class CoinSender : public Collectable::CollectableSenderBase
{
public:
    static constexpr const char* k_TextName = "Coin Text";
    static constexpr const char* k_IconName = "Coin Icon";

    Engine::Text* m_CoinText = nullptr;
    Engine::RectTransform* m_CoinIcon = nullptr;
    bool m_IsUseTextFormat = false;
    bool m_IsOverrideTarget = false;
    CoinUpdater* m_CoinsTarget = nullptr;
    eCoinSenderType m_CoinSenderType = eCoinSenderType::Default;
    // Used when m_CoinSenderType is Override.
    EarnObjectUIAnimData m_EarnObjectUIAnimData;
    bool m_IsDecreaseSendAmount = false;

    int CoinsValue() const { return m_CoinsValue; }

    void SetRefs();
    void SetCoins(int i_CoinsAmount);
    // False when there is no spawn point, no target or no settings for the sender's type.
    bool SendCoins(CompleteCallback i_CompleteCallback);

protected:
    // CoinUI where the pool has that kind, else the collectables' icons.
    ePoolType IconPool() const override;
    void Credit(Collectable::eCollectableType i_Type, int i_Amount) override;
    void PlayLandingHaptic(bool i_IsComplete) override;
    bool IsZeroPauseAFrame() const override { return true; }
    void OnIconLaunched(int i_LaunchedTotal, int i_Amount) override;

private:
    void ShowCoins(int i_Amount);

    int m_CoinsValue = 0;
    std::string m_TextFormat;
};
} // namespace KestruneSDKSlim::UI
