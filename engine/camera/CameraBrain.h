#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace Engine
{
class Camera;
class VirtualCamera;

// How one switch blends: over Seconds (0 cuts at once) with Ease.
struct CameraBlend
{
    float Seconds = 0.0f;
    eEase Ease = eEase::Linear;
};

// A switch about to blend: the camera that was live (null from no camera), the one going live, and
// how far the view would turn between what is shown now and the new camera's pose.
struct CameraBlendRequest
{
    const VirtualCamera* From = nullptr;
    const VirtualCamera* To = nullptr;
    float TurnDegrees = 0.0f;
};

// Drives the Camera on its object from the virtual cameras. Each LateUpdate, after everything
// else has moved, it takes the pose of the live virtual camera (see VirtualCamera::Highest). When
// the live camera changes it blends from the view shown so far to the new camera over the blend
// time with its easing: position lerp, rotation slerp, field-of-view lerp. The camera it leaves
// keeps tracking its targets during the blend; a blend interrupted by another switch starts again
// from the view of that moment. With no virtual camera enabled the camera stays where it is.
// A blend resolver, when set, chooses each switch's blend instead of the default one.
class CameraBrain : public Component
{
public:
    using BlendResolver = std::function<CameraBlend(const CameraBlendRequest&)>;

    // After every other component's LateUpdate, so targets and bones have moved for the frame.
    static constexpr int k_ExecutionOrder = 10000;
    static constexpr float k_DefaultBlendSeconds = 1.0f;

    CameraBrain() { SetExecutionOrder(k_ExecutionOrder); }

    // 0 cuts at once.
    void SetDefaultBlend(float i_Seconds, eEase i_Ease);
    float BlendSeconds() const { return m_BlendSeconds; }
    eEase BlendEase() const { return m_BlendEase; }
    // Asked once per switch, when the new camera has taken its first pose; empty uses the default.
    void SetBlendResolver(BlendResolver i_Resolver) { m_Resolver = std::move(i_Resolver); }
    // The blend of the running switch (or of the last one).
    const CameraBlend& CurrentBlend() const { return m_Blend; }

    VirtualCamera* LiveCamera() const { return m_Live.Get(); }
    bool IsBlending() const { return m_Blending; }
    // 0..1 through the running blend (before easing); 1 when not blending.
    float BlendProgress() const;
    const CameraPose& Output() const { return m_Output; }

    // One step of i_Seconds of game time; LateUpdate calls it with the frame's delta.
    void UpdateCamera(float i_Seconds);

protected:
    void LateUpdate() override;

private:
    Camera* m_Camera = nullptr;
    CameraBlend ResolveBlend(const VirtualCamera* i_From, const VirtualCamera& i_To) const;

    float m_BlendSeconds = k_DefaultBlendSeconds;
    eEase m_BlendEase = eEase::InOutSine;
    BlendResolver m_Resolver;
    CameraBlend m_Blend;

    Handle<VirtualCamera> m_Live;
    Handle<VirtualCamera> m_From; // the camera being left; empty when blending from a still view
    CameraPose m_FromPose;
    bool m_Blending = false;
    float m_BlendElapsed = 0.0f;
    CameraPose m_Output;
    bool m_HasOutput = false;
};
} // namespace Engine
