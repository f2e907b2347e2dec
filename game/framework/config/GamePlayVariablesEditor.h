/*
 * Stores the arena game's tunables and checks them while they are visited. Plain settings are
 * public fields that callers read directly, while values with chance in them go through methods
 * that draw from a range, an array or a probability. Visit lists each field with its key, whether
 * it is required, and the bounds it must meet, and the drawing methods count on those checks
 * having passed. Loading therefore has to come before the first draw. Drawing methods are const
 * and change only the generator, which is the global one unless the caller passes another.
 */
#pragma once

#include "engine/core/KeyframeCurve.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/MinMaxRange.h"
#include "game/framework/config/RangeCurve.h"

#include <vector>

namespace KestruneSDKSlim
{
class GamePlayVariablesEditorBase
{
public:
    // There are no base keys yet, so the visitor goes unnamed. The derived Visit still calls this,
    // so a key added here would be picked up.
    template <typename V> void Visit(V&) {}
};

// The arena game's tunables. Every derived value makes a fresh draw per call.
class GamePlayVariablesEditor : public GamePlayVariablesEditorBase
{
public:
    // Animation-controller variant numbers.
    struct AnimationsData
    {
        std::vector<int> PoseAnimationClips;
        std::vector<int> StandAnimationClips;
        std::vector<int> RunAnimationClips;
        std::vector<int> DanceAnimationClips;
        std::vector<int> FinishLevelAnimationClips;
        std::vector<int> ActiveKickAnimationClips;
        // A single fixed number and not an array, so no picker goes with it.
        int PlayerRunAnimationClip = 0;

        // Each picker gives every array entry one index, so a clip number listed twice is drawn
        // from two places. Passing a separate generator keeps the draw out of the global sequence.
        int RandomPoseClip(Engine::Random& i_Random = Engine::Random::Global()) const;
        int RandomStandClip(Engine::Random& i_Random = Engine::Random::Global()) const;
        int RandomRunClip(Engine::Random& i_Random = Engine::Random::Global()) const;
        int RandomDanceClip(Engine::Random& i_Random = Engine::Random::Global()) const;
        int RandomFinishLevelClip(Engine::Random& i_Random = Engine::Random::Global()) const;
        int ActiveKickAnimationClip(Engine::Random& i_Random = Engine::Random::Global()) const;

        template <typename V> void Visit(V& i_V)
        {
            // The game reads the first four; the others are kept for the file's layout.
            i_V.Required("PoseAnimationClips", PoseAnimationClips, CheckNotEmpty{});
            // The not-empty check is what lets the picker index the array without a fallback.
            i_V.Required("StandAnimationClips", StandAnimationClips, CheckNotEmpty{});
            i_V.Required("RunAnimationClips", RunAnimationClips, CheckNotEmpty{});
            i_V.Required("DanceAnimationClips", DanceAnimationClips, CheckNotEmpty{});
            // No check here, so an empty array loads. RandomFinishLevelClip() would then stop at
            // its own check when called.
            i_V.Required("FinishLevelAnimationClips", FinishLevelAnimationClips);
            i_V.Required("ActiveKickAnimationClips", ActiveKickAnimationClips);
            i_V.Required("PlayerRunAnimationClip", PlayerRunAnimationClip);
        }
    };

    // Zeros and Unset easings from here on are placeholders for required keys and mean nothing
    // until the file is loaded. Fields with a real starting value, such as StandRadius, belong to
    // optional keys.
    float TotalSeconds = 0.0f;
    int DarkThemePeriod = 0;
    std::vector<int> BrightThemes;
    std::vector<int> DarkThemes;
    MinMaxRange GreenLightDuration;
    MinMaxRange RedLightDuration;
    float StartFillingPercent = 0.0f;
    Engine::eEase FillEase = Engine::eEase::Unset;
    float BetweenRoundsDuration = 0.0f;
    float ShowImagesDuration = 0.0f;
    float ShowTargetDuration = 0.0f;
    float PlatformFallingDuration = 0.0f;
    // Despite the name this is checked as a fraction, so the curve has to be authored in fractions
    // and not in whole cells.
    RangeCurve TargetCellsNumber;
    float MoveThreshold = 0.0f;
    MinMaxRange MoveSpeed;
    Engine::eEase AccelerationEase = Engine::eEase::Unset;
    float AccelerationDuration = 0.0f;
    MinMaxRange StopDuration;
    Engine::eEase StopEase = Engine::eEase::Unset;
    float RotationSpeed = 0.0f;
    float StandRadius = 0.1f;
    float FallTriggeActivationDuration = 0.3f;
    MinMaxRange BotRotationSpeedLerp;
    MinMaxRange BotMoveSpeed;
    RangeCurve SelectCorrectCellProb;
    MinMaxRange UpdateWrongCellPeriod;
    float GoOutProb = 0.0f;
    Engine::KeyframeCurve DifferentSkinsProbablitity;
    Engine::KeyframeCurve DifferentSkinsProbablitityQuellan;
    float ShootDelay = 0.0f;
    float PlayerShootDelay = 0.0f;
    float RedLightStartDelay = 0.0f;
    float BotProbabilityToFail = 0.2f;
    MinMaxRange BotRunDuration;
    MinMaxRange BotStandDuration;
    // The force and its upward counterpart have separate ranges and are drawn by separate calls. A
    // caller that needs the same force twice has to keep the result.
    MinMaxRange BotKillForceRange;
    MinMaxRange BotKillForceUpRange;
    float ShowIncomfortableEmojiProbability = 0.0f;
    float GagProbablitity = 0.0f;
    MinMaxRange GagDuration;
    MinMaxRange KickForceRange;
    MinMaxRange KickForceUpRange;
    float MuscleWeightOnKick = 0.0f;
    float KickGetUpDuration = 0.0f;
    float MuscleRecoverSpeed = 0.0f;
    float WaitAfterRecover = 0.0f;
    float ActiveKickDelay = 0.0f;
    MinMaxRange ActiveKickForce;
    MinMaxRange LightningInDuration;
    MinMaxRange LightningOutDuration;
    MinMaxRange LightningPeriod;
    Engine::eEase LightningInProgressionEase = Engine::eEase::Unset;
    Engine::eEase LightningOutProgressionEase = Engine::eEase::Unset;
    float LightningNoiseScaleNormal = 0.0f;
    MinMaxRange LightningNoiseHeightNormal;
    float LightningNoiseScale = 0.0f;
    MinMaxRange LightningNoiseHeight;
    // Bounds of the raw draw, before truncation and rounding. CashPerKill() can therefore return
    // less than the lower bound: a draw of 250 with DigitNumber 2 gives 200.
    MinMaxRange CashPerKillRange;
    // The number of trailing decimal digits set to zero in the cash for a kill. It is an exponent
    // and not the step itself: 2 means steps of 100.
    int DigitNumber = 0;
    AnimationsData Animations;

    // The draws are fresh on every call, so these cannot be used to read back a value that was
    // applied earlier.
    float KillForce(Engine::Random& i_Random = Engine::Random::Global()) const;
    float KillForceUp(Engine::Random& i_Random = Engine::Random::Global()) const;
    float KickForce(Engine::Random& i_Random = Engine::Random::Global()) const;
    float KickForceUp(Engine::Random& i_Random = Engine::Random::Global()) const;
    // Takes one number from the generator when emojis are on and none when they are off.
    bool UseEmojis(Engine::Random& i_Random = Engine::Random::Global()) const;
    // A draw from CashPerKillRange, truncated, rounded down to a multiple of 10^DigitNumber.
    int CashPerKill(Engine::Random& i_Random = Engine::Random::Global()) const;

    // The quoted keys are the file format, odd spellings included. Renaming a member is harmless
    // to files, but changing its key means changing every file that uses it. A new field needs a
    // line here or it keeps its initial value.
    template <typename V> void Visit(V& i_V)
    {
        GamePlayVariablesEditorBase::Visit(i_V);
        // Every duration and delay is waited for and every count is looped on: each has bounds the
        // game can play.
        i_V.Required("TotalSeconds", TotalSeconds, CheckNumberBetween{0.0f, 3600.0f});
        i_V.Required("DarkThemePeriod", DarkThemePeriod);
        i_V.Required("BrightThemes", BrightThemes);
        i_V.Required("DarkThemes", DarkThemes);
        // Both light durations and LightningPeriod use the period check, while the other durations
        // use k_CheckSeconds. Keep the period check on values that repeat.
        i_V.Required("GreenLightDuration", GreenLightDuration, k_CheckPeriodSeconds);
        i_V.Required("RedLightDuration", RedLightDuration, k_CheckPeriodSeconds);
        // A fraction despite the name: half full is written 0.5 and not 50.
        i_V.Required("StartFillingPercent", StartFillingPercent, k_CheckFraction);
        i_V.Required("FillEase", FillEase);
        i_V.Required("BetweenRoundsDuration", BetweenRoundsDuration, k_CheckSeconds);
        i_V.Required("ShowImagesDuration", ShowImagesDuration, k_CheckSeconds);
        i_V.Required("ShowTargetDuration", ShowTargetDuration, k_CheckSeconds);
        i_V.Required("PlatformFallingDuration", PlatformFallingDuration, k_CheckSeconds);
        i_V.Required("TargetCellsNumber", TargetCellsNumber, k_CheckFraction);
        // Fields passed without a check, like this one, are taken as authored, so code that reads
        // them cannot assume a range.
        i_V.Required("MoveThreshold", MoveThreshold);
        i_V.Required("MoveSpeed", MoveSpeed);
        i_V.Required("AccelerationEase", AccelerationEase);
        i_V.Required("AccelerationDuration", AccelerationDuration, k_CheckSeconds);
        i_V.Required("StopDuration", StopDuration, k_CheckSeconds);
        i_V.Required("StopEase", StopEase);
        i_V.Required("RotationSpeed", RotationSpeed);
        // When the key is absent the field keeps its initial value, here 0.1.
        i_V.Optional("StandRadius", StandRadius);
        i_V.Optional("FallTriggeActivationDuration", FallTriggeActivationDuration, k_CheckSeconds);
        i_V.Required("BotRotationSpeedLerp", BotRotationSpeedLerp);
        i_V.Required("BotMoveSpeed", BotMoveSpeed);
        i_V.Required("SelectCorrectCellProb", SelectCorrectCellProb);
        i_V.Required("UpdateWrongCellPeriod", UpdateWrongCellPeriod, k_CheckSeconds);
        i_V.Required("GoOutProb", GoOutProb);
        i_V.Required("DifferentSkinsProbablitity", DifferentSkinsProbablitity);
        i_V.Required("DifferentSkinsProbablitityQuellan", DifferentSkinsProbablitityQuellan);
        i_V.Required("ShootDelay", ShootDelay, k_CheckSeconds);
        i_V.Required("PlayerShootDelay", PlayerShootDelay, k_CheckSeconds);
        i_V.Required("RedLightStartDelay", RedLightStartDelay, k_CheckSeconds);
        i_V.Optional("BotProbabilityToFail", BotProbabilityToFail);
        i_V.Required("BotRunDuration", BotRunDuration, k_CheckSeconds);
        i_V.Required("BotStandDuration", BotStandDuration, k_CheckSeconds);
        i_V.Required("BotKillForceRange", BotKillForceRange);
        i_V.Required("BotKillForceUpRange", BotKillForceUpRange);
        // These two keys fill private fields, which outside code can see only through UseEmojis().
        i_V.Optional("m_UseEmojis", m_UseEmojis);
        i_V.Optional("m_EmojiProb", m_EmojiProb);
        i_V.Required("ShowIncomfortableEmojiProbability", ShowIncomfortableEmojiProbability);
        i_V.Required("GagProbablitity", GagProbablitity);
        i_V.Required("GagDuration", GagDuration, k_CheckSeconds);
        i_V.Required("KickForceRange", KickForceRange);
        i_V.Required("KickForceUpRange", KickForceUpRange);
        i_V.Required("MuscleWeightOnKick", MuscleWeightOnKick);
        i_V.Required("KickGetUpDuration", KickGetUpDuration, k_CheckSeconds);
        i_V.Required("MuscleRecoverSpeed", MuscleRecoverSpeed, k_CheckSeconds);
        i_V.Required("WaitAfterRecover", WaitAfterRecover, k_CheckSeconds);
        i_V.Required("ActiveKickDelay", ActiveKickDelay, k_CheckSeconds);
        i_V.Required("ActiveKickForce", ActiveKickForce);
        i_V.Required("LightningInDuration", LightningInDuration, k_CheckSeconds);
        i_V.Required("LightningOutDuration", LightningOutDuration, k_CheckSeconds);
        i_V.Required("LightningPeriod", LightningPeriod, k_CheckPeriodSeconds);
        i_V.Required("LightningInProgressionEase", LightningInProgressionEase);
        i_V.Required("LightningOutProgressionEase", LightningOutProgressionEase);
        i_V.Required("LightningNoiseScaleNormal", LightningNoiseScaleNormal);
        i_V.Required("LightningNoiseHeightNormal", LightningNoiseHeightNormal);
        i_V.Required("LightningNoiseScale", LightningNoiseScale);
        i_V.Required("LightningNoiseHeight", LightningNoiseHeight);
        // Coins per kill: a whole crowd's worth stays far inside the stored int counters.
        i_V.Required("CashPerKillRange", CashPerKillRange, CheckNumberBetween{0.0f, 1000.0f});
        // Rejects a bad exponent at loading, ahead of the assertion in CashPerKill(), which builds
        // the step by repeated multiplication.
        i_V.Required("DigitNumber", DigitNumber, CheckPowerOfTenExponent{});
        // Nested block with its own Visit, so the clip arrays are checked in the same pass.
        i_V.Required("Animations", Animations);
    }

private:
    // Private so that callers cannot test the switch and forget the probability.
    bool m_UseEmojis = true;
    // The chance is compared with a strict less-than: at 0.5 a draw of 0.49 shows an emoji and a
    // draw of exactly 0.5 does not.
    float m_EmojiProb = 0.5f;
};
} // namespace KestruneSDKSlim
