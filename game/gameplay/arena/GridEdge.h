#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "game/framework/managers/Singleton.h"

#include <array>
#include <vector>

namespace Engine
{
class GameObject;
class Material;
class MeshRenderer;
} // namespace Engine

namespace KestruneSDKSlim
{
// The rim along the outer border of the platform grid, rebuilt for every level's grid, and the
// warning it gives while the player plays near that border: on each side the player is close to,
// the rim segment nearest the player rises and its cap pulses. The gaps between platforms inside
// the grid have no rim and never warn.
//
// Segments are kept once made: a level places as many as its border needs and switches the rest
// off, so only a grid with a longer border than any before makes new ones.
class GridEdge : public Singleton<GridEdge>
{
public:
    // Near is the border at -z (the players' start side), Far at +z (the billboard's), Left at
    // -x, Right at +x.
    enum class eSide
    {
        Near = 0,
        Far = 1,
        Left = 2,
        Right = 3,
        Corner = 4,
    };
    static constexpr int k_SideCount = 4;
    // The child of a segment whose renderer glows during a warning.
    static constexpr const char* k_CapName = "Cap";
    // World units a warning segment rises by.
    static constexpr float k_WarningRise = 0.25f;
    // The haptic plays again only after the player went this much farther away than the warning
    // distance, so running along the boundary does not buzz at every step.
    static constexpr float k_HapticRearmMargin = 0.5f;

    struct Segment
    {
        Engine::GameObject* Object = nullptr;
        Engine::MeshRenderer* Cap = nullptr;
        // The material the cap wears when not warning.
        Engine::Material* CapMaterial = nullptr;
        eSide Side = eSide::Corner;
    };

    GridEdge();

    // Scene-set. A segment's look: a unit footprint in x and z (scaled to each segment's size),
    // with the standing surface at y = 0 and its cap named k_CapName.
    Engine::ObjectTemplate SegmentTemplate;
    // Worn by a warning segment's cap; its colour is driven here.
    Engine::Material* WarningMaterial = nullptr;
    // Water between neighbouring platforms, so the rim hugs the outer platforms' faces.
    float PlatformGap = 0.0f;
    // How far the rim reaches out over the water.
    float Width = 0.35f;

    // Places the rim around a grid of i_Columns x i_Rows platforms i_Pitch apart, centred on the
    // origin as the level builds it. Called at every level load.
    void Build(int i_Columns, int i_Rows, float i_Pitch);

    // The segments in use: each side's cells in order (Near, Far, Left, Right), then the four
    // corners.
    const Segment* Segments() const { return m_Segments.data(); }
    int SegmentCount() const { return m_ActiveCount; }
    // The outer faces of the outer platforms: |x| <= HalfExtent().x, |z| <= HalfExtent().y.
    Engine::Vector2 HalfExtent() const { return m_HalfExtent; }

    bool IsWarning() const { return m_IsWarning; }
    bool IsWarningAt(eSide i_Side) const;
    // The index into Segments() of the side's glowing segment, or -1.
    int WarningSegment(eSide i_Side) const;
    // While warning: the point of the border nearest the player, at the standing surface.
    Engine::Vector3 NearestBorderPoint() const { return m_NearestBorderPoint; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void onLevelLoaded();
    void placeSegment(int i_Index, eSide i_Side, Engine::Vector2 i_Centre, Engine::Vector2 i_Size);
    Segment& segmentAt(int i_Index);
    void updateWarning();
    void setWarningSegments(const std::array<int, k_SideCount>& i_Segments);
    void pulse();

    std::vector<Segment> m_Segments;
    int m_ActiveCount = 0;
    int m_Columns = 0;
    int m_Rows = 0;
    float m_Pitch = 0.0f;
    Engine::Vector2 m_HalfExtent{0.0f};

    bool m_IsWarning = false;
    std::array<int, k_SideCount> m_WarningSegments{-1, -1, -1, -1};
    Engine::Vector3 m_NearestBorderPoint{0.0f};
    double m_WarningSince = 0.0;
    // Taken when a warning comes on: a steady glow instead of a pulse for reduced motion.
    bool m_IsSteadyGlow = false;
    bool m_IsHapticArmed = true;

    Engine::EventToken m_LevelLoadedToken;
};
} // namespace KestruneSDKSlim
