#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidPose.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/Component.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
// Plays an AnimatorController on the humanoid rig below its object: each LateUpdate it takes at
// most one transition whose conditions hold, advances the state's clip at Speed and writes the
// bones' local rotations (and the pelvis shift). A change of state cross-fades from the pose last
// shown. While disabled it writes nothing, so a ragdoll can own the bones.
//
// Parameters are created by their first Set; reading one that was never set gives 0 / false.
// Triggers stay set until a transition consumes them or ResetTrigger clears them.
class Animator : public Component
{
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> i_Controller);

    // Starts the controller's default state with no cross-fade.
    void SetController(std::shared_ptr<const AnimatorController> i_Controller);
    const AnimatorController* Controller() const { return m_Controller.get(); }

    void SetTrigger(std::string_view i_Name);
    void ResetTrigger(std::string_view i_Name);
    bool IsTriggerSet(std::string_view i_Name) const;
    void SetInteger(std::string_view i_Name, int i_Value);
    int GetInteger(std::string_view i_Name) const;
    void SetBool(std::string_view i_Name, bool i_Value);
    bool GetBool(std::string_view i_Name) const;
    void SetFloat(std::string_view i_Name, float i_Value);
    float GetFloat(std::string_view i_Name) const;
    // Empty when no float of that name was set.
    std::optional<float> FindFloat(std::string_view i_Name) const;

    // Playback rate of the clips; cross-fades run on plain game time so a stalled clip still
    // finishes its fade.
    float Speed() const { return m_Speed; }
    void SetSpeed(float i_Speed);

    // A held animator skips its LateUpdate and leaves the bones as they are (a figure tumbling as
    // one piece keeps the pose it fell in); parameters and triggers still collect, and its clip
    // goes on from where it stopped once released.
    bool IsHeld() const { return m_Held; }
    void SetHeld(bool i_Held) { m_Held = i_Held; }

    // Poses only one frame in i_Interval (1: every frame), that frame taking the time of those
    // skipped: for crowds far from the camera. Animators given different phases spread the work.
    int FrameInterval() const { return m_FrameInterval; }
    void SetFrameInterval(int i_Interval, int i_Phase = 0);

    // Whether the clips' root turn is written to this object's own rotation (on top of the
    // rotation it had when bound). Off by default: a physics body usually owns that rotation.
    bool ApplyRootRotation() const { return m_ApplyRootRotation; }
    void SetApplyRootRotation(bool i_Apply) { m_ApplyRootRotation = i_Apply; }

    // Back to how its controller set it up, for a character handed out again: the declared
    // parameters only, at their defaults, the default state with no fade, normal speed, every
    // frame, and the bones in their rest pose.
    void Restart();

    // Jumps to a state by name; with a fade it cross-fades like a transition.
    void Play(std::string_view i_State, float i_FadeSeconds = 0.0f);
    // Empty before a controller is set.
    std::string_view CurrentStateName() const;
    float StateTime() const { return m_StateTime; }
    bool IsInTransition() const { return m_Fading; }

    // Finds the bones by name below this object and records their rest pose and the root's
    // rotation. Runs at Awake; call it again after rebuilding the skeleton.
    void Rebind();
    // One animation step of i_Seconds of game time; LateUpdate calls it with the frame's delta.
    void Evaluate(float i_Seconds);
    const HumanoidPose& LastPose() const { return m_LastPose; }

protected:
    void Awake() override { Rebind(); }
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Parameter
    {
        enum class eType
        {
            Trigger,
            Bool,
            Integer,
            Float,
        };
        eType Type = eType::Bool;
        bool Bool = false;
        int Integer = 0;
        float Float = 0.0f;
    };

    Parameter& Slot(std::string_view i_Name, Parameter::eType i_Type);
    const Parameter* Find(std::string_view i_Name) const;
    bool ConditionsHold(const AnimatorTransition& i_Transition) const;
    void TryTransition();
    void Enter(int i_State, float i_FadeSeconds);
    void Apply(const HumanoidPose& i_Pose);

    std::shared_ptr<const AnimatorController> m_Controller;
    std::map<std::string, Parameter, std::less<>> m_Parameters;
    mutable std::string_view m_LastFoundName; // the key inside m_Parameters
    mutable const Parameter* m_LastFound = nullptr;
    // No transition held at the last look and no parameter or state changed since.
    bool m_TransitionsSettled = false;
    int m_State = -1;
    float m_StateTime = 0.0f;
    float m_Speed = 1.0f;
    bool m_ApplyRootRotation = false;
    bool m_Held = false;
    int m_FrameInterval = 1;
    int m_FramePhase = 0;
    float m_SkippedSeconds = 0.0f; // frame time not yet played at a lower frame rate

    bool m_Fading = false;
    float m_FadeElapsed = 0.0f;
    float m_FadeSeconds = 0.0f;
    HumanoidPose m_FadeFrom;
    HumanoidPose m_LastPose;
    bool m_HasPose = false;

    // The bones' rest values; animators of rigs of one size share one copy, which a crowd then
    // keeps in cache once.
    struct RestPose
    {
        std::array<Vector3, HumanoidRig::k_BoneCount> Positions{};
        std::array<Quaternion, HumanoidRig::k_BoneCount> Rotations{};
        bool operator==(const RestPose&) const = default;
    };
    static std::shared_ptr<const RestPose> Shared(const RestPose& i_Pose);

    std::array<Handle<GameObject>, HumanoidRig::k_BoneCount> m_Bones;
    // The bones' transforms as the handles gave them when no object had gone since.
    std::array<Transform*, HumanoidRig::k_BoneCount> m_BoneTransforms{};
    uint64_t m_BonesLookedUpAt = UINT64_MAX; // ObjectRegistry::Releases() then
    std::shared_ptr<const RestPose> m_Rest;
    Quaternion m_RootBase = k_QuaternionIdentity;
    float m_Height = 1.0f;
};
} // namespace Engine
