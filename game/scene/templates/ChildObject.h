#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace StillStanding
{
// A child of i_Parent, made in i_Parent's scene, at i_LocalPosition from it.
inline Engine::GameObject& Child(Engine::GameObject& i_Parent, const char* i_Name,
                                 Engine::Vector3 i_LocalPosition = Engine::Vector3(0.0f))
{
    Engine::GameObject& child = i_Parent.GetScene().CreateObject(i_Name, &i_Parent);
    child.GetTransform().SetLocalPosition(i_LocalPosition);
    return child;
}
} // namespace StillStanding
