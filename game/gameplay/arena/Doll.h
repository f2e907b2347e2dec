#pragma once

#include "engine/core/Component.h"

namespace Engine
{
class Animator;
} // namespace Engine

namespace KestruneSDKSlim
{
class Rotator;

// The giant figure on the billboard that turns to the players for red and away for green.
class Doll : public Engine::Component
{
public:
    Engine::Animator* GetAnimator() const { return m_Animator; }
    KestruneSDKSlim::Rotator* GetRotator() const { return m_Rotator; }

    // The first animator and turn animator of the hierarchy.
    void SetRefs();
    // The turn takes RedAreaRotateDuration; trigger "ToGreen".
    void StartGreen();
    // Trigger "ToRed".
    void StartRed();

    static constexpr const char* k_ToGreenTrigger = "ToGreen";
    static constexpr const char* k_ToRedTrigger = "ToRed";
    // The float the doll's turn clips read their length from.
    static constexpr const char* k_TurnDurationParameter = "TurnDuration";

protected:
    void Awake() override;

private:
    Engine::Animator* m_Animator = nullptr;
    KestruneSDKSlim::Rotator* m_Rotator = nullptr;
};
} // namespace KestruneSDKSlim
