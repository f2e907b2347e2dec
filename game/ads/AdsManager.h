#pragma once

#include "game/framework/managers/Singleton.h"

namespace KestruneSDKSlim
{
// The ads side of the game loop. This first version answers the level hooks by counting them;
// banners, interstitials and reward videos arrive behind the same calls.
class AdsManager : public Singleton<AdsManager>
{
public:
    AdsManager();

    virtual void LevelLoaded();
    virtual void LevelCompleted();
    virtual void LevelFailed();

    struct HookCounts
    {
        int Loaded = 0, Completed = 0, Failed = 0;
    };
    const HookCounts& Counts() const { return m_Counts; }

private:
    HookCounts m_Counts;
};
} // namespace KestruneSDKSlim
