#pragma once

#include "engine/core/Event.h"
#include "game/economy/collectables/CoinContainer.h"

namespace KestruneSDKSlim::UI
{
// The older coin counter that follows the stand-alone coin amount: it hears changes only while the
// coin balance is that key (IsUseCollectables false), and catches up whenever it is enabled.
class CoinUpdater : public CoinContainer
{
public:
    bool AutoPopAnimation = true;

    virtual void CoinsChanged(int i_Value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken m_ChangedToken;
};
} // namespace KestruneSDKSlim::UI
