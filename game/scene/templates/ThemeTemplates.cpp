#include "game/scene/templates/ThemeTemplates.h"

#include "engine/core/Scene.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/themes/ColorSchemeManager.h"

namespace StillStanding
{
namespace
{
constexpr float k_WaterSurfaceHeight = -1.4f;
constexpr float k_WaterSurfaceSize = 400.0f;

Engine::Material& FindOrCreate(const char* i_Name)
{
    Engine::MaterialLibrary& library = Engine::MaterialLibrary::Default();
    if (Engine::Material* existing = library.Find(i_Name))
        return *existing;
    return library.Create(i_Name);
}

// The water under the grid, whose look only the themes set: every property a theme drives must
// exist with its kind before the first theme is applied.
void EnsureWaterMaterial()
{
    Engine::Material& water = FindOrCreate(k_WaterMaterialName);
    if (!water.HasProperty("_WaveTex"))
        water.SetTexture("_WaveTex", "Water_Calm");
    if (!water.HasProperty("_WaveTex_ST"))
        water.SetVector("_WaveTex_ST", Engine::Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    if (!water.HasProperty("_Glossiness"))
        water.SetFloat("_Glossiness", 0.5f);
}
} // namespace

void AssembleColorSchemeManager(Engine::Scene& i_Scene)
{
    EnsureWaterMaterial();
    // The visible sheet of water the platforms float over, wider than any grid; the renderer
    // rolls its waves. Above the fall trigger's top, so whoever sinks below it is counted.
    Engine::GameObject& surface = i_Scene.CreateObject("Water Surface");
    surface.GetTransform().SetPosition(Engine::Vector3(0.0f, k_WaterSurfaceHeight, 0.0f));
    surface.GetTransform().SetLocalScale(Engine::Vector3(k_WaterSurfaceSize, 1.0f, k_WaterSurfaceSize));
    surface.AddComponent<Engine::MeshFilter>().Mesh = "Water";
    surface.AddComponent<Engine::MeshRenderer>().Materials = {
        Engine::MaterialLibrary::Default().Find(k_WaterMaterialName)};
    i_Scene.CreateObject(k_ColorSchemeManagerName).AddComponent<KestruneSDKSlim::ColorSchemeManager>();
}
} // namespace StillStanding
