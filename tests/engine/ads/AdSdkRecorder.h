/*
 * Turns the callbacks of the simulated ad network into a list of comparable records, and gives
 * tests round-numbered settings and a way to step the clock. The listener overrides all end in one
 * private method, which stamps the network's time and the current thread, stores the record under
 * a mutex and then runs the test's own hook. Tests read the list back as copies, so they may look
 * at it while another thread delivers. The helpers after the recorder build a profile with
 * predictable times, wrap it in settings for the host clock and move that clock frame by frame.
 */
#pragma once

#include "engine/ads/SimulatedAdSdk.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace AdSdkTests
{
// One delivered callback: its name, its ad unit, its show, its error code, the network's clock when
// it ran and the thread that ran it.
struct Delivery
{
    // The thread comes last and has a default, so an expected record can be written with five
    // values, as in {"Reward", "R", 1, 0, 8.0}.
    Delivery(std::string i_Name, std::string i_AdUnitId, std::uint64_t i_ShowId, int i_Code, double i_At,
             std::thread::id i_Thread = {})
        : Name(std::move(i_Name)), AdUnitId(std::move(i_AdUnitId)), ShowId(i_ShowId), Code(i_Code), At(i_At),
          Thread(i_Thread)
    {
    }

    std::string Name;
    std::string AdUnitId;
    std::uint64_t ShowId = 0;
    int Code = 0;
    double At = 0.0;
    std::thread::id Thread;

    // The thread stays out: two runs are alike when everything they delivered is.
    friend bool operator==(const Delivery& i_A, const Delivery& i_B)
    {
        // Times are compared exactly, without a tolerance. Expected values must be the very
        // doubles the network arrives at, which holds for sums such as 2.0 + 0.5.
        return i_A.Name == i_B.Name && i_A.AdUnitId == i_B.AdUnitId && i_A.ShowId == i_B.ShowId &&
               i_A.Code == i_B.Code && i_A.At == i_B.At;
    }
    friend std::ostream& operator<<(std::ostream& o_Out, const Delivery& i_D)
    {
        // GoogleTest prints records through this when a comparison fails, for example "Reward(R #1
        // code 0) at 8".
        return o_Out << i_D.Name << "(" << i_D.AdUnitId << " #" << i_D.ShowId << " code " << i_D.Code
                     << ") at " << i_D.At;
    }
};

// Records every callback; OnEach, when set, runs after the record, on the network's worker.
class Recorder : public Engine::IAdSdkListener
{
public:
    explicit Recorder(Engine::SimulatedAdSdk& i_Sdk) : m_Sdk(i_Sdk) {}

    std::vector<Delivery> Deliveries() const
    {
        // A copy is made under the lock, so the caller's list stays as it was while later
        // callbacks are added.
        std::lock_guard lock(m_Mutex);
        return m_Deliveries;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Delivery& d : Deliveries())
            names.push_back(d.Name);
        return names;
    }
    size_t Count() const
    {
        std::lock_guard lock(m_Mutex);
        return m_Deliveries.size();
    }

    // Read without the lock, so set it before giving the commands whose callbacks it has to see.
    std::function<void(const Delivery&)> OnEach;

    void OnSdkInitialized(const Engine::AdSdkConfiguration&) override { Add("Initialized", "", 0, 0); }
    void OnBannerLoadFailed(const std::string& i_Unit, int i_Code) override
    {
        Add("BannerLoadFailed", i_Unit, 0, i_Code);
    }
    void OnInterstitialLoaded(const Engine::AdInfo& i_Info) override { Add("InterstitialLoaded", i_Info); }
    void OnInterstitialLoadFailed(const std::string& i_Unit, int i_Code) override
    {
        Add("InterstitialLoadFailed", i_Unit, 0, i_Code);
    }
    void OnInterstitialDisplayFailed(const Engine::AdInfo& i_Info, int i_Code) override
    {
        Add("InterstitialDisplayFailed", i_Info, i_Code);
    }
    void OnInterstitialDisplayed(const Engine::AdInfo& i_Info) override
    {
        Add("InterstitialDisplayed", i_Info);
    }
    void OnInterstitialHidden(const Engine::AdInfo& i_Info) override { Add("InterstitialHidden", i_Info); }
    void OnRewardedAdLoaded(const Engine::AdInfo& i_Info) override { Add("RewardedLoaded", i_Info); }
    void OnRewardedAdLoadFailed(const std::string& i_Unit, int i_Code) override
    {
        Add("RewardedLoadFailed", i_Unit, 0, i_Code);
    }
    void OnRewardedAdDisplayFailed(const Engine::AdInfo& i_Info, int i_Code) override
    {
        Add("RewardedDisplayFailed", i_Info, i_Code);
    }
    void OnRewardedAdDisplayed(const Engine::AdInfo& i_Info) override { Add("RewardedDisplayed", i_Info); }
    void OnRewardedAdClicked(const Engine::AdInfo& i_Info) override { Add("RewardedClicked", i_Info); }
    void OnRewardedAdHidden(const Engine::AdInfo& i_Info) override { Add("RewardedHidden", i_Info); }
    void OnRewardedAdReceivedReward(const Engine::AdInfo& i_Info) override { Add("Reward", i_Info); }

private:
    // Callbacks without an error are recorded with code 0.
    void Add(const char* i_Name, const Engine::AdInfo& i_Info, int i_Code = 0)
    {
        Add(i_Name, i_Info.AdUnitId, i_Info.ShowId, i_Code);
    }
    void Add(const char* i_Name, const std::string& i_Unit, std::uint64_t i_ShowId, int i_Code)
    {
        Delivery delivery{i_Name, i_Unit, i_ShowId, i_Code, m_Sdk.Now(), std::this_thread::get_id()};
        {
            // The lock ends with this block, before OnEach runs. The mutex is not recursive, so a
            // hook that read the records, or caused another callback on this thread, would
            // otherwise hang.
            std::lock_guard lock(m_Mutex);
            m_Deliveries.push_back(delivery);
        }
        if (OnEach)
            OnEach(delivery);
    }

    Engine::SimulatedAdSdk& m_Sdk;
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_Mutex;
    std::vector<Delivery> m_Deliveries;
};

// A profile with round numbers to check times against: no latency spread, no failures.
inline Engine::AdNetworkProfile PlainProfile()
{
    // Equal shortest and longest load times take chance out of the latency: a load asked for at
    // 2.0 completes at 2.5. An interstitial shown at 3.0 then ends at 6.0 and a reward video at
    // 8.0.
    Engine::AdNetworkProfile profile;
    profile.Name = "plain";
    profile.InitSeconds = 1.0;
    profile.LoadSecondsMin = 0.5;
    profile.LoadSecondsMax = 0.5;
    profile.InterstitialSeconds = 3.0;
    profile.RewardVideoSeconds = 5.0;
    return profile;
}

// Pass false for i_SelfClosing to have full-screen ads stay up until CloseFullScreenAd is called.
inline Engine::SimulatedAdSdkSettings HostSettings(const Engine::AdNetworkProfile& i_Profile,
                                                   uint64_t i_Seed = 1, bool i_SelfClosing = true)
{
    Engine::SimulatedAdSdkSettings settings;
    settings.Profile = i_Profile;
    settings.Seed = i_Seed;
    settings.Clock = Engine::eAdSdkClock::Host;
    settings.SelfClosing = i_SelfClosing;
    return settings;
}

// Moves the host clock in frames of 1/60 s up to i_Seconds, as the program does.
inline void RunFrames(Engine::SimulatedAdSdk& i_Sdk, double i_From, double i_To)
{
    // Each time is computed from i_From rather than added up, so rounding errors do not gather.
    // The 1e-9 lets the last frame count when rounding puts it just past i_To: from 0 to 1 there
    // are 60 steps. Nothing moves when i_To is not later than i_From.
    for (int frame = 1; i_From + frame / 60.0 <= i_To + 1e-9; ++frame)
        i_Sdk.AdvanceTo(i_From + frame / 60.0);
}
} // namespace AdSdkTests
