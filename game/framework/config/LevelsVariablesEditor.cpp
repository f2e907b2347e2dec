/*
 * Turns a level number into bot, column and row counts by sampling each curve at a random blend
 * and rounding to a whole number.
 */
#include "game/framework/config/LevelsVariablesEditor.h"

namespace KestruneSDKSlim
{
namespace
{
int EvaluateForLevel(const RangeCurve& i_Curve, int i_Level, Engine::Random& i_Random)
{
    // Level 3 reads the curves at time 2. The random value is drawn in every mode, even those that
    // ignore the blend.
    return Engine::RoundToInt(i_Curve.Evaluate(static_cast<float>(i_Level - 1), i_Random.Value()));
}
} // namespace

int LevelsVariablesEditor::GetBotNumber(int i_Level, Engine::Random& i_Random) const
{
    return EvaluateForLevel(BotsNumber, i_Level, i_Random);
}

int LevelsVariablesEditor::GetColumnNumber(int i_Level, Engine::Random& i_Random) const
{
    return EvaluateForLevel(ColumnNumberPerLevel, i_Level, i_Random);
}

int LevelsVariablesEditor::GetRowNumber(int i_Level, Engine::Random& i_Random) const
{
    return EvaluateForLevel(RowNumberPerLevel, i_Level, i_Random);
}

void LevelsVariablesEditor::UseTwoCurvesForGrid()
{
    // Overwrites the loaded modes, so it has to run before the counts are drawn to affect them.
    ColumnNumberPerLevel.Mode = eRangeCurveMode::TwoCurves;
    RowNumberPerLevel.Mode = eRangeCurveMode::TwoCurves;
    BotsNumber.Mode = eRangeCurveMode::TwoCurves;
}
} // namespace KestruneSDKSlim
