/*
 * Steps a state machine driven by named parameters and writes the resulting pose to a character's
 * bones. Setters go through Slot, which makes the transitions worth another look. Each LateUpdate
 * that is due hands its gathered time to Evaluate, which tries a transition, advances the state
 * time, asks the state's clip for a pose, blends it while a fade runs and passes it to Apply.
 * Rebind must have run before Apply can write, since poses are multiplied onto the rest values it
 * records. A state of -1 means idle.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine
{
Animator::Animator(std::shared_ptr<const AnimatorController> i_Controller)
{
    SetController(std::move(i_Controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> i_Controller)
{
    m_Controller = std::move(i_Controller);
    m_State = -1;
    m_Fading = false;
    m_HasPose = false;
    // try_emplace leaves an existing entry alone, so values set earlier, even under another
    // controller, survive the switch.
    if (m_Controller)
        for (const std::string& name : m_Controller->Parameters())
            m_Parameters.try_emplace(name);
    if (m_Controller && m_Controller->StateCount() > 0)
        Enter(0, 0.0f);
}

void Animator::Restart()
{
    // Every parameter back to one never set (which reads the same as one never made), keeping the
    // entries so that restarting allocates nothing.
    for (auto& [name, parameter] : m_Parameters)
        parameter = Parameter{};
    m_Speed = 1.0f;
    m_Held = false;
    m_FrameInterval = 1;
    m_FramePhase = 0;
    m_SkippedSeconds = 0.0f;
    // The declared parameters have their entries already: only the state starts again.
    m_State = -1;
    m_Fading = false;
    m_HasPose = false;
    if (m_Controller && m_Controller->StateCount() > 0)
        Enter(0, 0.0f);
    if (!m_Rest)
        return;
    for (size_t i = 0; i < m_Bones.size(); ++i)
        if (GameObject* bone = m_Bones[i].Get())
        {
            bone->GetTransform().SetLocalPosition(m_Rest->Positions[i]);
            bone->GetTransform().SetLocalRotation(m_Rest->Rotations[i]);
        }
}

// Finds or creates the entry for a write. A change of type wipes the old value: after SetInteger
// with 3, a SetBool on the same name makes GetInteger read 0.
Animator::Parameter& Animator::Slot(std::string_view i_Name, Parameter::eType i_Type)
{
    auto it = m_Parameters.find(i_Name);
    if (it == m_Parameters.end())
        it = m_Parameters.emplace(std::string(i_Name), Parameter{}).first;
    if (it->second.Type != i_Type)
        it->second = Parameter{i_Type};
    // Cleared on each write, even of an unchanged value; otherwise TryTransition could return
    // early and miss a condition that now holds.
    m_TransitionsSettled = false;
    return it->second;
}

const Animator::Parameter* Animator::Find(std::string_view i_Name) const
{
    // A clip reads the same parameter every frame: the last one found is kept (entries of the map
    // stay where they are, and none is ever removed).
    if (m_LastFound && i_Name == m_LastFoundName)
        return m_LastFound;
    auto it = m_Parameters.find(i_Name);
    if (it == m_Parameters.end())
        return nullptr;
    m_LastFoundName = it->first;
    m_LastFound = &it->second;
    return m_LastFound;
}

void Animator::SetTrigger(std::string_view i_Name)
{
    Slot(i_Name, Parameter::eType::Trigger).Bool = true;
}

void Animator::ResetTrigger(std::string_view i_Name)
{
    // Looks the name up without Slot, so clearing an unknown trigger creates nothing and a bool or
    // number of that name keeps its value.
    auto it = m_Parameters.find(i_Name);
    if (it != m_Parameters.end() && it->second.Type == Parameter::eType::Trigger)
    {
        it->second.Bool = false;
        m_TransitionsSettled = false;
    }
}

bool Animator::IsTriggerSet(std::string_view i_Name) const
{
    const Parameter* p = Find(i_Name);
    return p && p->Type == Parameter::eType::Trigger && p->Bool;
}

void Animator::SetInteger(std::string_view i_Name, int i_Value)
{
    Slot(i_Name, Parameter::eType::Integer).Integer = i_Value;
}

int Animator::GetInteger(std::string_view i_Name) const
{
    const Parameter* p = Find(i_Name);
    return p && p->Type == Parameter::eType::Integer ? p->Integer : 0;
}

void Animator::SetBool(std::string_view i_Name, bool i_Value)
{
    Slot(i_Name, Parameter::eType::Bool).Bool = i_Value;
}

bool Animator::GetBool(std::string_view i_Name) const
{
    const Parameter* p = Find(i_Name);
    return p && p->Type == Parameter::eType::Bool && p->Bool;
}

void Animator::SetFloat(std::string_view i_Name, float i_Value)
{
    Slot(i_Name, Parameter::eType::Float).Float = i_Value;
}

float Animator::GetFloat(std::string_view i_Name) const
{
    const Parameter* p = Find(i_Name);
    return p && p->Type == Parameter::eType::Float ? p->Float : 0.0f;
}

std::optional<float> Animator::FindFloat(std::string_view i_Name) const
{
    const Parameter* p = Find(i_Name);
    return p && p->Type == Parameter::eType::Float ? std::optional<float>(p->Float) : std::nullopt;
}

void Animator::SetSpeed(float i_Speed)
{
    KS_ASSERT(std::isfinite(i_Speed), "a speed that is not finite poisons the state time");
    m_Speed = i_Speed;
}

void Animator::Play(std::string_view i_State, float i_FadeSeconds)
{
    KS_CHECK(m_Controller, "playing a state needs a controller to find it in");
    const int state = m_Controller->FindState(i_State);
    KS_ASSERT(state >= 0, "playing an unknown state leaves the animator idle");
    Enter(state, i_FadeSeconds);
}

std::string_view Animator::CurrentStateName() const
{
    return m_Controller && m_State >= 0 ? std::string_view(m_Controller->StateName(m_State))
                                        : std::string_view();
}

std::shared_ptr<const Animator::RestPose> Animator::Shared(const RestPose& i_Pose)
{
    // A handful of rig sizes in a game: kept for the program's life, found by their values.
    static std::vector<std::shared_ptr<const RestPose>> s_Known;
    for (const auto& known : s_Known)
        if (*known == i_Pose)
            return known;
    s_Known.push_back(std::make_shared<const RestPose>(i_Pose));
    return s_Known.back();
}

// Takes the bones' present local values as the rest pose, so the skeleton must stand at rest when
// it runs: called in mid-clip it would record that pose, and later poses would be added on top of
// it.
void Animator::Rebind()
{
    RestPose rest;
    for (int i = 0; i < HumanoidRig::k_BoneCount; ++i)
    {
        GameObject* bone = HumanoidRig::FindBone(GetGameObject(), static_cast<eHumanoidBone>(i));
        m_Bones[static_cast<size_t>(i)] = bone;
        rest.Positions[static_cast<size_t>(i)] = bone ? bone->GetTransform().LocalPosition() : Vector3(0.0f);
        rest.Rotations[static_cast<size_t>(i)] =
            bone ? bone->GetTransform().LocalRotation() : k_QuaternionIdentity;
    }
    m_Rest = Shared(rest);
    m_BonesLookedUpAt = UINT64_MAX;
    // Pose shifts are in rig heights; the pelvis's rest height tells the rig's size.
    const float pelvisFraction = HumanoidRig::Info(eHumanoidBone::Pelvis).Offset.y;
    const float pelvisHeight = rest.Positions[static_cast<size_t>(eHumanoidBone::Pelvis)].y;
    // If the rig's fraction were 0.5, a pelvis at 0.9 would give a height of 1.8. A missing pelvis
    // reads as 0 and falls back to 1, since a height of 0 would cancel the pelvis shifts.
    m_Height = m_Bones[0] && pelvisHeight > 0.0f ? pelvisHeight / pelvisFraction : 1.0f;
    m_RootBase = GetTransform().LocalRotation();
}

void Animator::OnEnable()
{
    // Coming back from a ragdoll: the bones are wherever physics left them and the last pose is
    // stale, so nothing fades from it.
    m_Fading = false;
    // The state and its time are kept, so the clip goes on where it stopped; only the blend is
    // given up.
    m_HasPose = false;
    m_SkippedSeconds = 0.0f;
}

void Animator::SetFrameInterval(int i_Interval, int i_Phase)
{
    m_FrameInterval = std::max(1, i_Interval);
    // A negative phase leaves a negative remainder, hence the second one: phase -1 with interval 4
    // gives -1, then 3.
    m_FramePhase = ((i_Phase % m_FrameInterval) + m_FrameInterval) % m_FrameInterval;
}

void Animator::LateUpdate()
{
    if (m_Held)
        return;
    // Comes after the held check, so time spent held is dropped, and before the interval check, so
    // time of skipped frames is kept.
    m_SkippedSeconds += Time::DeltaTime();
    // With interval 4 and phase 1, frames 3, 7 and 11 are played, each with the time of four
    // frames.
    if (m_FrameInterval > 1 &&
        (Time::FrameCount() + static_cast<uint64_t>(m_FramePhase)) % static_cast<uint64_t>(m_FrameInterval) !=
            0)
        return;
    Evaluate(std::exchange(m_SkippedSeconds, 0.0f));
}

bool Animator::ConditionsHold(const AnimatorTransition& i_Transition) const
{
    // Evaluate advances m_StateTime after trying the transitions, so this compares the time
    // reached by the previous step.
    if (i_Transition.ExitTime >= 0.0f && m_StateTime < i_Transition.ExitTime)
        return false;
    for (const AnimatorCondition& c : i_Transition.Conditions)
    {
        const bool holds = c.Type == AnimatorCondition::eType::Trigger ? IsTriggerSet(c.Parameter)
                           : c.Type == AnimatorCondition::eType::If    ? GetBool(c.Parameter)
                                                                       : !GetBool(c.Parameter);
        if (!holds)
            return false;
    }
    return true;
}

void Animator::TryTransition()
{
    // Untimed conditions read only the parameters: unchanged since the last look, none holds.
    if (m_TransitionsSettled && !m_Controller->HasTimedTransitions())
        return;
    for (const auto& t : m_Controller->Transitions())
    {
        if (t.From >= 0 && t.From != m_State)
            continue;
        // Without this, an any-state transition resting on a plain bool would enter its own target
        // again each step and keep setting its time back to 0. A trigger is exempt because taking
        // the transition consumes it.
        if (t.From < 0 && t.To == m_State && !t.HasTrigger)
            continue;
        if (!ConditionsHold(t.Source))
            continue;
        // Only the taken transition's triggers are consumed; others stay set for a later step.
        for (const AnimatorCondition& c : t.Source.Conditions)
            if (c.Type == AnimatorCondition::eType::Trigger)
                ResetTrigger(c.Parameter);
        Enter(t.To, t.Source.FadeSeconds);
        return;
    }
    m_TransitionsSettled = true;
}

void Animator::Enter(int i_State, float i_FadeSeconds)
{
    // A fade needs a pose to start from, so the first state after a reset or an enable appears at
    // once. A fade of 0 also ends one in progress.
    m_Fading = m_HasPose && i_FadeSeconds > 0.0f;
    if (m_Fading)
    {
        // The last pose may itself be a blend, so a change in mid-fade starts from what was shown,
        // with no jump.
        m_FadeFrom = m_LastPose;
        m_FadeElapsed = 0.0f;
        m_FadeSeconds = i_FadeSeconds;
    }
    m_State = i_State;
    m_StateTime = 0.0f;
    m_TransitionsSettled = false;
}

void Animator::Evaluate(float i_Seconds)
{
    if (!m_Controller || m_State < 0)
        return;
    TryTransition();
    m_StateTime += i_Seconds * m_Speed;

    HumanoidPose pose;
    m_Controller->Clip(m_State)(AnimatorClipContext(*this, m_StateTime), pose);
    if (m_Fading)
    {
        // A 0.15 s fade in steps of 0.06 s blends at 0.4 and 0.8; the third step, at 0.18 s, shows
        // the clip alone.
        m_FadeElapsed += i_Seconds;
        if (m_FadeElapsed < m_FadeSeconds)
            pose = HumanoidPose::Blend(m_FadeFrom, pose, m_FadeElapsed / m_FadeSeconds);
        else
            m_Fading = false;
    }
    m_LastPose = pose;
    m_HasPose = true;
    Apply(pose);
}

void Animator::Apply(const HumanoidPose& i_Pose)
{
    if (!m_Rest)
        return; // never bound: no bones to write
    // The raw pointers hold only while no object has been released. A changed count sends the
    // lookup back to the handles, and a bone that is gone becomes null and is skipped below.
    if (m_BonesLookedUpAt != ObjectRegistry::Releases())
    {
        for (size_t i = 0; i < m_Bones.size(); ++i)
        {
            GameObject* bone = m_Bones[i].Get();
            m_BoneTransforms[i] = bone ? &bone->GetTransform() : nullptr;
        }
        m_BonesLookedUpAt = ObjectRegistry::Releases();
    }
    const RestPose& rest = *m_Rest;
    for (size_t i = 0; i < m_BoneTransforms.size(); ++i)
    {
        Transform* bone = m_BoneTransforms[i];
        if (!bone)
            continue;
        Transform& t = *bone;
        t.SetLocalRotation(rest.Rotations[i] * i_Pose.Rotations[i]);
        Vector3 position = rest.Positions[i];
        if (i == static_cast<size_t>(eHumanoidBone::Pelvis))
            position += i_Pose.PelvisOffset * m_Height;
        // Most bones keep their rest offset, and writing it again marks nothing below them.
        t.SetLocalPosition(position);
    }
    // Built from the recorded base, not the current rotation, so the turn does not pile up from
    // frame to frame.
    if (m_ApplyRootRotation)
        GetTransform().SetLocalRotation(m_RootBase * i_Pose.Root);
}
} // namespace Engine
