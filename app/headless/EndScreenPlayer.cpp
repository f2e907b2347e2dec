/*
 * Each frame this answers the level-end screen that is open, by drawing one plan for it and
 * carrying that plan out over later frames with pointer taps. Update finds the screen and hands
 * over to the matching Answer method, which draws m_Plan if none is set, waits for the needle or a
 * video where needed, taps, and reports. m_Done then keeps the screen from being answered again.
 * Game events cover what a tap cannot show: the level resuming after a revive, the count-down
 * running out, and the reset that clears the state for the next level.
 */
#include "app/headless/EndScreenPlayer.h"

#include "app/headless/ScreenPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/rateus/RateUsPopUp.h"
#include "game/ui/screens/levelend/Button_ClaimMoney_RV_1.h"
#include "game/ui/screens/levelend/Screen_LevelCompleted.h"
#include "game/ui/screens/levelend/Screen_LevelFailed.h"
#include "game/ui/screens/levelend/Screen_LevelFailedwithRevive.h"

#include <algorithm>

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
constexpr const char* k_Completed = "Screen_LevelCompleted";
constexpr const char* k_Revive = "Screen_LevelFailedwithRevive";
constexpr const char* k_Failed = "Screen_LevelFailed";
// How often each answer is chosen.
constexpr float k_ClaimShare = 0.6f;
constexpr float k_GetSkinShare = 0.6f;
constexpr float k_ReviveShare = 0.4f;
constexpr float k_GiveUpShare = 0.3f;
// Degrees kept from a segment's edges, so the needle is still inside it when the tap lands a
// frame or two later.
constexpr float k_NeedleMargin = 6.0f;
// Frames of waiting for the needle after which any segment will do.
constexpr int k_MaxNeedleWait = 600;
// Frames after a tap before a video that is not showing counts as over.
constexpr uint64_t k_VideoSettleFrames = 3;

// The needle stands well inside the segment of i_Multiplier.
bool NeedleShows(const Button_ClaimMoney_RV_1& i_Claim, int i_Multiplier)
{
    const float angle = i_Claim.ArrowAngle();
    const int segment = i_Claim.SegmentOf(angle);
    // A negative segment means the needle is on none. Segments count up from zero, so segment 1
    // pays k_StartMultiplier + 1.
    if (segment < 0 || segment + Button_ClaimMoney_RV_1::k_StartMultiplier != i_Multiplier)
        return false;
    // The angles run downwards: entry i is the upper edge of segment i and entry i + 1 its lower
    // edge.
    const float upper = i_Claim.m_MultiplierAngles[static_cast<size_t>(segment)];
    const float lower = i_Claim.m_MultiplierAngles[static_cast<size_t>(segment) + 1];
    // Narrow segments get a smaller margin, so a window of about two degrees stays open. A segment
    // 40 degrees wide keeps the full 6 and leaves 28; one 10 degrees wide gets min(6, 4) = 4 and
    // leaves 2.
    const float margin = std::min(k_NeedleMargin, (upper - lower) * 0.5f - 1.0f);
    return angle >= lower + margin && angle <= upper - margin;
}
} // namespace

void EndScreenPlayer::Awake()
{
    // The pilot must sit on the same object. Without one, Update does nothing.
    m_Pilot = GetGameObject().GetComponent<ScreenPilot>();
}

void EndScreenPlayer::OnEnable()
{
    // A level that ends on the same screen as the last one looks no different to Update, so this
    // reset is what lets it be answered anew.
    m_ResetToken = GameManagerBase::OnGameReset().Subscribe([this] { Forget(); });
    m_ContinueToken = GameManagerBase::OnLevelContinue().Subscribe(
        [this]
        {
            // The revive is reported here, not at the tap, because only the level going on shows
            // that the video paid. It has to come before Forget, which clears the plan.
            if (m_Plan == ePlan::Revive)
                Report("revive");
            Forget();
        });
    m_FailedToken = GameManagerBase::OnLevelFailedNoContinue().Subscribe(
        [this]
        {
            // Giving up was already reported at its tap, so only a planned timeout is reported
            // here.
            if (m_Plan == ePlan::Timeout && !m_Done)
            {
                Report("timeout");
                m_Done = true;
            }
        });
}

void EndScreenPlayer::OnDisable()
{
    // The handlers capture this, so they are taken off whenever the component is switched off.
    GameManagerBase::OnGameReset().Unsubscribe(m_ResetToken);
    GameManagerBase::OnLevelContinue().Unsubscribe(m_ContinueToken);
    GameManagerBase::OnLevelFailedNoContinue().Unsubscribe(m_FailedToken);
}

// m_TargetMultiplier and m_VideoTapFrame can stay as they are: each is written again before it is
// next read.
void EndScreenPlayer::Forget()
{
    m_Screen = nullptr;
    m_Plan = ePlan::None;
    m_Video = nullptr;
    m_Done = false;
    m_NeedleWait = 0;
}

void EndScreenPlayer::Report(const std::string& i_Answer)
{
    if (OnAnswer)
        OnAnswer(i_Answer);
}

bool EndScreenPlayer::Tap(const char* i_Screen, const char* i_Button)
{
    return m_Pilot && m_Pilot->Tap(i_Screen, i_Button);
}

void EndScreenPlayer::WaitForVideo(ExtendedButton_RV& i_Button, ePlan i_Plan)
{
    // When the tap does not start, nothing is stored, so the caller tries again on a later frame.
    if (!m_Pilot || !m_Pilot->Tap(i_Button))
        return;
    m_Plan = i_Plan;
    m_Video = &i_Button;
    m_VideoTapFrame = Engine::Time::FrameCount();
}

void EndScreenPlayer::Update()
{
    // A gesture still under way is left to finish, and frames spent on it do not count towards the
    // needle wait.
    if (!m_Pilot || m_Pilot->IsBusy())
        return;
    // The rate-us popup can come up over a level's end; a player puts it off first.
    const Engine::SceneManager* scenes = Engine::SceneManager::Main();
    if (RateUsPopUp* rateUs = scenes ? scenes->FindObjectOfType<RateUsPopUp>() : nullptr;
        rateUs && rateUs->IsShown())
    {
        if (rateUs->ButtonLater && ScreenPilot::IsTappable(*rateUs->ButtonLater))
            m_Pilot->Tap(*rateUs->ButtonLater);
        // Returns even when the button cannot be tapped yet, so no end screen is answered while
        // the popup is up.
        return;
    }
    const MenuManagerBase* menus = MenuManagerBase::IsInstanceNull() ? nullptr : MenuManagerBase::Instance();
    if (!menus)
        return;
    const auto isOpen = [menus](const char* i_Name)
    { return menus->IsRegistered(i_Name) && menus->IsScreenOpened(i_Name); };
    // If several screens are open at once, the first in this order wins. The result is one of the
    // three constants or null, which is why comparing it with m_Screen by pointer is enough.
    const char* open = isOpen(k_Revive)      ? k_Revive
                       : isOpen(k_Completed) ? k_Completed
                       : isOpen(k_Failed)    ? k_Failed
                                             : nullptr;
    if (!open)
        return;
    // Each screen gets its own answer.
    if (open != m_Screen)
    {
        // A plan drawn for one screen must not be carried out on another.
        Forget();
        m_Screen = open;
    }
    if (open == k_Revive)
        AnswerRevive();
    else if (open == k_Completed)
        AnswerCompleted();
    else
        AnswerFailed();
}

void EndScreenPlayer::AnswerCompleted()
{
    const Screen_LevelCompleted* screen = MenuManagerBase::Instance()->GetMenuScreen<Screen_LevelCompleted>();
    if (!screen)
        return;
    if (m_Video)
    {
        // The ad may take a moment to show, so a video that is not showing proves nothing at
        // first. Tapped on frame 100, it can count as over from frame 103.
        if (m_Video->IsShowingAd() || Engine::Time::FrameCount() < m_VideoTapFrame + k_VideoSettleFrames)
            return;
        if (!screen->IsAnswered())
        {
            // Closed without its reward: the screen waits for another answer.
            Forget();
            return;
        }
        const Button_ClaimMoney_RV_1* claim = screen->ClaimControl();
        // Names the multiplier the claim holds, not the one aimed for: the two differ when the
        // wait ran out or the needle moved on before the tap landed.
        Report(m_Plan == ePlan::Claim && claim ? "claim-x" + std::to_string(claim->m_MoneyMultiplier)
                                               : "get-skin");
        m_Video = nullptr;
        m_Done = true;
        return;
    }
    if (m_Done || screen->IsAnswered())
        return;
    const ExtendedButton_RV* getSkin = screen->GetSkinButton();
    const bool offered = getSkin && getSkin->GetGameObject().ActiveInHierarchy();
    // A full bar offers the skin once its fill is over.
    if (!offered && screen->CurrentItemToFill() && screen->FillProgression() >= 1.0f)
        return;

    // Drawn once and kept until Forget. Drawing on every frame would let a slow button or needle
    // shift the shares.
    if (m_Plan == ePlan::None)
    {
        // The draw comes before the look at the button, so the random sequence does not depend on
        // whether a video is ready.
        if (offered)
            m_Plan = m_Random.Value() < k_GetSkinShare &&
                             ScreenPilot::FindTappable(k_Completed, Screen_LevelCompleted::k_GetSkinName)
                         ? ePlan::GetSkin
                         : ePlan::LoseSkin;
        else
        {
            // Both draws are made even when the claim is then declined, which keeps the number of
            // draws the same on either path.
            const bool claim = m_Random.Value() < k_ClaimShare;
            m_TargetMultiplier = m_Random.Range(Button_ClaimMoney_RV_1::k_StartMultiplier,
                                                Button_ClaimMoney_RV_1::k_StartMultiplier + 4);
            m_Plan =
                claim && ScreenPilot::FindTappable(k_Completed, Button_ClaimMoney_RV_1::k_VideoButtonName)
                    ? ePlan::Claim
                    : ePlan::NoThanks;
        }
        m_NeedleWait = 0;
    }

    switch (m_Plan)
    {
    case ePlan::Claim:
    {
        auto* video = dynamic_cast<ExtendedButton_RV*>(
            ScreenPilot::FindTappable(k_Completed, Button_ClaimMoney_RV_1::k_VideoButtonName));
        if (!video)
        {
            // The video can stop being available after the plan was made; the next frame then
            // declines instead.
            m_Plan = ePlan::NoThanks;
            return;
        }
        const Button_ClaimMoney_RV_1* claim = screen->ClaimControl();
        // The counter goes up only on frames where the needle is elsewhere. The first 599 such
        // frames return and the 600th taps whatever segment is under the needle.
        if (claim && !NeedleShows(*claim, m_TargetMultiplier) && ++m_NeedleWait < k_MaxNeedleWait)
            return;
        WaitForVideo(*video, ePlan::Claim);
        return;
    }
    case ePlan::GetSkin:
    {
        auto* video = dynamic_cast<ExtendedButton_RV*>(
            ScreenPilot::FindTappable(k_Completed, Screen_LevelCompleted::k_GetSkinName));
        if (!video)
        {
            m_Plan = ePlan::LoseSkin;
            return;
        }
        WaitForVideo(*video, ePlan::GetSkin);
        return;
    }
    case ePlan::NoThanks:
        // A refusal that cannot be tapped yet leaves m_Done false, so the tap is tried again each
        // frame until it starts.
        if (Tap(k_Completed, Screen_LevelCompleted::k_NoThanksName))
        {
            Report("no-thanks");
            m_Done = true;
        }
        return;
    case ePlan::LoseSkin:
        if (Tap(k_Completed, Screen_LevelCompleted::k_LoseSkinName))
        {
            Report("lose-skin");
            m_Done = true;
        }
        return;
    default:
        Forget();
        return;
    }
}

void EndScreenPlayer::AnswerRevive()
{
    if (m_Video)
    {
        // A watched video resumes the level (reported there); otherwise the offer stands.
        if (!m_Video->IsShowingAd() && Engine::Time::FrameCount() >= m_VideoTapFrame + k_VideoSettleFrames)
            Forget();
        return;
    }
    if (m_Done)
        return;
    if (m_Plan == ePlan::None)
    {
        // One draw is split into three ranges: below 0.4 revives, from there to 0.7 gives up, and
        // the rest lets the time run out. A draw of 0.55 gives up.
        const float draw = m_Random.Value();
        m_Plan = draw < k_ReviveShare                   ? ePlan::Revive
                 : draw < k_ReviveShare + k_GiveUpShare ? ePlan::GiveUp
                                                        : ePlan::Timeout;
        // Without a tappable video the revive share goes to giving up, not to the timeout.
        if (m_Plan == ePlan::Revive &&
            !ScreenPilot::FindTappable(k_Revive, Screen_LevelFailedwithRevive::k_ReviveButtonName))
            m_Plan = ePlan::GiveUp;
    }
    switch (m_Plan)
    {
    case ePlan::Revive:
        if (auto* video = dynamic_cast<ExtendedButton_RV*>(
                ScreenPilot::FindTappable(k_Revive, Screen_LevelFailedwithRevive::k_ReviveButtonName)))
            WaitForVideo(*video, ePlan::Revive);
        else
            m_Plan = ePlan::GiveUp;
        return;
    case ePlan::GiveUp:
        if (Tap(k_Revive, Screen_LevelFailedwithRevive::k_NoThanksName))
        {
            Report("give-up");
            m_Done = true;
        }
        return;
    default:
        return; // the count-down runs out
    }
}

void EndScreenPlayer::AnswerFailed()
{
    // The screen may stay open for some frames after the tap; this stops a second restart.
    if (m_Done)
        return;
    if (Tap(k_Failed, Screen_LevelFailed::k_TapToRestartName))
    {
        Report("restart");
        m_Done = true;
    }
}
} // namespace StillStanding
