#pragma once

#include "engine/core/MathTypes.h"

#include <glm/mat4x4.hpp>

namespace Engine
{
struct CameraPose;

// The matrices a frame is drawn with. The world is left-handed (+X right, +Y up, +Z forward), as
// the engine's Camera: view space looks along +Z, clip depth runs -1..1 between the planes.
struct CameraView
{
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    Vector3 Eye{0.0f};
    Vector3 Forward{0.0f, 0.0f, 1.0f};

    glm::mat4 ViewProjection() const { return Projection * View; }

    // i_Aspect is width / height of the viewport; 0 < near < far.
    static CameraView FromPose(const CameraPose& i_Pose, float i_Aspect, float i_Near, float i_Far);
};
} // namespace Engine
