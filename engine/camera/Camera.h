#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <glm/mat4x4.hpp>

namespace Engine
{
// The real camera: its object's transform is the eye (looking along Forward, +Z, with Right on
// the screen's right), plus the lens. The view it renders is the screen's, so pixel sizes and the
// aspect ratio come from Screen.
class Camera : public Component
{
public:
    float FieldOfView() const { return m_FieldOfView; }
    // Vertical, in degrees, inside (0, 180).
    void SetFieldOfView(float i_Degrees);
    float NearClip() const { return m_Near; }
    float FarClip() const { return m_Far; }
    // 0 < near < far.
    void SetClipPlanes(float i_Near, float i_Far);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to view space: +X right, +Y up, +Z into the screen.
    glm::mat4 ViewMatrix() const;
    // View to clip space, depth -1..1 between the clip planes.
    glm::mat4 ProjectionMatrix() const;
    // Pixels from the screen's bottom-left corner; z is the distance in front of the camera
    // (negative behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 i_World) const;

private:
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
};
} // namespace Engine
