#include "engine/render/Light.h"

#include "engine/core/Transform.h"

#include <cassert>
#include <cmath>

namespace Engine
{
void Light::SetIntensity(float i_Intensity)
{
    assert(std::isfinite(i_Intensity) && i_Intensity >= 0.0f);
    m_Intensity = i_Intensity;
}

Vector3 Light::Direction() const
{
    return GetTransform().Forward();
}
} // namespace Engine
