#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MathTypes.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <vector>

namespace Engine
{
class RenderTexture;

// The real camera: its object's transform is the eye (looking along Forward, +Z, with Right on
// the screen's right), plus the lens. Without a target texture the view it renders is the
// screen's, so pixel sizes and the aspect ratio come from Screen; with one, they are the
// target's, and the renderer draws the camera into it after the main view (a target camera is
// never the main one).
class Camera : public Component
{
public:
    ~Camera() override;

    float FieldOfView() const { return m_FieldOfView; }
    // Vertical, in degrees, inside (0, 180).
    void SetFieldOfView(float i_Degrees);
    float NearClip() const { return m_Near; }
    float FarClip() const { return m_Far; }
    // 0 < near < far.
    void SetClipPlanes(float i_Near, float i_Far);

    // The object layers the camera draws; every layer by default.
    LayerMask CullingMask() const { return m_CullingMask; }
    void SetCullingMask(LayerMask i_Mask) { m_CullingMask = i_Mask; }

    // Where the camera draws; none for the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_Target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> i_Target);
    // What a target is cleared to before the camera draws into it; transparent by default, so an
    // interface element showing the target shows only what the camera sees.
    Color BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color i_Color) { m_Background = i_Color; }
    // Whether the scene's fog reaches a target's picture; off by default (a close-up has no
    // distance to fade). The main view always follows the render settings.
    bool TargetFog() const { return m_TargetFog; }
    void SetTargetFog(bool i_Fog) { m_TargetFog = i_Fog; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to view space: +X right, +Y up, +Z into the screen.
    glm::mat4 ViewMatrix() const;
    // View to clip space, depth -1..1 between the clip planes.
    glm::mat4 ProjectionMatrix() const;
    // Pixels from the view's bottom-left corner; z is the distance in front of the camera
    // (negative behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 i_World) const;

    // The cameras that are on (enabled on an object active in the hierarchy), of every scene
    // manager, in no particular order. A switched-off camera is not listed, so it costs a frame
    // nothing.
    static const std::vector<Camera*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    LayerMask m_CullingMask = k_EveryLayer;
    std::shared_ptr<RenderTexture> m_Target;
    Color m_Background{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_TargetFog = false;
    int m_EnabledSlot = -1; // index in the enabled list while listed
};
} // namespace Engine
