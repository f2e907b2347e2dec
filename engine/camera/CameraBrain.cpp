/*
 * Each step picks the virtual camera to show, updates its pose and writes the result to this
 * object's transform and Camera. A change of live camera either cuts or starts a blend, which
 * later steps carry on until its time runs out. m_Output holds the last pose shown; it is both the
 * start of a new blend and the base for measuring the turn.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
void CameraBrain::SetDefaultBlend(float i_Seconds, eEase i_Ease)
{
    KS_ASSERT(std::isfinite(i_Seconds) && i_Seconds >= 0.0f, "a blend lasts a finite time, zero or more");
    m_BlendSeconds = i_Seconds;
    m_BlendEase = i_Ease;
}

float CameraBrain::BlendProgress() const
{
    // m_Blending is set only for a blend longer than zero seconds, so the division is sound.
    return m_Blending ? std::clamp(m_BlendElapsed / m_Blend.Seconds, 0.0f, 1.0f) : 1.0f;
}

CameraBlend CameraBrain::ResolveBlend(const VirtualCamera* i_From, const VirtualCamera& i_To) const
{
    if (!m_Resolver)
        return {m_BlendSeconds, m_BlendEase};
    const CameraBlendRequest request{i_From, &i_To,
                                     CameraPose::TurnDegrees(m_Output.Rotation, i_To.Pose().Rotation)};
    CameraBlend blend = m_Resolver(request);
    KS_ASSERT(std::isfinite(blend.Seconds) && blend.Seconds >= 0.0f,
              "a blend lasts a finite time, zero or more");
    // Where the assert is compiled out, a bad duration from the resolver becomes a cut.
    if (!std::isfinite(blend.Seconds) || blend.Seconds < 0.0f)
        blend.Seconds = 0.0f;
    return blend;
}

void CameraBrain::LateUpdate()
{
    UpdateCamera(Time::DeltaTime());
}

void CameraBrain::UpdateCamera(float i_Seconds)
{
    if (!m_Camera)
        m_Camera = GetComponent<Camera>();
    KS_CHECK(m_Camera, "a camera brain sits on the object of the camera it drives");
    VirtualCamera* live = VirtualCamera::Highest(GetSceneManager());
    VirtualCamera* previous = m_Live.Get();
    if (live != previous)
    {
        // The new camera takes its first pose before the blend is chosen, so the resolver sees
        // how far the view would turn.
        if (live)
            live->UpdatePose(i_Seconds, true);
        // Before the first output there is no view to blend from, so the first camera cuts in.
        // After a spell without a live camera, the blend starts from the last view shown.
        m_Blend = live && m_HasOutput ? ResolveBlend(previous, *live) : CameraBlend{};
        if (m_Blend.Seconds > 0.0f)
        {
            // Leaving a steady camera: keep it moving. Anything else: start from what is shown.
            m_From = previous && !m_Blending ? previous : nullptr;
            m_FromPose = m_Output;
            m_BlendElapsed = 0.0f;
            m_Blending = true;
        }
        else
        {
            m_Blending = false;
            m_From.Reset();
        }
        m_Live = live;
    }
    else if (live)
    {
        live->UpdatePose(i_Seconds, false);
    }
    if (!live)
        return;

    CameraPose pose = live->Pose();
    if (m_Blending)
    {
        // With no camera to track, or once its handle gives null, m_FromPose stays at its last
        // value and the blend goes on from there.
        if (VirtualCamera* from = m_From.Get())
            m_FromPose = from->UpdatePose(i_Seconds, false);
        // The switching step counts too: a one-second blend in steps of 0.25 shows progress 0.25
        // at once and ends on the fourth step.
        m_BlendElapsed += i_Seconds;
        const float t = BlendProgress();
        pose = CameraPose::Blend(m_FromPose, pose, Evaluate(m_Blend.Ease, t));
        if (t >= 1.0f)
        {
            m_Blending = false;
            m_From.Reset();
        }
    }
    Transform& own = GetTransform();
    own.SetPosition(pose.Position);
    own.SetRotation(pose.Rotation);
    // Camera accepts only angles strictly between 0 and 180, and an easing weight outside 0..1
    // could carry the blended angle past them.
    m_Camera->SetFieldOfView(std::clamp(pose.FieldOfView, 1.0f, 179.0f));
    m_Output = pose;
    m_HasOutput = true;
}
} // namespace Engine
