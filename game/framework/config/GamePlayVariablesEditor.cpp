/*
 * Makes the random draws behind the gameplay settings: animation clips, forces, the emoji chance
 * and the cash for a kill. Each method reads the loaded fields and advances the generator it is
 * given, so the number and order of calls decide what a seeded run produces.
 */
#include "game/framework/config/GamePlayVariablesEditor.h"

#include "engine/core/Assert.h"

namespace KestruneSDKSlim
{
namespace
{
int PickClip(const std::vector<int>& i_Clips, Engine::Random& i_Random)
{
    // The finish-level and active-kick arrays may be loaded empty, so their pickers must be called
    // only once those arrays are filled.
    KS_CHECK(!i_Clips.empty(), "picking from an empty clip array");
    // Relies on Range leaving out its upper bound: with 3 clips the index must be 0, 1 or 2.
    return i_Clips[static_cast<size_t>(i_Random.Range(0, static_cast<int>(i_Clips.size())))];
}
} // namespace

int GamePlayVariablesEditor::AnimationsData::RandomPoseClip(Engine::Random& i_Random) const
{
    return PickClip(PoseAnimationClips, i_Random);
}

int GamePlayVariablesEditor::AnimationsData::RandomStandClip(Engine::Random& i_Random) const
{
    return PickClip(StandAnimationClips, i_Random);
}

int GamePlayVariablesEditor::AnimationsData::RandomRunClip(Engine::Random& i_Random) const
{
    return PickClip(RunAnimationClips, i_Random);
}

int GamePlayVariablesEditor::AnimationsData::RandomDanceClip(Engine::Random& i_Random) const
{
    return PickClip(DanceAnimationClips, i_Random);
}

int GamePlayVariablesEditor::AnimationsData::RandomFinishLevelClip(Engine::Random& i_Random) const
{
    return PickClip(FinishLevelAnimationClips, i_Random);
}

int GamePlayVariablesEditor::AnimationsData::ActiveKickAnimationClip(Engine::Random& i_Random) const
{
    return PickClip(ActiveKickAnimationClips, i_Random);
}

float GamePlayVariablesEditor::KillForce(Engine::Random& i_Random) const
{
    return BotKillForceRange.Draw(i_Random);
}

float GamePlayVariablesEditor::KillForceUp(Engine::Random& i_Random) const
{
    return BotKillForceUpRange.Draw(i_Random);
}

float GamePlayVariablesEditor::KickForce(Engine::Random& i_Random) const
{
    return KickForceRange.Draw(i_Random);
}

float GamePlayVariablesEditor::KickForceUp(Engine::Random& i_Random) const
{
    return KickForceUpRange.Draw(i_Random);
}

bool GamePlayVariablesEditor::UseEmojis(Engine::Random& i_Random) const
{
    // No draw when switched off, so the switch does not shift the shared random sequence.
    if (!m_UseEmojis)
        return false;
    return i_Random.Value() < m_EmojiProb;
}

int GamePlayVariablesEditor::CashPerKill(Engine::Random& i_Random) const
{
    // The largest step, 10^9, still fits a 32-bit int; 10^10 would overflow.
    KS_ASSERT(DigitNumber >= 0 && DigitNumber <= 9, "rounding step outside an int");
    int step = 1;
    for (int i = 0; i < DigitNumber; ++i)
        step *= 10;
    const int cash = static_cast<int>(CashPerKillRange.Draw(i_Random));
    // With DigitNumber 2 the step is 100, so a draw of 357.8 becomes 357, loses 57 and gives 300.
    // DigitNumber 0 keeps the whole 357, and 3 would give 0.
    return cash - cash % step;
}
} // namespace KestruneSDKSlim
