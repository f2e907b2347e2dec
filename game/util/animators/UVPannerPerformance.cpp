/*
 * Writes an accumulated offset into a material vector each frame, then advances it by frame time.
 */
#include "game/util/animators/UVPannerPerformance.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace KestruneSDKSlim
{
void UVPannerPerformance::Update()
{
    if (Material != nullptr)
    {
        const std::string property = TextureName + "_ST";
        // Keep the authored tiling; an untiled texture scales by one.
        const Engine::Vector4 current =
            Material->GetVector(property, Engine::Vector4(1.0f, 1.0f, 0.0f, 0.0f));
        // Only the last two components change; the tiling read above goes back as it was.
        Material->SetVector(property,
                            Engine::Vector4(current.x, current.y, m_TextureOffset.x, m_TextureOffset.y));
    }
    // Advances even without a material: direction (1, 0) at speed 0.5 adds 0.01 in 0.02 s.
    m_TextureOffset += AnimationDir * AnimationSpeed * Engine::Time::DeltaTime();
}
} // namespace KestruneSDKSlim
