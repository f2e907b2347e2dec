#pragma once

#include "engine/core/Object.h"

#include <cstdint>

namespace Engine
{
class GameObject;
class Transform;
class Scene;
class SceneManager;
class Collider;
class PhysicsWorld;

// Base of all behaviour attached to a scene object. The scene manager calls the hooks below; each
// phase visits components in ascending execution order, ties in the order they were added.
//
// When the hooks run:
// - Awake: once, the first time the object is active in the hierarchy (at once when added to an
//   active object, at scene load or template instantiation after the whole tree exists, so
//   children and siblings can be found). Runs even when the component itself is disabled.
// - OnEnable / OnDisable: each time the component becomes / stops being enabled on an object that
//   is active in the hierarchy; OnEnable follows Awake directly. Subscribe to events here.
// - Start: once, before the component's first Update, at the beginning of the next frame.
// - FixedUpdate: each physics step (several or none per frame). LateUpdate: after every Update
//   and the frame's tweens.
// - OnDestroy: once, when the object or component is destroyed (deferred to the end of the
//   frame unless destroyed immediately), if Awake ran. OnDisable precedes it when enabled.
class Component : public Object
{
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    SceneManager& GetSceneManager() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool i_Enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return m_IsOn; }
    bool IsAwake() const { return m_Awoken; }
    bool IsStarted() const { return m_Started; }
    bool IsBeingDestroyed() const { return m_PendingDestroy; }

    int ExecutionOrder() const { return m_ExecutionOrder; }
    // Subclasses set their priority in their constructor; a later change re-sorts at once.
    void SetExecutionOrder(int i_Order);

    template <typename T> T* GetComponent() const;

    // The frame hooks, for PauseFrameHook.
    enum class eFrameHook : uint8_t
    {
        FixedUpdate = 0,
        Update = 1,
        LateUpdate = 2,
    };

protected:
    Component() = default;

    // A hook with nothing to do for a while is not called until resumed, and its phase then
    // passes the component by without reading it: what a crowd of idle components would cost.
    // Resumed during its phase, it is called in that same pass if its turn has not come yet.
    void PauseFrameHook(eFrameHook i_Hook, bool i_Paused);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks only note that the component has none, so its phase stops visiting it.
    virtual void Update() { m_IdlePhases |= PhaseBit(k_UpdatePhase); }
    virtual void FixedUpdate() { m_IdlePhases |= PhaseBit(k_FixedPhase); }
    virtual void LateUpdate() { m_IdlePhases |= PhaseBit(k_LatePhase); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Like the frame hooks: the base ones note that such events need not reach this component.
    virtual void OnTriggerEnter(Collider&) { m_DeafTriggerHooks |= k_DeafToEnter; }
    virtual void OnTriggerStay(Collider&) { m_DeafTriggerHooks |= k_DeafToStay; }
    virtual void OnTriggerExit(Collider&) { m_DeafTriggerHooks |= k_DeafToExit; }
    virtual void OnApplicationPause(bool) {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend class TriggerSystem; // delivers the trigger hooks after each physics step

    // The per-frame phases.
    static constexpr int k_FixedPhase = 0;
    static constexpr int k_UpdatePhase = 1;
    static constexpr int k_LatePhase = 2;
    static constexpr int k_PhaseCount = 3;
    static constexpr uint8_t PhaseBit(int i_Phase) { return static_cast<uint8_t>(1u << i_Phase); }
    static constexpr uint8_t k_AllPhases = 7;
    static constexpr uint8_t k_NotStarted = 8; // in the schedule's bits: Start has not run yet
    bool IsIdle() const { return m_IdlePhases == k_AllPhases; }
    // The phases the schedule passes this component by in now.
    uint8_t SkippedPhases() const
    {
        return static_cast<uint8_t>(m_IdlePhases | m_PausedPhases | (m_Started ? 0 : k_NotStarted));
    }

    GameObject* m_GameObject = nullptr;
    uint64_t m_Sequence = 0;
    int m_ExecutionOrder = 0;
    int m_RunIndex = -1;        // slot in the scene manager's running list
    uint8_t m_IdlePhases = 0;   // phases whose hook it does not have; all three: not scheduled
    uint8_t m_PausedPhases = 0; // phases whose hook is paused (PauseFrameHook)
    // Trigger hooks it has none of its own for, one bit per kind (the world's event order).
    static constexpr uint8_t k_DeafToEnter = 1;
    static constexpr uint8_t k_DeafToStay = 2;
    static constexpr uint8_t k_DeafToExit = 4;
    uint8_t m_DeafTriggerHooks = 0;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_IsOn = false;
    bool m_PendingDestroy = false;
};
} // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine
{
template <typename T> T* Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}
} // namespace Engine
