/*
 * Plays an ad network from one timeline, ordered by due time and then by order of insertion. Calls
 * change state under m_Mutex and schedule two kinds of entry: steps, which change the network's
 * own state with the lock held, and callbacks, which reach the listener with it released. A worker
 * thread runs the entries, or AdvanceTo does under Caller delivery, on either real time or a clock
 * the host moves. A load takes a unit from empty through loading to ready; a show empties it again
 * and fills m_Covering until CloseLocked clears it.
 */
#include "engine/ads/SimulatedAdSdk.h"

#include "engine/core/Assert.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine
{
SimulatedAdSdk::SimulatedAdSdk(SimulatedAdSdkSettings i_Settings)
    : m_Settings(std::move(i_Settings)), m_Started(std::chrono::steady_clock::now()),
      m_Random(m_Settings.Seed)
{
    if (m_Settings.Delivery == eAdSdkDelivery::Caller)
        return;
    // Under the lock, so the worker's id is published before anything can compare against it.
    std::lock_guard lock(m_Mutex);
    m_Worker = std::thread([this] { WorkerLoop(); });
    m_WorkerId = m_Worker.get_id();
}

SimulatedAdSdk::~SimulatedAdSdk()
{
    // The worker cannot join itself, and under Caller delivery the frames running the callback
    // would return into a destroyed object.
    KS_CHECK(!InCallback(), "the network cannot be destroyed from inside its own callback");
    {
        // Nothing further is delivered from here on. A callback already running works on its own
        // copy of the listener pointer, and the join below waits for it to end.
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_Timeline.clear();
        m_Listener = nullptr;
    }
    m_WorkerWake.notify_all();
    m_WorkerIdle.notify_all();
    if (m_Worker.joinable())
        m_Worker.join();
}

bool SimulatedAdSdk::InCallback() const
{
    // Caller delivery has one thread: whoever calls while a callback runs is that callback.
    if (m_Settings.Delivery == eAdSdkDelivery::Caller)
        return m_Delivering;
    return std::this_thread::get_id() == m_WorkerId;
}

double SimulatedAdSdk::RealSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Started).count();
}

// The caller holds m_Mutex. While an entry runs on the host clock this is that entry's due time,
// so what a callback asks for is timed from the moment it was due, not from the target of the
// advance.
double SimulatedAdSdk::NowLocked() const
{
    return m_Settings.Clock == eAdSdkClock::Host ? m_HostNow : RealSeconds();
}

double SimulatedAdSdk::Now() const
{
    std::lock_guard lock(m_Mutex);
    return NowLocked();
}

// On the host clock entries run only while AdvanceTo is waiting for them; one due exactly at the
// target is included.
bool SimulatedAdSdk::WorkerMayRun(double i_Due) const
{
    if (m_Settings.Clock == eAdSdkClock::Host)
        return m_Advancing && i_Due <= m_HostTarget;
    return i_Due <= RealSeconds();
}

// The busy flag is needed because RunFirst takes an entry off the timeline before running it: an
// empty timeline alone would let AdvanceTo return while the last callback is still going.
bool SimulatedAdSdk::HostCaughtUp() const
{
    return !m_WorkerBusy && (m_Timeline.empty() || m_Timeline.begin()->first.first > m_HostTarget);
}

// Moves the host clock and returns once everything due by then has run, including what those
// entries add within the same span. With a worker on real time there is nothing to do; with Caller
// delivery on real time it delivers what is due by now and ignores i_Seconds.
void SimulatedAdSdk::AdvanceTo(double i_Seconds)
{
    const bool byCaller = m_Settings.Delivery == eAdSdkDelivery::Caller;
    if (m_Settings.Clock != eAdSdkClock::Host && !byCaller)
        return;
    KS_CHECK(!InCallback(), "a callback cannot advance the network that is delivering it");
    std::unique_lock lock(m_Mutex);
    if (m_Settings.Clock != eAdSdkClock::Host)
    {
        DeliverDue(lock, RealSeconds());
        return;
    }
    // The host clock does not run backwards: asking for 3 when it stands at 5 keeps it at 5.
    const double target = std::max(i_Seconds, m_HostNow);
    // With nothing due there is no need to wake the worker and wait for it.
    if (m_Timeline.empty() || m_Timeline.begin()->first.first > target)
    {
        m_HostNow = target;
        return;
    }
    if (byCaller)
    {
        DeliverDue(lock, target);
        // RunFirst left the clock at the last entry's due time. Advancing from 1 to 3 with an
        // entry at 2, that entry sees 2 and the clock ends at 3.
        m_HostNow = target;
        return;
    }
    m_HostTarget = target;
    m_Advancing = true;
    m_WorkerWake.notify_one();
    // Waiting releases the mutex, which the worker needs to run the entries.
    m_WorkerIdle.wait(lock, [this] { return m_Stopping || HostCaughtUp(); });
    // Sends the worker back to waiting. Whatever is scheduled between advances, even for the
    // current time, is held until the next AdvanceTo.
    m_Advancing = false;
    m_HostNow = target;
}

void SimulatedAdSdk::WorkerLoop()
{
    std::unique_lock lock(m_Mutex);
    while (!m_Stopping)
    {
        if (m_Timeline.empty())
        {
            // No condition is needed on these waits: after any wake-up, spurious or not, the loop
            // looks again at m_Stopping and at the first entry, which may have changed meanwhile.
            m_WorkerWake.wait(lock);
            continue;
        }
        const double due = m_Timeline.begin()->first.first;
        if (!WorkerMayRun(due))
        {
            if (m_Settings.Clock == eAdSdkClock::Host)
                m_WorkerWake.wait(lock);
            else
                m_WorkerWake.wait_until(
                    lock, m_Started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(due)));
            continue;
        }
        RunFirst(lock);
        // Lets AdvanceTo and SetListener check their conditions again after each entry.
        m_WorkerIdle.notify_all();
    }
}

// Needs the lock held and a timeline that is not empty; the lock is held again on return.
void SimulatedAdSdk::RunFirst(std::unique_lock<std::mutex>& io_Lock)
{
    const double due = m_Timeline.begin()->first.first;
    // Taken out before it runs, because a callback runs unlocked and may insert entries, so the
    // first one afterwards need not be this one.
    TimelineEntry entry = std::move(m_Timeline.begin()->second);
    m_Timeline.erase(m_Timeline.begin());
    m_WorkerBusy = true;
    if (m_Settings.Clock == eAdSdkClock::Host)
        m_HostNow = due;
    // A step runs under the lock, so it may call only the methods that expect the lock to be held;
    // a public one would lock the mutex a second time and hang.
    if (entry.RunStep)
        entry.RunStep(due);
    else
        RunEntry(io_Lock, entry);
    m_WorkerBusy = false;
}

// Looks at the front afresh each round, so follow-ups are caught too: the initialisation step at
// 0.5 schedules its callback for 0.5, and both run in one call.
void SimulatedAdSdk::DeliverDue(std::unique_lock<std::mutex>& io_Lock, double i_Until)
{
    while (!m_Stopping && !m_Timeline.empty() && m_Timeline.begin()->first.first <= i_Until)
        RunFirst(io_Lock);
}

void SimulatedAdSdk::RunEntry(std::unique_lock<std::mutex>& io_Lock, TimelineEntry& io_Entry)
{
    IAdSdkListener* listener = m_Listener;
    // With no listener the callback is dropped, not kept for a later one.
    if (listener == nullptr)
        return;
    // Set before the lock is released, so SetListener on another thread can see that a delivery is
    // under way.
    m_Delivering = true;
    // Released so that the listener may call back into the network, to load the next ad for
    // instance, without deadlock.
    io_Lock.unlock();
    io_Entry.Deliver(*listener);
    io_Lock.lock();
    m_Delivering = false;
}

void SimulatedAdSdk::SetListener(IAdSdkListener* i_Listener)
{
    std::unique_lock lock(m_Mutex);
    // Stored before the wait, so any delivery that starts meanwhile already goes to the new
    // listener.
    m_Listener = i_Listener;
    // A callback that swaps the listener is itself the one running: waiting for it would never end.
    if (!InCallback())
        m_WorkerIdle.wait(lock, [this] { return !m_Delivering; });
}

// Rates at or beyond 0 and 1 are settled without a random number. Moving a rate off such an end
// therefore shifts the later draws of the same seed.
bool SimulatedAdSdk::Chance(double i_Rate)
{
    if (i_Rate <= 0.0)
        return false;
    if (i_Rate >= 1.0)
        return true;
    return m_Random.Value() < static_cast<float>(i_Rate);
}

// An empty or reversed range gives i_Min and spends no random number. For 0.2 to 0.6, a random
// value of 0.5 gives 0.4.
double SimulatedAdSdk::Draw(double i_Min, double i_Max)
{
    if (i_Max <= i_Min)
        return i_Min;
    return i_Min + (i_Max - i_Min) * static_cast<double>(m_Random.Value());
}

void SimulatedAdSdk::Insert(double i_Due, TimelineEntry i_Entry)
{
    // The sequence number keeps entries with the same due time in the order they were scheduled;
    // the ordering of callbacks relies on it.
    m_Timeline.emplace(TimelineKey{i_Due, m_NextSequence++}, std::move(i_Entry));
    // The real-time worker sleeps until its first entry, which may now be an earlier one; the host
    // clock's worker waits for the next advance whatever comes in.
    if (m_Settings.Clock == eAdSdkClock::RealTime)
        m_WorkerWake.notify_one();
}

// Steps are never late or doubled: the profile's disorder affects what the listener hears, not the
// network's own state.
void SimulatedAdSdk::ScheduleStep(double i_Due, Step i_Step)
{
    Insert(i_Due, TimelineEntry{std::move(i_Step), {}});
}

// A late callback can arrive after ones scheduled later, such as a displayed callback after the
// hidden one. A duplicate shares the delay of its twin and has the sequence number just before it,
// so the two arrive one after the other.
void SimulatedAdSdk::ScheduleCallback(double i_Due, Callback i_Callback)
{
    const AdNetworkProfile& profile = m_Settings.Profile;
    double due = i_Due;
    if (Chance(profile.LateRate))
        due += Draw(profile.LateSecondsMin, profile.LateSecondsMax);
    if (Chance(profile.DuplicateRate))
        Insert(due, TimelineEntry{{}, i_Callback});
    Insert(due, TimelineEntry{{}, std::move(i_Callback)});
}

void SimulatedAdSdk::SetSdkKey(const std::string& i_Key)
{
    std::lock_guard lock(m_Mutex);
    m_SdkKey = i_Key;
}

void SimulatedAdSdk::InitializeSdk()
{
    std::lock_guard lock(m_Mutex);
    // Repeated requests are ignored, so initialisation runs once.
    if (m_InitRequested)
        return;
    m_InitRequested = true;
    ScheduleStep(NowLocked() + m_Settings.Profile.InitSeconds,
                 [this](double i_Now)
                 {
                     // The state changes in the step, so IsInitialized turns true on time even
                     // when the callback is late or has no listener.
                     m_Initialized = true;
                     const AdSdkConfiguration configuration{m_Settings.ConsentDialogState};
                     ScheduleCallback(i_Now, [configuration](IAdSdkListener& i_Listener)
                                      { i_Listener.OnSdkInitialized(configuration); });
                 });
}

bool SimulatedAdSdk::IsInitialized() const
{
    std::lock_guard lock(m_Mutex);
    return m_Initialized;
}

void SimulatedAdSdk::SetHasUserConsent(bool i_HasConsent)
{
    std::lock_guard lock(m_Mutex);
    m_HasUserConsent = i_HasConsent;
}

void SimulatedAdSdk::ShowMediationDebugger()
{
    std::lock_guard lock(m_Mutex);
    const auto ready = [](const Slots& i_Slots)
    {
        return std::count_if(i_Slots.begin(), i_Slots.end(),
                             [](const auto& i_Slot) { return i_Slot.second == eSlotState::Ready; });
    };
    const auto showing = std::count_if(m_Banners.begin(), m_Banners.end(),
                                       [](const auto& i_Banner) { return i_Banner.second; });
    // Tells only whether a key is set, so the key itself stays out of the log.
    spdlog::info("{} ad network, profile '{}': {}, sdk key {}, user consent {}, interstitials ready {}, "
                 "rewarded ads ready {}, banners {} created {} showing, {} shows requested",
                 k_NetworkName, m_Settings.Profile.Name, m_Initialized ? "initialised" : "not initialised",
                 m_SdkKey.empty() ? "not set" : "set", m_HasUserConsent ? "given" : "not given",
                 ready(m_Interstitials), ready(m_Rewarded), m_Banners.size(), showing, m_ShowCount);
}

void SimulatedAdSdk::CreateBanner(const std::string& i_AdUnitId, eBannerPosition)
{
    std::lock_guard lock(m_Mutex);
    // A new banner starts hidden, also in place of an old one of the same unit.
    m_Banners[i_AdUnitId] = false;
    const AdNetworkProfile& profile = m_Settings.Profile;
    // A banner that loads reports nothing, as the listener has no callback for it.
    if (!Chance(profile.BannerFailureRate))
        return;
    const double due = NowLocked() + Draw(profile.LoadSecondsMin, profile.LoadSecondsMax);
    const int code = profile.LoadErrorCode;
    ScheduleCallback(due, [i_AdUnitId, code](IAdSdkListener& i_Listener)
                     { i_Listener.OnBannerLoadFailed(i_AdUnitId, code); });
}

void SimulatedAdSdk::DestroyBanner(const std::string& i_AdUnitId)
{
    std::lock_guard lock(m_Mutex);
    m_Banners.erase(i_AdUnitId);
}

void SimulatedAdSdk::ShowBanner(const std::string& i_AdUnitId)
{
    std::lock_guard lock(m_Mutex);
    // An unknown unit is ignored; find, unlike indexing, does not create a banner for it.
    if (const auto found = m_Banners.find(i_AdUnitId); found != m_Banners.end())
        found->second = true;
}

void SimulatedAdSdk::HideBanner(const std::string& i_AdUnitId)
{
    std::lock_guard lock(m_Mutex);
    if (const auto found = m_Banners.find(i_AdUnitId); found != m_Banners.end())
        found->second = false;
}

// A simulated banner has no creative to frame or placement to report to.
void SimulatedAdSdk::SetBannerBackgroundColor(const std::string&, Color) {}

void SimulatedAdSdk::SetBannerPlacement(const std::string&, const std::string&) {}

bool SimulatedAdSdk::IsBannerShowing() const
{
    std::lock_guard lock(m_Mutex);
    return std::any_of(m_Banners.begin(), m_Banners.end(),
                       [](const auto& i_Banner) { return i_Banner.second; });
}

bool SimulatedAdSdk::IsReady(const Slots& i_Slots, const std::string& i_AdUnitId)
{
    const auto found = i_Slots.find(i_AdUnitId);
    return found != i_Slots.end() && found->second == eSlotState::Ready;
}

// Runs under the lock. The outcome is drawn now, but the slot changes only when the step comes
// due: a load at 10.0 that draws 0.4 s becomes ready or empty at 10.4.
void SimulatedAdSdk::LoadLocked(Slots& io_Slots, eFullScreenAdKind i_Kind, const std::string& i_AdUnitId)
{
    const double now = NowLocked();
    const bool interstitial = i_Kind == eFullScreenAdKind::Interstitial;
    // Builds the failure callback for a given code. It captures by value because it runs after
    // this call has returned.
    const auto failed = [interstitial, i_AdUnitId](int i_Code)
    {
        return [interstitial, i_AdUnitId, i_Code](IAdSdkListener& i_Listener)
        {
            if (interstitial)
                i_Listener.OnInterstitialLoadFailed(i_AdUnitId, i_Code);
            else
                i_Listener.OnRewardedAdLoadFailed(i_AdUnitId, i_Code);
        };
    };
    // Before initialisation no slot is touched, so the same unit can be loaded later. The failure
    // still goes through the timeline and does not reach the listener from inside this call.
    if (!m_Initialized)
    {
        ScheduleCallback(now, failed(k_NotInitializedError));
        return;
    }
    eSlotState& state = io_Slots[i_AdUnitId];
    // A unit already loading or ready is left alone, and this second request gets no callback of
    // its own.
    if (state != eSlotState::Empty)
        return;
    state = eSlotState::Loading;
    const AdNetworkProfile& profile = m_Settings.Profile;
    const double due = now + Draw(profile.LoadSecondsMin, profile.LoadSecondsMax);
    const bool filled = Chance(profile.FillRate);
    const int code = profile.LoadErrorCode;
    // The slots are captured by reference: they are a member map, and the destructor clears the
    // timeline before the members go.
    ScheduleStep(due,
                 [this, &io_Slots, interstitial, i_AdUnitId, filled, failed, code](double i_Now)
                 {
                     // Set before the loaded callback is scheduled, so a listener that reacts by
                     // asking for readiness finds the ad there.
                     io_Slots[i_AdUnitId] = filled ? eSlotState::Ready : eSlotState::Empty;
                     if (!filled)
                     {
                         ScheduleCallback(i_Now, failed(code));
                         return;
                     }
                     const AdInfo info{i_AdUnitId, std::string(), k_NetworkName, 0};
                     ScheduleCallback(i_Now,
                                      [interstitial, info](IAdSdkListener& i_Listener)
                                      {
                                          if (interstitial)
                                              i_Listener.OnInterstitialLoaded(info);
                                          else
                                              i_Listener.OnRewardedAdLoaded(info);
                                      });
                 });
}

void SimulatedAdSdk::DisplayFailedLocked(eFullScreenAdKind i_Kind, const AdInfo& i_Info, int i_ErrorCode,
                                         double i_Now)
{
    ScheduleCallback(i_Now,
                     [i_Kind, i_Info, i_ErrorCode](IAdSdkListener& i_Listener)
                     {
                         if (i_Kind == eFullScreenAdKind::Interstitial)
                             i_Listener.OnInterstitialDisplayFailed(i_Info, i_ErrorCode);
                         else
                             i_Listener.OnRewardedAdDisplayFailed(i_Info, i_ErrorCode);
                     });
}

// Runs under the lock. Each refusal is reported as a display failure through the timeline, so the
// caller learns of it from the listener and not from the call.
void SimulatedAdSdk::ShowLocked(Slots& io_Slots, eFullScreenAdKind i_Kind, const std::string& i_AdUnitId,
                                const std::string& i_Placement)
{
    const double now = NowLocked();
    // Refused requests use up a number too, so no two requests share a ShowId.
    const AdInfo info{i_AdUnitId, i_Placement, k_NetworkName, ++m_ShowCount};
    // The ad on screen stays, and so does the one asked for: it can still be shown afterwards.
    if (m_Covering)
    {
        DisplayFailedLocked(i_Kind, info, k_FullScreenAdShowingError, now);
        return;
    }
    if (!IsReady(io_Slots, i_AdUnitId))
    {
        DisplayFailedLocked(i_Kind, info, k_NothingReadyError, now);
        return;
    }
    // The ad is used up before the chance of a display failure is drawn, so after such a failure
    // the unit has to be loaded again.
    io_Slots[i_AdUnitId] = eSlotState::Empty;
    const AdNetworkProfile& profile = m_Settings.Profile;
    if (Chance(profile.DisplayFailureRate))
    {
        DisplayFailedLocked(i_Kind, info, profile.DisplayErrorCode, now);
        return;
    }

    const bool interstitial = i_Kind == eFullScreenAdKind::Interstitial;
    const double playSeconds = interstitial ? profile.InterstitialSeconds : profile.RewardVideoSeconds;
    // Takes effect at once: FullScreenAd reports the ad even before the displayed callback has
    // arrived.
    m_Covering =
        CoveringAd{FullScreenAdState{i_Kind, i_AdUnitId, i_Placement, info.ShowId, 0.0, playSeconds}, now};
    ScheduleCallback(now,
                     [interstitial, info](IAdSdkListener& i_Listener)
                     {
                         if (interstitial)
                             i_Listener.OnInterstitialDisplayed(info);
                         else
                             i_Listener.OnRewardedAdDisplayed(info);
                     });
    // The step names the show it belongs to, since by the time it runs that ad may have been
    // closed and another may be up.
    const uint64_t showId = info.ShowId;
    const auto close = [this, showId](double i_Now) { CloseLocked(showId, i_Now); };
    if (interstitial)
    {
        // Without self-closing the ad stays up until CloseFullScreenAd.
        if (m_Settings.SelfClosing)
            ScheduleStep(now + playSeconds, close);
        return;
    }
    // The viewer who leaves early is only one who can: the close button waits for the reward.
    if (m_Settings.SelfClosing && Chance(profile.EarlyCloseRate))
    {
        // Somewhere in the middle half of the video, 1.25 s to 3.75 s for a 5 s one. Returning
        // here leaves the reward unscheduled.
        ScheduleStep(now + playSeconds * Draw(0.25, 0.75), close);
        return;
    }
    // Scheduled ahead of the close step for the same moment, so the reward comes before the hidden
    // callback unless it is held back as late. The close button cannot beat it either, as it works
    // only from that moment on.
    ScheduleCallback(now + playSeconds,
                     [info](IAdSdkListener& i_Listener) { i_Listener.OnRewardedAdReceivedReward(info); });
    if (m_Settings.SelfClosing)
        ScheduleStep(now + playSeconds, close);
}

void SimulatedAdSdk::CloseLocked(uint64_t i_ShowId, double i_Now)
{
    // Does nothing when the ad is already gone or a different show is on screen.
    if (!m_Covering || m_Covering->State.ShowId != i_ShowId)
        return;
    const FullScreenAdState& state = m_Covering->State;
    // Copied out first, because the reset below destroys what state refers to.
    const AdInfo info{state.AdUnitId, state.Placement, k_NetworkName, state.ShowId};
    const bool interstitial = state.Kind == eFullScreenAdKind::Interstitial;
    // Cleared before the hidden callback is scheduled, so a listener may show the next ad from
    // inside it.
    m_Covering.reset();
    ScheduleCallback(i_Now,
                     [interstitial, info](IAdSdkListener& i_Listener)
                     {
                         if (interstitial)
                             i_Listener.OnInterstitialHidden(info);
                         else
                             i_Listener.OnRewardedAdHidden(info);
                     });
}

void SimulatedAdSdk::LoadInterstitial(const std::string& i_AdUnitId)
{
    std::lock_guard lock(m_Mutex);
    // Interstitials and rewarded ads keep separate slots, so one unit id used for both would be
    // loaded and shown independently.
    LoadLocked(m_Interstitials, eFullScreenAdKind::Interstitial, i_AdUnitId);
}

bool SimulatedAdSdk::IsInterstitialReady(const std::string& i_AdUnitId) const
{
    std::lock_guard lock(m_Mutex);
    return IsReady(m_Interstitials, i_AdUnitId);
}

void SimulatedAdSdk::ShowInterstitial(const std::string& i_AdUnitId, const std::string& i_Placement)
{
    std::lock_guard lock(m_Mutex);
    ShowLocked(m_Interstitials, eFullScreenAdKind::Interstitial, i_AdUnitId, i_Placement);
}

void SimulatedAdSdk::LoadRewardedAd(const std::string& i_AdUnitId)
{
    std::lock_guard lock(m_Mutex);
    LoadLocked(m_Rewarded, eFullScreenAdKind::RewardVideo, i_AdUnitId);
}

bool SimulatedAdSdk::IsRewardedAdReady(const std::string& i_AdUnitId) const
{
    std::lock_guard lock(m_Mutex);
    return IsReady(m_Rewarded, i_AdUnitId);
}

void SimulatedAdSdk::ShowRewardedAd(const std::string& i_AdUnitId, const std::string& i_Placement)
{
    std::lock_guard lock(m_Mutex);
    ShowLocked(m_Rewarded, eFullScreenAdKind::RewardVideo, i_AdUnitId, i_Placement);
}

std::optional<FullScreenAdState> SimulatedAdSdk::FullScreenAd() const
{
    std::lock_guard lock(m_Mutex);
    if (!m_Covering)
        return std::nullopt;
    FullScreenAdState state = m_Covering->State;
    // The stored state keeps zero here; the time shown is worked out on the returned copy at each
    // query.
    state.SecondsShown = std::max(0.0, NowLocked() - m_Covering->ShownAt);
    return state;
}

void SimulatedAdSdk::CloseFullScreenAd()
{
    std::lock_guard lock(m_Mutex);
    if (!m_Covering)
        return;
    const double now = NowLocked();
    // Closable from the exact moment on: a 3 s interstitial shown at 10 ignores the button at 12.9
    // and closes at 13.
    if (now - m_Covering->ShownAt < m_Covering->State.SecondsUntilClosable)
        return;
    CloseLocked(m_Covering->State.ShowId, now);
}
} // namespace Engine
