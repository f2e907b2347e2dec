/*
 * Guards the intensity a light may take and reads its direction from the transform at each call,
 * so no copy can go stale.
 */
#include "engine/render/Light.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Engine
{
void Light::SetIntensity(float i_Intensity)
{
    KS_ASSERT(std::isfinite(i_Intensity) && i_Intensity >= 0.0f,
              "a light has a finite intensity, zero or more");
    m_Intensity = i_Intensity;
}

Vector3 Light::Direction() const
{
    return GetTransform().Forward();
}
} // namespace Engine
