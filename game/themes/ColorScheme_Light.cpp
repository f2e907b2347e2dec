/*
 * Finds a scene light by its object's name and writes one theme's values onto it. The other
 * methods reach the light through Light(), which keeps the handle it found and searches again once
 * that light is gone.
 */
#include "game/themes/ColorScheme_Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/themes/ColorSchemeAsset.h"
#include "game/themes/EulerAngles.h"

namespace KestruneSDKSlim
{
Engine::Light* ColorScheme_Light::Light()
{
    if (Engine::Light* bound = m_Light.Get())
        return bound;
    // Never bound, or its light went with the scene it lived in.
    m_Light.Reset();
    if (Name.empty())
        return nullptr;
    for (const Engine::Handle<Engine::Light>& candidate : ColorSchemeAsset::SceneLights())
    {
        // A listed light may have been destroyed, so the handle is tested before its name is read.
        Engine::Light* light = candidate.Get();
        if (light && light->GetGameObject().Name() == Name)
        {
            m_Light = light;
            return light;
        }
    }
    return nullptr;
}

bool ColorScheme_Light::LightIsDirectional()
{
    if (Name.empty())
        return false;
    const Engine::Light* light = Light();
    return light && light->Type() == Engine::eLightType::Directional;
}

void ColorScheme_Light::ApplyTheme()
{
    if (Name.empty())
        return;
    // A name with no matching light is not an error; the scene is left unchanged.
    Engine::Light* light = Light();
    if (!light)
        return;
    light->SetColor(Color);
    light->SetIntensity(Intensity);
    light->SetShadows(UseShadows);
    light->GetTransform().SetRotation(EulerAngles::ToRotation(Rotation));
}
} // namespace KestruneSDKSlim
