#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class SceneManager;

// A camera placement the real camera can take: it follows a target at a world-space offset and
// turns to look at another (either may be unset: then its own transform's position or rotation
// stands). Being enabled is being a candidate; the CameraBrain shows the enabled one with the
// highest priority, the most recently enabled among equals. Its transform carries the computed
// pose, updated by the brain while it is shown or blended from.
class VirtualCamera : public Component
{
public:
    ~VirtualCamera() override;

    Transform* Follow() const;
    void SetFollow(Transform* i_Target);
    Transform* LookAt() const;
    void SetLookAt(Transform* i_Target);

    Vector3 FollowOffset() const { return m_FollowOffset; }
    void SetFollowOffset(Vector3 i_Offset) { m_FollowOffset = i_Offset; }
    float FieldOfView() const { return m_FieldOfView; }
    // Vertical, in degrees, inside (0, 180).
    void SetFieldOfView(float i_Degrees);
    int Priority() const { return m_Priority; }
    void SetPriority(int i_Priority) { m_Priority = i_Priority; }
    // Seconds for the position to close about 63% of the gap to its goal; 0 follows rigidly.
    float Damping() const { return m_Damping; }
    void SetDamping(float i_Seconds);

    // Moves toward the goal over i_Seconds (at once with i_Snap, as when it goes live) and turns
    // to the look-at target; writes the result to its transform and returns it.
    CameraPose UpdatePose(float i_Seconds, bool i_Snap);
    CameraPose Pose() const;

    // The enabled camera the brain of i_Scenes should show; null when none is enabled.
    static VirtualCamera* Highest(const SceneManager& i_Scenes);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<VirtualCamera*>& EnabledCameras();
    static inline uint64_t s_NextActivation = 1;

    Handle<GameObject> m_Follow;
    Handle<GameObject> m_LookAt;
    Vector3 m_FollowOffset{0.0f};
    float m_FieldOfView = 60.0f;
    int m_Priority = 10;
    float m_Damping = 0.0f;
    uint64_t m_Activation = 0;
};
} // namespace Engine
