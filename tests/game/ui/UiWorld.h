#pragma once

#include "GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/config/GameConfig.h"

#include <functional>
#include <string>

// The real game scene, one frame in, with a spare canvas for a test's own interface elements.
struct UiWorld : GameWorld
{
    UiWorld()
    {
        Frames(1);
        Canvas = &Scenes->ActiveScene().CreateObject("Test Canvas");
        Canvas->AddComponent<Engine::Canvas>().SortOrder = 50;
    }

    KestruneSDKSlim::GameConfig& Config() { return *KestruneSDKSlim::GameConfig::Instance(); }

    // A child of i_Parent (the test canvas by default) whose components are added and set by
    // i_Author before it wakes, as an authored object would be.
    Engine::GameObject& Author(const std::string& i_Name,
                               const std::function<void(Engine::GameObject&)>& i_Author,
                               Engine::GameObject* i_Parent = nullptr)
    {
        Engine::GameObject& object = Scenes->ActiveScene().CreateObject(i_Name, i_Parent ? i_Parent : Canvas);
        object.SetActive(false);
        object.AddComponent<Engine::RectTransform>();
        i_Author(object);
        object.SetActive(true);
        return object;
    }

    Engine::GameObject* Canvas = nullptr;
};
