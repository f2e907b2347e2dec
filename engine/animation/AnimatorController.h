#pragma once

#include "engine/animation/HumanoidPose.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Animator;

// What a clip sees while it computes a frame: its time in the state (advanced at the animator's
// speed) and the animator's parameters, so a clip can pick a variant or read a duration.
class AnimatorClipContext
{
public:
    AnimatorClipContext(const Animator& i_Animator, float i_Time) : m_Animator(&i_Animator), m_Time(i_Time) {}

    float Time() const { return m_Time; }
    int Integer(std::string_view i_Parameter) const;
    float Float(std::string_view i_Parameter, float i_Fallback) const;
    // The integer parameter folded into [0, i_Count), so any authored number picks some variant.
    int Variant(std::string_view i_Parameter, int i_Count) const;

private:
    const Animator* m_Animator;
    float m_Time;
};

// A procedural clip: fills a pose (reset to rest before the call) for the context's time.
using AnimatorClip = std::function<void(const AnimatorClipContext&, HumanoidPose&)>;

struct AnimatorCondition
{
    enum class eType
    {
        Trigger, // a fired trigger, consumed when its transition is taken
        If,      // a bool parameter that is true
        IfNot,   // a bool parameter that is false (or never set)
    };
    eType Type = eType::Trigger;
    std::string Parameter;

    static AnimatorCondition OnTrigger(std::string i_Name) { return {eType::Trigger, std::move(i_Name)}; }
    static AnimatorCondition If(std::string i_Name) { return {eType::If, std::move(i_Name)}; }
    static AnimatorCondition IfNot(std::string i_Name) { return {eType::IfNot, std::move(i_Name)}; }
};

struct AnimatorTransition
{
    std::string From; // a state name, or AnimatorController::k_AnyState
    std::string To;
    std::vector<AnimatorCondition> Conditions; // all must hold; none means "when the exit time is reached"
    float ExitTime = -1.0f;                    // seconds of state time before it may be taken; < 0: any time
    float FadeSeconds = 0.15f;                 // cross-fade from the pose shown when it was taken
};

// The shared description of a state machine: named states with their clips and the transitions
// between them. Many animators play one controller; each keeps its own state and parameters.
class AnimatorController
{
public:
    static constexpr std::string_view k_AnyState = "*";

    // The first state added is the default one, where every animator starts.
    void AddState(std::string i_Name, AnimatorClip i_Clip);
    // Both ends must name states already added (From may be k_AnyState). Transitions are tried
    // in the order added; an any-state transition re-enters the current state only on a trigger.
    void AddTransition(AnimatorTransition i_Transition);

    // A parameter every animator of this controller holds from the start (set or not, it reads
    // as never set), so setting it during play allocates nothing. Transitions declare theirs.
    void DeclareParameter(std::string i_Name);
    const std::vector<std::string>& Parameters() const { return m_Parameters; }

    // -1 for an unknown name.
    int FindState(std::string_view i_Name) const;
    int StateCount() const { return static_cast<int>(m_States.size()); }
    const std::string& StateName(int i_State) const { return m_States.at(static_cast<size_t>(i_State)).Name; }
    const AnimatorClip& Clip(int i_State) const { return m_States.at(static_cast<size_t>(i_State)).Clip; }

    struct CompiledTransition
    {
        int From; // -1 for any state
        int To;
        AnimatorTransition Source;
        bool HasTrigger;
    };
    const std::vector<CompiledTransition>& Transitions() const { return m_Transitions; }
    // Some transition waits for an exit time (or has no condition), so it may hold as time passes.
    bool HasTimedTransitions() const { return m_HasTimedTransitions; }

private:
    struct State
    {
        std::string Name;
        AnimatorClip Clip;
    };
    std::vector<State> m_States;
    std::vector<CompiledTransition> m_Transitions;
    std::vector<std::string> m_Parameters;
    bool m_HasTimedTransitions = false;
};
} // namespace Engine
