/*
 * Converts between Euler angles in degrees and quaternions through GLM, with the same YXZ order in
 * both directions.
 */
#include "game/themes/EulerAngles.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace KestruneSDKSlim
{
Engine::Quaternion EulerAngles::ToRotation(Engine::Vector3 i_Degrees)
{
    const Engine::Vector3 radians = glm::radians(i_Degrees);
    // The rightmost factor acts first, so changing the order of this product would break the round
    // trip with extractEulerAngleYXZ.
    return glm::angleAxis(radians.y, Engine::Vector3(0, 1, 0)) *
           glm::angleAxis(radians.x, Engine::Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Engine::Vector3(0, 0, 1));
}

Engine::Vector3 EulerAngles::FromRotation(Engine::Quaternion i_Rotation)
{
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    // The matrix conversion expects a unit quaternion. The angles come out as yaw, pitch, roll and
    // are returned as x = pitch, y = yaw, z = roll.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(i_Rotation)), yaw, pitch, roll);
    return glm::degrees(Engine::Vector3(pitch, yaw, roll));
}
} // namespace KestruneSDKSlim
