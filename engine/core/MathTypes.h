#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline const Quaternion k_QuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};
} // namespace Engine
