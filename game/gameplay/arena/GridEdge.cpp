/*
 * Builds a rim of segments around the level's platform grid and raises and pulses the ones nearest
 * a player who comes close to the border. A level load calls Build, which lays the segments out in
 * a fixed index order; each Update then turns the player's position into at most one index per
 * side using that same order. setWarningSegments is where segments change between resting and
 * glowing, so Build and OnDisable go through it to clear a warning. Segments are pooled, and those
 * beyond m_ActiveCount are switched off.
 */
#include "game/gameplay/arena/GridEdge.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace KestruneSDKSlim
{
namespace
{
// The centre of cell k of n cells i_Pitch apart, centred on the origin.
float GridCellCentre(int i_Count, int i_Cell, float i_Pitch)
{
    // With 4 cells at pitch 2, cell 0 gives (0 - 2 + 0.5) * 2 = -3 and cell 3 gives 3.
    return (static_cast<float>(i_Cell) - static_cast<float>(i_Count) / 2.0f + 0.5f) * i_Pitch;
}

// The inverse of GridCellCentre, clamped so that a player beyond the border still maps to the
// outermost cell. With 4 cells at pitch 2, -3 gives floor(-1.5 + 2) = 0, while 5 gives 4 and is
// clamped to 3. The count must be at least 1 and the pitch non-zero.
int GridCellAt(float i_Coordinate, int i_Count, float i_Pitch)
{
    const int cell =
        static_cast<int>(std::floor(i_Coordinate / i_Pitch + static_cast<float>(i_Count) / 2.0f));
    return std::clamp(cell, 0, i_Count - 1);
}
} // namespace

// Right after the level manager, so it hears each level load once the grid's size is known.
GridEdge::GridEdge()
{
    SetExecutionOrder(eExecutionOrderBase::LevelManager + 1);
}

void GridEdge::OnEnable()
{
    if (m_IsDestroyed)
        return;
    m_LevelLoadedToken = GameManagerBase::OnLevelLoaded().Subscribe([this] { onLevelLoaded(); });
}

void GridEdge::OnDisable()
{
    Singleton<GridEdge>::OnDisable();
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_LevelLoadedToken);
    // Puts the glowing segments back to their resting height and material, since no Update will do
    // it while the rim is disabled.
    setWarningSegments({-1, -1, -1, -1});
    m_IsWarning = false;
}

void GridEdge::onLevelLoaded()
{
    const LevelManager* level = LevelManager::FindInstance();
    if (!level)
        return;
    Build(level->ColumnNumber(), level->RowNumber(), GameConfig::Required().Levels.DistanceBetweenPlatforms);
}

// Grows the pool until the index exists. The returned reference points into m_Segments, so a later
// call that adds a segment can invalidate it; use it before asking for another.
GridEdge::Segment& GridEdge::segmentAt(int i_Index)
{
    while (static_cast<int>(m_Segments.size()) <= i_Index)
    {
        KS_ASSERT(SegmentTemplate, "the scene gives the rim its segment template");
        Engine::GameObject& object = GetSceneManager().Instantiate(SegmentTemplate, &GetGameObject());
        object.SetName("Segment " + std::to_string(m_Segments.size()));
        Segment segment;
        segment.Object = &object;
        segment.Cap = object.FindDescendantComponent<Engine::MeshRenderer>(k_CapName);
        // Read before any warning can swap the cap's material, so this stays the one to restore
        // afterwards.
        segment.CapMaterial = segment.Cap ? segment.Cap->SharedMaterial() : nullptr;
        m_Segments.push_back(segment);
    }
    return m_Segments[static_cast<size_t>(i_Index)];
}

void GridEdge::placeSegment(int i_Index, eSide i_Side, Engine::Vector2 i_Centre, Engine::Vector2 i_Size)
{
    Segment& segment = segmentAt(i_Index);
    segment.Side = i_Side;
    Engine::Transform& transform = segment.Object->GetTransform();
    // The 2D centre and size lie on the ground plane: their y component is world z.
    transform.SetPosition(Engine::Vector3(i_Centre.x, 0.0f, i_Centre.y));
    transform.SetLocalScale(Engine::Vector3(i_Size.x, 1.0f, i_Size.y));
    if (!segment.Object->ActiveSelf())
        segment.Object->SetActive(true);
}

void GridEdge::Build(int i_Columns, int i_Rows, float i_Pitch)
{
    // The old warning must be cleared before the layout changes, because its indices refer to the
    // previous grid and may mean other segments, or inactive ones, afterwards.
    setWarningSegments({-1, -1, -1, -1});
    m_IsWarning = false;
    m_IsHapticArmed = true;
    const int previous = m_ActiveCount;
    m_Columns = std::max(i_Columns, 0);
    m_Rows = std::max(i_Rows, 0);
    m_Pitch = i_Pitch;
    m_ActiveCount = 0;
    m_HalfExtent = Engine::Vector2(0.0f);
    if (m_Columns > 0 && m_Rows > 0 && i_Pitch > 0.0f)
    {
        // Half a gap is trimmed from each end, because the outermost cells have no neighbour
        // there. 4 columns at pitch 2 with a gap of 0.2 give (8 - 0.2) / 2 = 3.9.
        const float halfX = (static_cast<float>(m_Columns) * i_Pitch - PlatformGap) / 2.0f;
        const float halfZ = (static_cast<float>(m_Rows) * i_Pitch - PlatformGap) / 2.0f;
        m_HalfExtent = Engine::Vector2(halfX, halfZ);
        const float out = Width / 2.0f;
        int index = 0;
        // One segment per outer cell, as long as the cell's pitch, cut back to the border at the ends.
        auto along = [&](eSide i_Side, int i_Count, float i_Half, float i_Across, bool i_AlongX)
        {
            for (int cell = 0; cell < i_Count; ++cell)
            {
                const float centre = GridCellCentre(i_Count, cell, i_Pitch);
                // In that example cell 0 spans -4 to -2 and is cut to -3.9 to -2, a segment 1.9
                // long centred on -2.95. Inner cells keep their full pitch, so neighbouring
                // segments meet without a seam.
                const float from = std::max(-i_Half, centre - i_Pitch / 2.0f);
                const float to = std::min(i_Half, centre + i_Pitch / 2.0f);
                const float middle = (from + to) / 2.0f;
                const float length = to - from;
                if (i_AlongX)
                    placeSegment(index++, i_Side, {middle, i_Across}, {length, Width});
                else
                    placeSegment(index++, i_Side, {i_Across, middle}, {Width, length});
            }
        };
        // updateWarning computes segment indices from this order, so the two must change together.
        // A grid of 4 columns and 6 rows gets Near 0-3, Far 4-7, Left 8-13, Right 14-19 and the
        // corners 20-23.
        along(eSide::Near, m_Columns, halfX, -halfZ - out, true);
        along(eSide::Far, m_Columns, halfX, halfZ + out, true);
        along(eSide::Left, m_Rows, halfZ, -halfX - out, false);
        along(eSide::Right, m_Rows, halfZ, halfX + out, false);
        for (const float x : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f})
                placeSegment(index++, eSide::Corner, {x * (halfX + out), z * (halfZ + out)},
                             {Width, Width});
        m_ActiveCount = index;
    }
    // Switches off what the previous level used beyond this one's need. An empty grid or a pitch
    // of zero or less leaves the count at 0, so the whole rim goes.
    for (int i = m_ActiveCount; i < previous; ++i)
        m_Segments[static_cast<size_t>(i)].Object->SetActive(false);
}

bool GridEdge::IsWarningAt(eSide i_Side) const
{
    return WarningSegment(i_Side) >= 0;
}

int GridEdge::WarningSegment(eSide i_Side) const
{
    // Corners belong to no side and never warn, so eSide::Corner yields -1 instead of reading past
    // the array.
    const int side = static_cast<int>(i_Side);
    return side < k_SideCount ? m_WarningSegments[static_cast<size_t>(side)] : -1;
}

void GridEdge::Update()
{
    // Runs before pulse so that a warning starting this frame already has its start time and
    // segments set.
    updateWarning();
    if (m_IsWarning)
        pulse();
}

void GridEdge::updateWarning()
{
    std::array<int, k_SideCount> warning{-1, -1, -1, -1};
    const GameManager* game = GameManager::FindInstance();
    const LevelManager* level = LevelManager::FindInstance();
    const Player* player = level ? level->Player() : nullptr;
    const GridEdgeVariablesEditor& settings = GameConfig::Required().GridEdge;
    // A positive m_ActiveCount also guarantees at least one column and row and a positive pitch,
    // which GridCellAt relies on below.
    const bool playing =
        game && game->GameState == eGameState::Playing && player && !player->IsDead() && m_ActiveCount > 0;
    float nearest = 0.0f;
    if (playing)
    {
        const Engine::Vector3 at = player->BodyPosition();
        const Engine::Vector2 half = m_HalfExtent;
        // Distances to the four outer borders; negative once past one, over the water.
        const std::array<float, k_SideCount> distance{at.z + half.y, half.y - at.z, at.x + half.x,
                                                      half.x - at.x};
        const int column = GridCellAt(at.x, m_Columns, m_Pitch);
        const int row = GridCellAt(at.z, m_Rows, m_Pitch);
        // The index of each side's first segment, matching the order in which Build lays them out.
        const std::array<int, k_SideCount> first{0, m_Columns, 2 * m_Columns, 2 * m_Columns + m_Rows};
        // The player's position projected onto each side, with the coordinate along the side kept
        // within the rim's ends.
        const std::array<Engine::Vector3, k_SideCount> border{
            Engine::Vector3(std::clamp(at.x, -half.x, half.x), 0.0f, -half.y),
            Engine::Vector3(std::clamp(at.x, -half.x, half.x), 0.0f, half.y),
            Engine::Vector3(-half.x, 0.0f, std::clamp(at.z, -half.y, half.y)),
            Engine::Vector3(half.x, 0.0f, std::clamp(at.z, -half.y, half.y))};
        bool found = false;
        for (int side = 0; side < k_SideCount; ++side)
        {
            const size_t s = static_cast<size_t>(side);
            // Sides are tested independently, so near a corner two can warn at once, each with its
            // own segment. Only the nearest of them sets m_NearestBorderPoint; on a tie the
            // earlier side keeps it.
            if (distance[s] < settings.WarningDistance)
            {
                warning[s] = first[s] + (side < 2 ? column : row);
                if (!found || distance[s] < nearest)
                {
                    nearest = distance[s];
                    m_NearestBorderPoint = border[s];
                }
                found = true;
            }
        }
        // With no side warning, the closest distance is still needed for the haptic's rearm test
        // below.
        if (!found)
            nearest = *std::min_element(distance.begin(), distance.end());
    }
    const bool isWarning =
        std::any_of(warning.begin(), warning.end(), [](int i_Segment) { return i_Segment >= 0; });
    // Only the moment a warning comes on sets the pulse's start, the motion choice and the haptic.
    // Moving on to another segment while still warned restarts none of them.
    if (isWarning && !m_IsWarning)
    {
        m_WarningSince = Engine::Time::UnscaledTime();
        m_IsSteadyGlow = StorageManager::IsReducedMotionChosen();
        if (m_IsHapticArmed && settings.IsPlayHaptic)
            GameConfig::Required().Haptics.PlayHaptic(settings.WarningHaptic);
        // Disarmed even when the haptic is switched off in the settings.
        m_IsHapticArmed = false;
    }
    // With a WarningDistance of 1, stepping back to 1.2 ends the warning but leaves the haptic
    // disarmed; it rearms beyond 1.5. When play stops it rearms at once, whatever the distance.
    if (!isWarning && (!playing || nearest > settings.WarningDistance + k_HapticRearmMargin))
        m_IsHapticArmed = true;
    m_IsWarning = isWarning;
    setWarningSegments(warning);
}

void GridEdge::setWarningSegments(const std::array<int, k_SideCount>& i_Segments)
{
    // Switches one segment's cap material and height together. An index of -1 is ignored, so
    // callers can pass a side that has no warning. Without a WarningMaterial the segment still
    // rises but keeps its own cap material.
    auto glow = [this](int i_Index, bool i_On)
    {
        if (i_Index < 0 || i_Index >= static_cast<int>(m_Segments.size()))
            return;
        Segment& segment = m_Segments[static_cast<size_t>(i_Index)];
        if (segment.Cap)
            segment.Cap->SetSharedMaterial(i_On && WarningMaterial ? WarningMaterial : segment.CapMaterial);
        Engine::Transform& transform = segment.Object->GetTransform();
        Engine::Vector3 position = transform.Position();
        position.y = i_On ? k_WarningRise : 0.0f;
        transform.SetPosition(position);
    };
    // Only sides whose segment changed are touched. The sides' index ranges never overlap, so
    // dimming one side's old segment cannot undo another side's new glow.
    for (size_t side = 0; side < m_WarningSegments.size(); ++side)
        if (m_WarningSegments[side] != i_Segments[side])
        {
            glow(m_WarningSegments[side], false);
            glow(i_Segments[side], true);
        }
    m_WarningSegments = i_Segments;
}

// Recolours the one material that all the warning caps share, so they pulse in step. The resting
// end of the pulse is the main colour of the first warning segment's own cap material; without
// one, the colour stays at WarningColor throughout.
void GridEdge::pulse()
{
    if (!WarningMaterial)
        return;
    const GridEdgeVariablesEditor& settings = GameConfig::Required().GridEdge;
    const Engine::Material* rest = nullptr;
    for (const int index : m_WarningSegments)
        if (index >= 0 && !rest)
            rest = m_Segments[static_cast<size_t>(index)].CapMaterial;
    const Engine::Color from = rest ? rest->MainColor() : settings.WarningColor;
    // Full warning colour at the start of each pulse, easing back to the rim's own between them.
    const float frequency = std::min(settings.PulsesPerSecond, GridEdgeVariablesEditor::k_MaxPulsesPerSecond);
    // The start time is subtracted in double and only the small difference becomes a float, so the
    // pulse stays smooth in a long session.
    const float phase = static_cast<float>(Engine::Time::UnscaledTime() - m_WarningSince) * frequency;
    // The cosine gives 1 at phase 0, 0 at phase 0.5 and 1 again at phase 1. At 2 pulses per second
    // the rim's own colour is reached 0.25 s after the warning starts.
    const float strength = m_IsSteadyGlow ? 1.0f : 0.5f + 0.5f * std::cos(glm::two_pi<float>() * phase);
    WarningMaterial->SetMainColor(from + (settings.WarningColor - from) * strength);
}
} // namespace KestruneSDKSlim
