#pragma once

#include "engine/core/Pointer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

// A scene with one canvas on a screen the size of the reference, so canvas units are pixels.
class UiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Pointer::Reset();
        Engine::Screen::Set(1080, 1920, 0.0f);
        m_CanvasObject = &Scene().CreateObject("Canvas");
        m_Canvas = &m_CanvasObject->AddComponent<Engine::Canvas>();
    }
    void TearDown() override
    {
        Engine::Pointer::Reset();
        Engine::Screen::Set(1080, 1920, 0.0f);
    }

    Engine::Scene& Scene() { return m_Scenes.ActiveScene(); }

    // An element pinned by its centre at i_Center (from the canvas's lower left) with a size.
    Engine::GameObject& Element(const std::string& i_Name, Engine::Vector2 i_Center, Engine::Vector2 i_Size,
                                Engine::GameObject* i_Parent = nullptr)
    {
        Engine::GameObject& object = Scene().CreateObject(i_Name, i_Parent ? i_Parent : m_CanvasObject);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(0.0f));
        rect.AnchoredPosition = i_Center;
        rect.SizeDelta = i_Size;
        return object;
    }
    Engine::Image& ImageElement(const std::string& i_Name, Engine::Vector2 i_Center, Engine::Vector2 i_Size,
                                Engine::GameObject* i_Parent = nullptr)
    {
        return Element(i_Name, i_Center, i_Size, i_Parent).AddComponent<Engine::Image>();
    }

    Engine::SceneManager m_Scenes;
    Engine::GameObject* m_CanvasObject = nullptr;
    Engine::Canvas* m_Canvas = nullptr;
};
