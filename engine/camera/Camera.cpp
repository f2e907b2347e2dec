/*
 * Turns a transform and lens settings into view and projection matrices, and keeps a shared list
 * of the cameras that are switched on. OnEnable adds a camera to the list; OnDisable and the
 * destructor both take it out through Unlist. Each listed camera stores its own index, so removal
 * needs no search. Pixel size feeds the aspect ratio, which feeds the projection and then
 * WorldToScreenPoint.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Assert.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine
{
namespace
{
std::vector<Camera*>& EnabledList()
{
    static std::vector<Camera*> s_Enabled;
    return s_Enabled;
}
} // namespace

Camera::~Camera()
{
    Unlist();
}

const std::vector<Camera*>& Camera::Enabled()
{
    return EnabledList();
}

void Camera::OnEnable()
{
    // A second enable must not list the camera twice, since it can remember only one slot.
    if (m_EnabledSlot >= 0)
        return;
    std::vector<Camera*>& list = EnabledList();
    m_EnabledSlot = static_cast<int>(list.size());
    list.push_back(this);
}

void Camera::OnDisable()
{
    Unlist();
}

void Camera::Unlist()
{
    if (m_EnabledSlot < 0)
        return;
    std::vector<Camera*>& list = EnabledList();
    const auto slot = static_cast<size_t>(m_EnabledSlot);
    KS_CHECK(slot < list.size() && list[slot] == this, "a listed camera knows its own slot");
    // The last camera fills the gap and learns its new slot. When this camera is itself the last,
    // it is moved onto itself, so its slot may be cleared only after these steps.
    list[slot] = list.back();
    list[slot]->m_EnabledSlot = m_EnabledSlot;
    list.pop_back();
    m_EnabledSlot = -1;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> i_Target)
{
    m_Target = std::move(i_Target);
}

void Camera::SetFieldOfView(float i_Degrees)
{
    KS_ASSERT(std::isfinite(i_Degrees) && i_Degrees > 0.0f && i_Degrees < 180.0f,
              "a field of view is an angle between 0 and 180 degrees");
    m_FieldOfView = i_Degrees;
}

void Camera::SetClipPlanes(float i_Near, float i_Far)
{
    KS_ASSERT(std::isfinite(i_Near) && std::isfinite(i_Far) && i_Near > 0.0f && i_Far > i_Near,
              "the near plane is in front of the eye and the far plane beyond it");
    m_Near = i_Near;
    m_Far = i_Far;
}

int Camera::PixelWidth() const
{
    return m_Target ? m_Target->Width() : Screen::Width();
}

int Camera::PixelHeight() const
{
    return m_Target ? m_Target->Height() : Screen::Height();
}

float Camera::Aspect() const
{
    const int h = PixelHeight();
    // A view of zero height would divide by zero, so it counts as square.
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    // Undoes the eye's position first, then its rotation; scale plays no part. For an unrotated
    // camera at z = -5, the world origin lands at view z = 5.
    return glm::mat4_cast(glm::inverse(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return glm::perspectiveLH_NO(glm::radians(m_FieldOfView), Aspect(), m_Near, m_Far);
}

Vector3 Camera::WorldToScreenPoint(Vector3 i_World) const
{
    const Vector4 view = ViewMatrix() * Vector4(i_World, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // For this projection clip.w equals view.z, so a point level with the eye has no picture
    // position and the division below would blow up.
    if (std::abs(clip.w) < 1e-6f)
        return {0.0f, 0.0f, view.z};
    const Vector3 ndc = Vector3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), view.z};
}
} // namespace Engine
