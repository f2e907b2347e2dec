/*
 * Computes a camera pose from a follow target and a look-at target, and chooses which enabled
 * camera should be shown. UpdatePose moves the object's own transform first and then turns it from
 * the new position; Pose only reads the result back. Enabling adds a camera to a list shared by
 * all scene managers and stamps it with a rising number, which Highest uses to settle equal
 * priorities.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// The object is looked up through its handle on each call, so a target that no longer resolves
// reads as unset.
Transform* TransformOf(const Handle<GameObject>& i_Object)
{
    GameObject* object = i_Object.Get();
    return object ? &object->GetTransform() : nullptr;
}

// The rotation whose Forward is i_Direction with +Y kept up, or i_Fallback when the direction
// gives none (zero length, or straight up or down).
Quaternion LookRotation(Vector3 i_Direction, Quaternion i_Fallback)
{
    const float length = glm::length(i_Direction);
    if (length < 1e-5f)
        return i_Fallback;
    const Vector3 forward = i_Direction / length;
    // The cross product shrinks to zero as the two directions line up, and such an up vector
    // cannot fix the roll. Facing straight down, world up fails and the fallback's forward is
    // tried; if the fallback faces straight down as well, its up vector serves.
    auto usable = [&](Vector3 i_Up) { return glm::length(glm::cross(forward, i_Up)) > 1e-4f; };
    // Looking straight down (or up), the screen's up is taken from the previous heading.
    for (Vector3 up : {Vector3(0, 1, 0), i_Fallback * Vector3(0, 0, 1), i_Fallback * Vector3(0, 1, 0)})
        if (usable(up))
            return glm::quatLookAtLH(forward, up);
    // The fallback's forward and up are perpendicular, so one of them works for any real
    // direction; this line is left for one that is not a number.
    return i_Fallback;
}
} // namespace

Transform* VirtualCamera::Follow() const
{
    return TransformOf(m_Follow);
}

void VirtualCamera::SetFollow(Transform* i_Target)
{
    m_Follow = i_Target ? &i_Target->GetGameObject() : nullptr;
}

Transform* VirtualCamera::LookAt() const
{
    return TransformOf(m_LookAt);
}

void VirtualCamera::SetLookAt(Transform* i_Target)
{
    m_LookAt = i_Target ? &i_Target->GetGameObject() : nullptr;
}

void VirtualCamera::SetFieldOfView(float i_Degrees)
{
    KS_ASSERT(std::isfinite(i_Degrees) && i_Degrees > 0.0f && i_Degrees < 180.0f,
              "a field of view is an angle between 0 and 180 degrees");
    m_FieldOfView = i_Degrees;
}

void VirtualCamera::SetDamping(float i_Seconds)
{
    KS_ASSERT(std::isfinite(i_Seconds) && i_Seconds >= 0.0f, "damping lasts a finite time, zero or more");
    m_Damping = i_Seconds;
}

CameraPose VirtualCamera::UpdatePose(float i_Seconds, bool i_Snap)
{
    Transform& own = GetTransform();
    Vector3 position = own.Position();
    if (const Transform* follow = Follow())
    {
        const Vector3 goal = follow->Position() + m_FollowOffset;
        const bool rigid = i_Snap || m_Damping <= 0.0f;
        // The exponential makes the motion independent of the frame rate for a still goal. With
        // damping 0.5, a step of 0.25 s closes 1 - exp(-0.5), about 39% of the gap, and two steps
        // of 0.125 s close the same. The rigid case also keeps a zero damping out of the division.
        position =
            rigid ? goal : glm::mix(position, goal, 1.0f - std::exp(-std::max(i_Seconds, 0.0f) / m_Damping));
        own.SetPosition(position);
    }
    // Aims from the position just computed; the old one would leave the target off centre while
    // the camera moves.
    if (const Transform* target = LookAt())
        own.SetRotation(LookRotation(target->Position() - position, own.Rotation()));
    return Pose();
}

CameraPose VirtualCamera::Pose() const
{
    const Transform& own = GetTransform();
    return {own.Position(), own.Rotation(), m_FieldOfView};
}

std::vector<VirtualCamera*>& VirtualCamera::EnabledCameras()
{
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

VirtualCamera::~VirtualCamera()
{
    // Normally gone at OnDisable already; a component torn down without it must not linger.
    std::erase(EnabledCameras(), this);
}

void VirtualCamera::OnEnable()
{
    // Enabling again takes a newer number, so a camera switched off and on wins over its equals.
    m_Activation = s_NextActivation++;
    EnabledCameras().push_back(this);
}

void VirtualCamera::OnDisable()
{
    std::erase(EnabledCameras(), this);
}

VirtualCamera* VirtualCamera::Highest(const SceneManager& i_Scenes)
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : EnabledCameras())
    {
        // The list spans every scene manager, so cameras of the others are passed over.
        if (&c->GetSceneManager() != &i_Scenes)
            continue;
        // With priorities 10, 10 and 5 enabled in that order, the second wins: priority comes
        // first, then the later activation.
        if (!best || c->m_Priority > best->m_Priority ||
            (c->m_Priority == best->m_Priority && c->m_Activation > best->m_Activation))
            best = c;
    }
    return best;
}
} // namespace Engine
