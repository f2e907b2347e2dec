/*
 * Builds the view and projection matrices from a camera pose, along with the eye position and
 * forward direction.
 */
#include "engine/render/CameraView.h"

#include "engine/camera/CameraPose.h"
#include "engine/core/Assert.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine
{
CameraView CameraView::FromPose(const CameraPose& i_Pose, float i_Aspect, float i_Near, float i_Far)
{
    KS_ASSERT(i_Aspect > 0.0f && i_Near > 0.0f && i_Far > i_Near,
              "a projection has a positive aspect and its far plane beyond the near one");
    CameraView view;
    const Quaternion rotation = glm::normalize(i_Pose.Rotation);
    view.Eye = i_Pose.Position;
    view.Forward = rotation * Vector3(0.0f, 0.0f, 1.0f);
    // Undoes the pose in reverse: the translation, applied first, brings the eye to the origin,
    // then the inverse rotation turns the world. The rotation was normalised so that it adds no
    // scale.
    view.View = glm::mat4_cast(glm::inverse(rotation)) * glm::translate(glm::mat4(1.0f), -i_Pose.Position);
    view.Projection = glm::perspectiveLH_NO(glm::radians(i_Pose.FieldOfView), i_Aspect, i_Near, i_Far);
    return view;
}
} // namespace Engine
