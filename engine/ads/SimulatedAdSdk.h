#pragma once

#include "engine/ads/AdNetworkProfile.h"
#include "engine/ads/AdSdk.h"
#include "engine/core/Random.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace Engine
{
enum class eAdSdkClock
{
    // The host moves the clock with AdvanceTo, once a frame: the same seed and the same calls at the
    // same times give the same callbacks at the same times.
    Host = 0,
    // Seconds since construction on the steady clock; the worker sleeps until the next callback.
    RealTime = 1,
};

enum class eAdSdkDelivery
{
    // A worker thread of the network's own delivers every callback.
    WorkerThread = 0,
    // No thread: AdvanceTo delivers, on the caller's thread, what is due by then on either clock.
    // For hosts that cannot start threads (a browser page that is not cross-origin isolated).
    Caller = 1,
};

struct SimulatedAdSdkSettings
{
    AdNetworkProfile Profile;
    // Seeds the network's own random source; every draw comes from it.
    uint64_t Seed = 1;
    eAdSdkClock Clock = eAdSdkClock::Host;
    // On (headless): a full-screen ad closes by itself once closable. Off (a window): it waits for
    // CloseFullScreenAd, the player's close button.
    bool SelfClosing = true;
    // What the initialised callback reports about the consent dialog.
    eConsentDialogState ConsentDialogState = eConsentDialogState::DoesNotApply;
    eAdSdkDelivery Delivery = eAdSdkDelivery::WorkerThread;
};

// Our own simulated mediation network. It knows nothing of the game: it initialises, loads with a
// latency and a fill rate, shows full-screen ads that close by themselves or at the player's
// button, keeps banner state, and misbehaves as its profile says (duplicated and late callbacks).
//
// One worker thread of its own delivers every listener callback, never the caller's thread, and
// never with the network's lock held, so a callback may call the network back. Commands are stamped
// with the clock time at the call; every random draw happens under the lock in command or
// timeline order, so on the host clock nothing depends on thread timing. Without the worker
// (eAdSdkDelivery::Caller) the same timeline is delivered from AdvanceTo, in the same order.
class SimulatedAdSdk final : public IAdSdk
{
public:
    static constexpr const char* k_NetworkName = "Simulated";
    // The network's own error codes, beside the profile's LoadErrorCode and DisplayErrorCode.
    static constexpr int k_NotInitializedError = -1;
    static constexpr int k_NothingReadyError = -2;
    static constexpr int k_FullScreenAdShowingError = -3;

    explicit SimulatedAdSdk(SimulatedAdSdkSettings i_Settings);
    // Stops and joins the worker; callbacks still pending are dropped. Not from inside a callback.
    ~SimulatedAdSdk() override;
    SimulatedAdSdk(const SimulatedAdSdk&) = delete;
    SimulatedAdSdk& operator=(const SimulatedAdSdk&) = delete;

    // Host clock: moves the clock to i_Seconds (never back) and returns once the worker has
    // delivered every callback due by then. Cheap when nothing is due: no word with the worker.
    // Real-time clock: does nothing, unless callbacks are delivered by the caller: then it
    // delivers what is due by now. Main thread only, never from inside a callback.
    void AdvanceTo(double i_Seconds);
    // The network's clock; inside a callback on the host clock, the time the callback was due.
    double Now() const;

    void SetListener(IAdSdkListener* i_Listener) override;

    void SetSdkKey(const std::string& i_Key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    void SetHasUserConsent(bool i_HasConsent) override;
    void ShowMediationDebugger() override;

    void CreateBanner(const std::string& i_AdUnitId, eBannerPosition i_Position) override;
    void DestroyBanner(const std::string& i_AdUnitId) override;
    void ShowBanner(const std::string& i_AdUnitId) override;
    void HideBanner(const std::string& i_AdUnitId) override;
    void SetBannerBackgroundColor(const std::string& i_AdUnitId, Color i_Color) override;
    void SetBannerPlacement(const std::string& i_AdUnitId, const std::string& i_Placement) override;
    bool IsBannerShowing() const override;

    void LoadInterstitial(const std::string& i_AdUnitId) override;
    bool IsInterstitialReady(const std::string& i_AdUnitId) const override;
    void ShowInterstitial(const std::string& i_AdUnitId, const std::string& i_Placement) override;

    void LoadRewardedAd(const std::string& i_AdUnitId) override;
    bool IsRewardedAdReady(const std::string& i_AdUnitId) const override;
    void ShowRewardedAd(const std::string& i_AdUnitId, const std::string& i_Placement) override;

    std::optional<FullScreenAdState> FullScreenAd() const override;
    void CloseFullScreenAd() override;

private:
    using Callback = std::function<void(IAdSdkListener&)>;
    // A change of the network's own state at its time, run by the worker under the lock.
    using Step = std::function<void(double i_Now)>;

    struct TimelineEntry
    {
        Step RunStep;
        Callback Deliver;
    };
    // Due time, then the order of scheduling among entries due at the same time.
    using TimelineKey = std::pair<double, uint64_t>;

    enum class eSlotState
    {
        Empty,
        Loading,
        Ready,
    };
    using Slots = std::map<std::string, eSlotState>;

    struct CoveringAd
    {
        FullScreenAdState State;
        double ShownAt = 0.0;
    };

    void WorkerLoop();
    // Takes the first entry of the timeline and runs it, the lock held but while delivering.
    void RunFirst(std::unique_lock<std::mutex>& io_Lock);
    // Caller delivery: runs every entry due by i_Until, new ones included.
    void DeliverDue(std::unique_lock<std::mutex>& io_Lock, double i_Until);
    // Inside a callback of this network (on its worker, or under a caller's AdvanceTo).
    bool InCallback() const;
    bool WorkerMayRun(double i_Due) const;
    bool HostCaughtUp() const;
    void RunEntry(std::unique_lock<std::mutex>& io_Lock, TimelineEntry& io_Entry);

    double NowLocked() const;
    double RealSeconds() const;
    bool Chance(double i_Rate);
    double Draw(double i_Min, double i_Max);
    void ScheduleStep(double i_Due, Step i_Step);
    // Queues a callback at i_Due, held back and duplicated as the profile says.
    void ScheduleCallback(double i_Due, Callback i_Callback);
    void Insert(double i_Due, TimelineEntry i_Entry);

    void LoadLocked(Slots& io_Slots, eFullScreenAdKind i_Kind, const std::string& i_AdUnitId);
    void ShowLocked(Slots& io_Slots, eFullScreenAdKind i_Kind, const std::string& i_AdUnitId,
                    const std::string& i_Placement);
    void CloseLocked(uint64_t i_ShowId, double i_Now);
    void DisplayFailedLocked(eFullScreenAdKind i_Kind, const AdInfo& i_Info, int i_ErrorCode, double i_Now);
    static bool IsReady(const Slots& i_Slots, const std::string& i_AdUnitId);

    const SimulatedAdSdkSettings m_Settings;
    const std::chrono::steady_clock::time_point m_Started;

    mutable std::mutex m_Mutex;
    // Wakes the worker: a new entry, a host advance, the stop.
    std::condition_variable m_WorkerWake;
    // Wakes the callers that wait for the worker: a finished entry, a finished callback.
    std::condition_variable m_WorkerIdle;

    Random m_Random;
    std::map<TimelineKey, TimelineEntry> m_Timeline;
    uint64_t m_NextSequence = 0;
    IAdSdkListener* m_Listener = nullptr;

    // Host clock: the time now, and the time an AdvanceTo under way runs the worker up to.
    double m_HostNow = 0.0;
    double m_HostTarget = 0.0;
    bool m_Advancing = false;

    // The worker is between taking an entry and finishing it; a callback of it is running.
    bool m_WorkerBusy = false;
    bool m_Delivering = false;
    bool m_Stopping = false;

    std::string m_SdkKey;
    bool m_HasUserConsent = false;
    bool m_InitRequested = false;
    bool m_Initialized = false;
    Slots m_Interstitials;
    Slots m_Rewarded;
    // Created banners, and whether each is showing.
    std::map<std::string, bool> m_Banners;
    std::optional<CoveringAd> m_Covering;
    uint64_t m_ShowCount = 0;

    std::thread m_Worker;
    std::thread::id m_WorkerId;
};
} // namespace Engine
