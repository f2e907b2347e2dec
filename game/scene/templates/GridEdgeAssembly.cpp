#include "game/scene/templates/GridEdgeAssembly.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/arena/GridEdge.h"
#include "game/scene/templates/ArenaTemplates.h"
#include "game/scene/templates/ChildObject.h"

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
// How far the kerb stands above the standing surface, and the cap on it.
constexpr float k_RimHeight = 0.12f;
constexpr float k_RimCapThickness = 0.06f;
constexpr float k_RimWidth = 0.35f;

void AddRimPart(Engine::GameObject& i_Segment, const char* i_Name, float i_Bottom, float i_Top,
                Engine::Material& i_Material)
{
    Engine::GameObject& part =
        Child(i_Segment, i_Name, Engine::Vector3(0.0f, (i_Bottom + i_Top) / 2.0f, 0.0f));
    part.GetTransform().SetLocalScale(Engine::Vector3(1.0f, i_Top - i_Bottom, 1.0f));
    part.AddComponent<Engine::MeshFilter>().Mesh = "Cube";
    part.AddComponent<Engine::MeshRenderer>().Materials = {&i_Material};
}

// The kerb reaches down the platforms' whole thickness, so its outer face shows where the grid
// meets the water.
void BuildRimSegment(Engine::GameObject& i_Root)
{
    AddRimPart(i_Root, "Body", -k_PlatformThickness, k_RimHeight,
               SharedMaterial(k_GridEdgeMaterialName, {0.17f, 0.18f, 0.23f, 1.0f}));
    AddRimPart(i_Root, GridEdge::k_CapName, k_RimHeight, k_RimHeight + k_RimCapThickness,
               SharedMaterial(k_GridEdgeCapMaterialName, {1.0f, 0.88f, 0.54f, 1.0f}));
}
} // namespace

void AssembleGridEdge(Engine::Scene& i_Scene)
{
    GridEdge& edge = i_Scene.CreateObject(k_GridEdgeName).AddComponent<GridEdge>();
    edge.SegmentTemplate = {"GridEdgeSegment", BuildRimSegment};
    edge.WarningMaterial = &SharedMaterial(k_GridEdgeWarningMaterialName, {1.0f, 0.23f, 0.19f, 1.0f});
    edge.PlatformGap = k_PlatformGap;
    edge.Width = k_RimWidth;
}
} // namespace StillStanding
