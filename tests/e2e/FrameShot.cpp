/*
 * Draws the scenes, then their interface over them, and passes the pixels through a PNG file, so
 * that tests look at what was really written. The checks here don't stop the function: after a
 * failed write it still goes on to load the path.
 */
#include "FrameShot.h"

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

Picture ShootFrame(Engine::Renderer& i_Renderer, Engine::Window& i_Window, Engine::SceneManager& i_Scenes,
                   float i_Seconds, const std::filesystem::path& i_Folder, const std::string& i_Name)
{
    i_Renderer.BeginFrame(i_Window.DrawableWidth(), i_Window.DrawableHeight());
    i_Renderer.RenderScene(i_Scenes, i_Seconds);
    Engine::UiRenderer builder;
    Engine::UiDrawList ui;
    builder.Build(i_Scenes, ui);
    i_Renderer.DrawUi(ui);
    EXPECT_EQ(i_Renderer.TakeGlError(), 0u);
    const std::string path = (i_Folder / i_Name).string();
    std::string error;
    EXPECT_TRUE(Engine::WritePng(path, i_Renderer.FrameWidth(), i_Renderer.FrameHeight(),
                                 i_Renderer.ReadPixels(), &error))
        << error;
    // The folder named by the variable must exist: copy_file creates no directories and throws on
    // failure.
    if (const char* keep = std::getenv("KS_KEEP_SHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / i_Name,
                                   std::filesystem::copy_options::overwrite_existing);
    return LoadPicture(path);
}
