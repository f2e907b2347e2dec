#pragma once

#include "GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace KestruneSDKSlim::Testing
{
// The real game scene (so resets go through the game loop) with helpers to author animated
// objects: a component is added while its object is inactive, set up, and the object then
// activated, the way an authored scene wakes.
class AnimatorWorld : public ::testing::Test
{
protected:
    AnimatorWorld() { World.Frames(1); }

    Engine::GameObject& Object(const std::string& i_Name = "Animated", Engine::GameObject* i_Parent = nullptr)
    {
        return World.Scenes->ActiveScene().CreateObject(i_Name, i_Parent);
    }

    template <typename T, typename Setup> T& Author(Engine::GameObject& i_Object, Setup i_Setup)
    {
        i_Object.SetActive(false);
        T& component = i_Object.AddComponent<T>();
        i_Setup(component);
        i_Object.SetActive(true);
        return component;
    }

    // The frame count covers i_Seconds of the 60 Hz clock.
    void Seconds(float i_Seconds) { World.Seconds(i_Seconds); }

    GameWorld World;
};

inline ::testing::AssertionResult Near(Engine::Vector3 i_Actual, Engine::Vector3 i_Expected,
                                       float i_Tolerance = 1e-3f)
{
    if (glm::length(i_Actual - i_Expected) <= i_Tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << i_Actual.x << ", " << i_Actual.y << ", " << i_Actual.z << ") is not (" << i_Expected.x
           << ", " << i_Expected.y << ", " << i_Expected.z << ")";
}

// The same rotation (q and -q are one rotation).
inline ::testing::AssertionResult SameRotation(Engine::Quaternion i_Actual, Engine::Quaternion i_Expected)
{
    if (std::abs(glm::dot(i_Actual, i_Expected)) >= 1.0f - 1e-5f)
        return ::testing::AssertionSuccess();
    const Engine::Vector3 actual = glm::degrees(glm::eulerAngles(i_Actual));
    const Engine::Vector3 expected = glm::degrees(glm::eulerAngles(i_Expected));
    return ::testing::AssertionFailure()
           << "euler (" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

inline Engine::Quaternion AboutY(float i_Degrees)
{
    return glm::angleAxis(glm::radians(i_Degrees), Engine::Vector3(0.0f, 1.0f, 0.0f));
}
} // namespace KestruneSDKSlim::Testing
