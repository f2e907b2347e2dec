#pragma once

#include "engine/core/Random.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/RangeCurve.h"

namespace KestruneSDKSlim
{
class LevelsVariablesEditorBase
{
public:
    template <typename V> void Visit(V&) {}
};

// Level sizes. The curves' time is the level number minus one, so level 1 reads time 0.
class LevelsVariablesEditor : public LevelsVariablesEditorBase
{
public:
    RangeCurve BotsNumber;
    RangeCurve ColumnNumberPerLevel;
    RangeCurve RowNumberPerLevel;
    float TargetCellsMinDisatanceFromPlayer = 0.0f;
    // World units between platform centres; also the size of a platform's standing square.
    float DistanceBetweenPlatforms = 5.0f;
    float BillboardOffset = 2.0f;
    float CharaceterAppearOffset = 1.0f;

    // Each call draws a fresh blend between the lower and upper curve, so two calls may differ.
    int GetBotNumber(int i_Level, Engine::Random& i_Random = Engine::Random::Global()) const;
    int GetColumnNumber(int i_Level, Engine::Random& i_Random = Engine::Random::Global()) const;
    int GetRowNumber(int i_Level, Engine::Random& i_Random = Engine::Random::Global()) const;

    // The level build always blends the grid curves, whatever mode the file gives them.
    void UseTwoCurvesForGrid();

    template <typename V> void Visit(V& i_V)
    {
        LevelsVariablesEditorBase::Visit(i_V);
        // Every level builds columns x rows platforms and spawns the bots one by one; shirt numbers
        // run out at 456.
        i_V.Required("BotsNumber", BotsNumber, CheckTwoCurvesBetween{1.0f, 456.0f});
        i_V.Required("ColumnNumberPerLevel", ColumnNumberPerLevel, CheckTwoCurvesBetween{1.0f, 40.0f});
        i_V.Required("RowNumberPerLevel", RowNumberPerLevel, CheckTwoCurvesBetween{1.0f, 40.0f});
        i_V.Required("TargetCellsMinDisatanceFromPlayer", TargetCellsMinDisatanceFromPlayer);
        // A platform is the pitch less a small gap wide: too small a pitch leaves it no size.
        i_V.Optional("DistanceBetweenPlatforms", DistanceBetweenPlatforms, CheckNumberBetween{1.0f, 50.0f});
        i_V.Optional("BillboardOffset", BillboardOffset);
        i_V.Optional("CharaceterAppearOffset", CharaceterAppearOffset);
    }
};
} // namespace KestruneSDKSlim
