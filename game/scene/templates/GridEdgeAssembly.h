#pragma once

namespace Engine
{
class Scene;
}

namespace StillStanding
{
// Names of the rim's shared materials in the scene's material library; the themes colour the
// first two.
inline constexpr const char* k_GridEdgeMaterialName = "GridEdge";
inline constexpr const char* k_GridEdgeCapMaterialName = "GridEdgeCap";
inline constexpr const char* k_GridEdgeWarningMaterialName = "GridEdgeWarning";
inline constexpr const char* k_GridEdgeName = "GridEdge";

// The rim along the grid's outer border, with its segment's look: a dark kerb down the outer
// platforms' faces under a bright cap, so one of the two stands out on any water or platform.
void AssembleGridEdge(Engine::Scene& i_Scene);
} // namespace StillStanding
