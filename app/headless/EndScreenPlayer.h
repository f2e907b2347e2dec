#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <functional>
#include <string>

namespace KestruneSDKSlim
{
class ExtendedButton_RV;
}

namespace StillStanding
{
class ScreenPilot;

// Answers the level-end screens of self-playing runs through the pointer, as a player would: on a
// won level it claims the coins with the video (tapping while the needle shows the multiplier it
// picked) or declines once the refusal has faded in; offered the new skin, it takes it with the
// video or loses it; offered a revive, it watches the video, declines, or lets the count-down run
// out; on a lost level it taps to restart. A button that cannot be tapped (no video loaded) is not
// chosen. Its choices come from its own random source, so the game's draws stay as they were.
//
// Each answer that took effect is reported: "claim-x2" .. "claim-x5" (the multiplier paid),
// "no-thanks", "get-skin", "lose-skin", "revive", "give-up", "timeout", "restart". A video that
// ends without its reward reports nothing and the screen is answered again.
class EndScreenPlayer : public Engine::Component
{
public:
    static constexpr uint64_t k_SeedSalt = 0x656e6473637265ull;

    std::function<void(const std::string&)> OnAnswer;

    // Seeds the choices from the run's seed.
    void SetSeed(uint64_t i_RunSeed) { m_Random.SetSeed(i_RunSeed ^ k_SeedSalt); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class ePlan
    {
        None,
        Claim,
        NoThanks,
        GetSkin,
        LoseSkin,
        Revive,
        GiveUp,
        Timeout,
    };

    void AnswerCompleted();
    void AnswerRevive();
    void AnswerFailed();
    // Taps i_Button of i_Screen; true when the tap started.
    bool Tap(const char* i_Screen, const char* i_Button);
    // A video asked for: its answer is reported once the screen shows what came of it.
    void WaitForVideo(KestruneSDKSlim::ExtendedButton_RV& i_Button, ePlan i_Plan);
    void Report(const std::string& i_Answer);
    void Forget();

    ScreenPilot* m_Pilot = nullptr;
    Engine::Random m_Random{k_SeedSalt};
    ePlan m_Plan = ePlan::None;
    int m_TargetMultiplier = 2;
    // Frames spent waiting for the needle; past a limit any segment will do.
    int m_NeedleWait = 0;
    KestruneSDKSlim::ExtendedButton_RV* m_Video = nullptr;
    uint64_t m_VideoTapFrame = 0;
    // The screen the plan answers.
    const char* m_Screen = nullptr;
    bool m_Done = false;
    Engine::EventToken m_ContinueToken, m_FailedToken, m_ResetToken;
};
} // namespace StillStanding
