/*
 * Builds small physics scenes for tests and records what triggers report. World ties a physics
 * world to a scene manager, its helpers create objects in the active scene, and time advances in
 * fixed ticks of k_Step. TriggerProbe appends its callbacks to a log that belongs to the test, so
 * that log must exist whenever a callback fires.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "LogCapture.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PhysicsTest
{
using namespace Engine;

constexpr float k_Step = 0.02f;

// A scene manager with its physics world, stepped directly or through a frame loop.
struct World
{
    // Time is shared by the whole process, so it is reset on entry and on exit; otherwise one
    // test's clock would carry into the next.
    World() { Time::Reset(); }
    ~World() { Time::Reset(); }

    GameObject& Object(const std::string& i_Name, Vector3 i_Position, GameObject* i_Parent = nullptr)
    {
        GameObject& object = Scenes.ActiveScene().CreateObject(i_Name, i_Parent);
        object.GetTransform().SetPosition(i_Position);
        return object;
    }
    // A static box whose top face is at i_Top.
    GameObject& Floor(float i_Top = 0.0f, Vector3 i_Size = Vector3(40.0f, 1.0f, 40.0f))
    {
        // The centre lies half the height below the top: i_Top 0 with height 1 puts it at y =
        // -0.5.
        GameObject& floor = Object("Floor", Vector3(0.0f, i_Top - 0.5f * i_Size.y, 0.0f));
        floor.AddComponent<BoxCollider>(i_Size);
        return floor;
    }
    GameObject& DynamicBox(const std::string& i_Name, Vector3 i_Position, Vector3 i_Size = Vector3(1.0f),
                           float i_Mass = 1.0f)
    {
        GameObject& box = Object(i_Name, i_Position);
        box.AddComponent<Rigidbody>().SetMass(i_Mass);
        box.AddComponent<BoxCollider>(i_Size);
        return box;
    }
    GameObject& DynamicSphere(const std::string& i_Name, Vector3 i_Position, float i_Radius = 0.5f)
    {
        GameObject& ball = Object(i_Name, i_Position);
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>(i_Radius);
        return ball;
    }
    GameObject& Trigger(const std::string& i_Name, Vector3 i_Position, Vector3 i_Size)
    {
        GameObject& trigger = Object(i_Name, i_Position);
        trigger.AddComponent<BoxCollider>(i_Size).SetTrigger(true);
        return trigger;
    }

    void Steps(int i_Count)
    {
        for (int i = 0; i < i_Count; ++i)
            Physics.Step(k_Step);
    }
    // Rounds to the nearest whole step, so 0.5 s gives 25. Without the added half, a quotient just
    // under a whole number would lose a step.
    void Seconds(float i_Seconds) { Steps(static_cast<int>(i_Seconds / k_Step + 0.5f)); }

    // Must stay declared before Physics, which is constructed from it; members are built in this
    // order and destroyed in reverse.
    SceneManager Scenes;
    PhysicsWorld Physics{Scenes};
};

// Each trigger hook as "hook self<other", with an optional action on enter.
class TriggerProbe : public Component
{
public:
    explicit TriggerProbe(std::vector<std::string>& io_Log) : m_Log(&io_Log) {}
    std::function<void(Collider&)> OnEnterDo;

protected:
    void OnTriggerEnter(Collider& i_Other) override
    {
        Record("enter", i_Other);
        // The action is taken out before it runs, so it fires once per assignment and a nested
        // enter finds it empty.
        if (OnEnterDo)
            std::exchange(OnEnterDo, nullptr)(i_Other);
    }
    void OnTriggerStay(Collider& i_Other) override { Record("stay", i_Other); }
    void OnTriggerExit(Collider& i_Other) override { Record("exit", i_Other); }

private:
    void Record(const char* i_Hook, const Collider& i_Other)
    {
        m_Log->push_back(std::string(i_Hook) + " " + GetGameObject().Name() + "<" +
                         i_Other.GetGameObject().Name());
    }
    std::vector<std::string>* m_Log;
};

using Testing::LogCapture;
} // namespace PhysicsTest
