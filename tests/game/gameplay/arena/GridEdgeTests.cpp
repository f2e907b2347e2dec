#include "game/gameplay/level/LevelFixture.h"
#include "RecordingRumble.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/gameplay/arena/GridEdge.h"
#include "game/scene/templates/GridEdgeAssembly.h"
#include "game/themes/ColorSchemeAsset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace GridEdgeTests
{
using KestruneSDKSlim::GridEdge;
using LevelTests::LevelFixture;
using eSide = GridEdge::eSide;

// A footprint on the water plane: x and z ranges.
struct Footprint
{
    float MinX, MaxX, MinZ, MaxZ;
    float Area() const { return (MaxX - MinX) * (MaxZ - MinZ); }
};

Footprint FootprintOf(const Engine::GameObject& i_Object)
{
    const Engine::Vector3 at = i_Object.GetTransform().Position();
    const Engine::Vector3 size = i_Object.GetTransform().LocalScale();
    return {at.x - size.x / 2.0f, at.x + size.x / 2.0f, at.z - size.z / 2.0f, at.z + size.z / 2.0f};
}

class GridEdgeFixture : public LevelFixture
{
protected:
    GridEdge& Edge() { return *GridEdge::FindInstance(); }

    // The outer faces of the grid as its platforms stand: what the rim has to hug.
    Engine::Vector2 PlatformsHalfExtent()
    {
        Engine::Vector2 half(0.0f);
        for (const KestruneSDKSlim::Platform* platform : Level().Platforms())
        {
            const Engine::GameObject* model = platform->GetGameObject().FindDescendant("Model");
            const Engine::Vector3 size = model ? model->GetTransform().LocalScale() : Engine::Vector3(0.0f);
            const Engine::Vector3 at = platform->GetTransform().Position();
            half.x = std::max(half.x, std::abs(at.x) + size.x / 2.0f);
            half.y = std::max(half.y, std::abs(at.z) + size.z / 2.0f);
        }
        return half;
    }

    // Every switched-on child of the rim's object: what is drawn, whatever the rim thinks it uses.
    std::vector<const Engine::GameObject*> ShownSegments()
    {
        std::vector<const Engine::GameObject*> shown;
        for (const Engine::GameObject* child : Edge().GetGameObject().Children())
            if (child->ActiveSelf())
                shown.push_back(child);
        return shown;
    }

    // The drawn rim covers exactly a frame of the rim's width around the outer platforms' faces:
    // nothing over a platform or the inner gaps, no overlaps, no hole.
    void ExpectRimSpansTheOuterBorder(int i_Columns, int i_Rows)
    {
        const std::vector<const Engine::GameObject*> shown = ShownSegments();
        EXPECT_EQ(static_cast<int>(shown.size()), 2 * (i_Columns + i_Rows) + 4);
        const Engine::Vector2 half = PlatformsHalfExtent();
        const float w = Edge().Width;
        constexpr float k_Eps = 1e-3f;
        float area = 0.0f;
        std::vector<Footprint> prints;
        for (const Engine::GameObject* segment : shown)
        {
            const Footprint f = FootprintOf(*segment);
            const bool outside = f.MaxX <= -half.x + k_Eps || f.MinX >= half.x - k_Eps ||
                                 f.MaxZ <= -half.y + k_Eps || f.MinZ >= half.y - k_Eps;
            EXPECT_TRUE(outside) << segment->Name() << " lies over the grid";
            EXPECT_GE(f.MinX, -half.x - w - k_Eps) << segment->Name();
            EXPECT_LE(f.MaxX, half.x + w + k_Eps) << segment->Name();
            EXPECT_GE(f.MinZ, -half.y - w - k_Eps) << segment->Name();
            EXPECT_LE(f.MaxZ, half.y + w + k_Eps) << segment->Name();
            for (const Footprint& other : prints)
            {
                const float overlapX = std::min(f.MaxX, other.MaxX) - std::max(f.MinX, other.MinX);
                const float overlapZ = std::min(f.MaxZ, other.MaxZ) - std::max(f.MinZ, other.MinZ);
                EXPECT_FALSE(overlapX > k_Eps && overlapZ > k_Eps) << segment->Name() << " overlaps";
            }
            prints.push_back(f);
            area += f.Area();
        }
        const float frame = (2.0f * half.x + 2.0f * w) * (2.0f * half.y + 2.0f * w) - 4.0f * half.x * half.y;
        EXPECT_NEAR(area, frame, 1e-2f) << "the rim leaves a hole";
    }

    // Stands the player (a stand-in: its object is where it stands) at x, z.
    void StandPlayerAt(float i_X, float i_Z)
    {
        Player().GetTransform().SetPosition(Engine::Vector3(i_X, 1.0f, i_Z));
        Frames(1);
    }

    std::vector<eSide> WarningSides()
    {
        std::vector<eSide> sides;
        for (int side = 0; side < GridEdge::k_SideCount; ++side)
            if (Edge().IsWarningAt(static_cast<eSide>(side)))
                sides.push_back(static_cast<eSide>(side));
        return sides;
    }
};

struct GridCase
{
    const char* Name;
    int Columns;
    int Rows;
};

class RimSpan : public GridEdgeFixture, public ::testing::WithParamInterface<GridCase>
{
};

TEST_P(RimSpan, CoversExactlyTheOuterBorder)
{
    SetGrid(GetParam().Columns, GetParam().Rows);
    Load();
    ExpectRimSpansTheOuterBorder(GetParam().Columns, GetParam().Rows);
}

INSTANTIATE_TEST_SUITE_P(Grids, RimSpan,
                         ::testing::Values(GridCase{"OneByOne", 1, 1}, GridCase{"ThreeByThree", 3, 3},
                                           GridCase{"FourBySeven", 4, 7}, GridCase{"Largest", 40, 40}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// A smaller grid after a larger one switches the surplus off and moves the rest to the new border;
// growing back reuses what was made instead of adding segments.
TEST_F(GridEdgeFixture, ARebuildLeavesNoStaleRimAndReusesItsSegments)
{
    SetGrid(6, 5);
    Load();
    const size_t made = Edge().GetGameObject().Children().size();
    SetGrid(2, 3);
    Game().ResetGame();
    ExpectRimSpansTheOuterBorder(2, 3);
    SetGrid(6, 5);
    Game().ResetGame();
    ExpectRimSpansTheOuterBorder(6, 5);
    EXPECT_EQ(Edge().GetGameObject().Children().size(), made);
}

struct WarningCase
{
    const char* Name;
    float X;
    float Z;
    std::vector<eSide> Sides;
};

class EdgeWarning : public GridEdgeFixture, public ::testing::WithParamInterface<WarningCase>
{
};

// A 3 x 3 grid of pitch 5: its outer faces at +-7.45; the warning within 2 of them.
TEST_P(EdgeWarning, ComesOnWithinTheDistanceOfAnOuterBorderOnly)
{
    const WarningCase& c = GetParam();
    SetGrid(3, 3);
    SetBots(1);
    Config().Levels.DistanceBetweenPlatforms = 5.0f;
    Config().GridEdge.WarningDistance = 2.0f;
    Load();
    Start();
    StandPlayerAt(c.X, c.Z);
    EXPECT_EQ(WarningSides(), c.Sides);
    EXPECT_EQ(Edge().IsWarning(), !c.Sides.empty());

    // Each warning side raises the one segment beside the player and puts it in the warning look.
    for (int side = 0; side < GridEdge::k_SideCount; ++side)
    {
        const int index = Edge().WarningSegment(static_cast<eSide>(side));
        if (index < 0)
            continue;
        const GridEdge::Segment& segment = Edge().Segments()[index];
        EXPECT_EQ(segment.Side, static_cast<eSide>(side));
        const float along = side < 2 ? c.X : c.Z;
        const Footprint f = FootprintOf(*segment.Object);
        const float from = side < 2 ? f.MinX : f.MinZ;
        const float to = side < 2 ? f.MaxX : f.MaxZ;
        EXPECT_TRUE(std::clamp(along, -7.45f, 7.45f) >= from - 1e-3f &&
                    std::clamp(along, -7.45f, 7.45f) <= to + 1e-3f)
            << "the glowing segment is not the one beside the player";
        EXPECT_EQ(segment.Cap->SharedMaterial(), Edge().WarningMaterial);
        EXPECT_GT(segment.Object->GetTransform().Position().y, 0.0f);
    }
    int glowing = 0;
    for (int i = 0; i < Edge().SegmentCount(); ++i)
        glowing += Edge().Segments()[i].Cap->SharedMaterial() == Edge().WarningMaterial ? 1 : 0;
    EXPECT_EQ(glowing, static_cast<int>(c.Sides.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EdgeWarning,
    ::testing::Values(WarningCase{"Centre", 0.0f, 0.0f, {}},
                      WarningCase{"JustWithinTheFarBorder", 1.0f, 5.6f, {eSide::Far}},
                      WarningCase{"JustBeyondTheDistance", 1.0f, 5.3f, {}},
                      // Between two platforms inside the grid: water below, but no border.
                      WarningCase{"OnAnInnerGap", 2.5f, 2.5f, {}},
                      WarningCase{"InTheNearLeftCorner", -6.0f, -6.5f, {eSide::Near, eSide::Left}},
                      WarningCase{"PastTheRightBorder", 8.0f, -1.0f, {eSide::Right}}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// Before the level starts, once it has ended, and for a dead player, the border says nothing;
// moving away puts the segment back as it was.
TEST_F(GridEdgeFixture, TheWarningShowsOnlyWhileTheLevelIsPlayed)
{
    SetGrid(3, 3);
    SetBots(1);
    Load();
    StandPlayerAt(0.0f, 7.0f);
    EXPECT_FALSE(Edge().IsWarning()) << "not before the level starts";
    Start();
    StandPlayerAt(0.0f, 7.0f);
    ASSERT_TRUE(Edge().IsWarning());
    const int index = Edge().WarningSegment(eSide::Far);
    ASSERT_GE(index, 0);
    const GridEdge::Segment& segment = Edge().Segments()[index];
    StandPlayerAt(0.0f, 0.0f);
    EXPECT_FALSE(Edge().IsWarning());
    EXPECT_EQ(segment.Cap->SharedMaterial(), segment.CapMaterial);
    EXPECT_EQ(segment.Object->GetTransform().Position().y, 0.0f);

    StandPlayerAt(0.0f, 7.0f);
    ASSERT_TRUE(Edge().IsWarning());
    Game().LevelCompleted();
    Frames(1);
    EXPECT_FALSE(Edge().IsWarning()) << "not once the level has ended";
    EXPECT_EQ(segment.Cap->SharedMaterial(), segment.CapMaterial);
}

// The glow starts at the warning colour and eases to the rim's own half a pulse later; with reduced
// motion it holds the warning colour instead of flashing.
TEST_F(GridEdgeFixture, TheGlowPulsesAtTheConfiguredRateUnlessMotionIsReduced)
{
    SetGrid(3, 3);
    SetBots(1);
    Config().GridEdge.PulsesPerSecond = 1.0f;
    Load();
    Start();
    const Engine::Color warning = Config().GridEdge.WarningColor;
    Engine::Material& glow = *Edge().WarningMaterial;
    StandPlayerAt(0.0f, 7.0f);
    ASSERT_TRUE(Edge().IsWarning());
    const Engine::Color rest = Edge().Segments()[Edge().WarningSegment(eSide::Far)].CapMaterial->MainColor();
    auto near = [](Engine::Color i_A, Engine::Color i_B)
    {
        return std::abs(i_A.r - i_B.r) < 0.03f && std::abs(i_A.g - i_B.g) < 0.03f &&
               std::abs(i_A.b - i_B.b) < 0.03f;
    };
    EXPECT_TRUE(near(glow.MainColor(), warning));
    Seconds(0.5f);
    EXPECT_TRUE(near(glow.MainColor(), rest)) << "half a pulse on";
    Seconds(0.5f);
    EXPECT_TRUE(near(glow.MainColor(), warning)) << "a whole pulse on";

    StandPlayerAt(0.0f, 0.0f);
    Storage().SetIsReducedMotion(true);
    StandPlayerAt(0.0f, 7.0f);
    Seconds(0.5f);
    EXPECT_TRUE(near(glow.MainColor(), warning)) << "steady under reduced motion";
}

// One haptic per approach: none while the player hovers near the boundary, another once it has
// gone well away and comes back.
TEST_F(GridEdgeFixture, AnApproachPlaysOneHaptic)
{
    SetGrid(3, 3);
    SetBots(1);
    Config().GridEdge.WarningDistance = 2.0f;
    Load();
    RecordedHaptics recorded;
    KestruneSDKSlim::HapticManager* haptics = KestruneSDKSlim::Managers::Instance()->HapticManager;
    ASSERT_NE(haptics, nullptr);
    haptics->Platform = &recorded.Device;
    Start();
    auto approaches = [&]
    {
        const size_t before = recorded.Played.size();
        StandPlayerAt(0.0f, 6.0f); // 1.45 from the far border
        Seconds(0.5f);             // past the haptics gate
        return recorded.Played.size() > before;
    };
    EXPECT_TRUE(approaches());
    StandPlayerAt(0.0f, 5.2f); // just outside the warning, inside the margin
    EXPECT_FALSE(approaches()) << "hovering on the boundary buzzes again";
    StandPlayerAt(0.0f, 0.0f);
    EXPECT_TRUE(approaches());

    Config().GridEdge.IsPlayHaptic = false;
    StandPlayerAt(0.0f, 0.0f);
    EXPECT_FALSE(approaches());
    haptics->Platform = nullptr;
}

// WCAG contrast of two colours' luminances: what greyscale keeps of them.
float Contrast(Engine::Color i_A, Engine::Color i_B)
{
    auto luminance = [](Engine::Color i_C)
    {
        auto channel = [](float i_V)
        { return i_V <= 0.04045f ? i_V / 12.92f : std::pow((i_V + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(i_C.r) + 0.7152f * channel(i_C.g) + 0.0722f * channel(i_C.b);
    };
    const float a = luminance(i_A);
    const float b = luminance(i_B);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// In every shipped theme, the rim's two tones differ in brightness, and against the water and
// each look a platform takes, one of them stands out.
TEST_F(GridEdgeFixture, EveryThemesRimReadsInGreyscale)
{
    using namespace KestruneSDKSlim;
    const ColorSchemeAsset& schemes = *ColorSchemeAsset::Instance();
    const auto& parameters = Config().Customization.ThemeParameters;
    ASSERT_FALSE(schemes.Themes.empty());
    for (size_t id = 0; id < schemes.Themes.size(); ++id)
    {
        const ColorScheme_Theme& theme = schemes.Themes[id];
        std::map<std::string, Engine::Color> colours;
        for (const auto& group : theme.Materials.MaterialGroups)
            for (const auto& material : group.Materials)
                for (const auto& property : material.Properties)
                    if (property.PropertyType == eColorScheme_MaterialPropertyType::Color)
                        colours[material.Material] = property.m_Color;
        ASSERT_TRUE(colours.count(StillStanding::k_GridEdgeMaterialName) &&
                    colours.count(StillStanding::k_GridEdgeCapMaterialName))
            << theme.Name << " colours the rim";
        const Engine::Color body = colours[StillStanding::k_GridEdgeMaterialName];
        const Engine::Color cap = colours[StillStanding::k_GridEdgeCapMaterialName];
        EXPECT_GE(Contrast(body, cap), 3.0f) << theme.Name;
        std::vector<std::pair<std::string, Engine::Color>> grounds{{"water", colours["Water"]},
                                                                   {"platform", colours["PlatformBlock"]}};
        for (size_t i = 0; i < parameters.ThemeCount(); ++i)
            if (const auto& level = parameters.Theme(i); level.ThemeId == static_cast<int>(id))
            {
                grounds.push_back({"target", level.GreenHighlightColor});
                grounds.push_back({"red platform", level.RedHighlightColor});
            }
        for (const auto& [name, ground] : grounds)
            EXPECT_GE(std::max(Contrast(body, ground), Contrast(cap, ground)), 3.0f)
                << theme.Name << ", " << name;
    }
}
} // namespace GridEdgeTests
