#include "app/templates/ThemeTemplates.h"

#include "engine/core/Scene.h"
#include "engine/render/MaterialLibrary.h"
#include "game/themes/ColorSchemeManager.h"

namespace StillStanding
{
namespace
{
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
    i_Scene.CreateObject(k_ColorSchemeManagerName).AddComponent<KestruneSDKSlim::ColorSchemeManager>();
}
} // namespace StillStanding
