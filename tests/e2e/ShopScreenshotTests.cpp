#include "Picture.h"
#include "app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "game/economy/shop/ShopManager.h"
#include "game/scene/GameSceneAssembly.h"
#include "game/scene/PreviewStageAssembly.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace
{
using namespace KestruneSDKSlim;

// The shop opened from the welcome screen over the arena, a locked skin looked at: the dancing
// preview wears its blue shirt inside the preview element, the random unlock for coins is offered
// under the slots, and the arena still draws behind the card.
TEST(ShopScreenshot, TheShopShowsTheLookedAtSkinOnItsDancingPreview)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempFolder data("shopshot");
    {
        // A player some levels in with coins for a common skin: the unlock buttons show.
        Engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data.Path())) << store.LastError();
        store.SetInt("Coin", 260);
        store.SetInt("HighScoreLevel", 7);
        store.Close();
    }
    StillStanding::LaunchOptions options;
    options.Seed = 1;
    options.DataDir = data.Path();
    options.Frames = 1; // a driven run: the game scene at once, the simulated clock
    StillStanding::Runtime runtime;
    if (runtime.Start(options) != 0)
        GTEST_SKIP() << "no OpenGL context for a window here: " << runtime.Window().LastError();
    Engine::Window& window = runtime.Window();
    Engine::Renderer renderer;
    ASSERT_TRUE(renderer.Initialize()) << renderer.LastError();
    runtime.Scenes().LoadScene(StillStanding::k_GameSceneName);
    const auto seconds = [&](float i_Seconds)
    {
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f); ++i)
            runtime.Frame(1.0f / 60.0f, true);
    };
    seconds(3.0f); // the welcome screen is up

    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    ASSERT_TRUE(shop);
    shop->OpenShop(Shop::eItemType::Skin);
    const Shop::ItemData* looked = nullptr;
    for (const Shop::ItemData& item : Shop::ShopManager::GetItems(Shop::eItemType::Skin))
        if (item.Name == "Skin_Common_3")
            looked = &item;
    ASSERT_TRUE(looked && looked->Look);
    ASSERT_FALSE(looked->IsUnlocked());
    shop->SelectItem(*looked, true);
    seconds(1.5f); // the fade, the slots' appearance

    renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight());
    renderer.RenderScene(runtime.Scenes(), 4.5f);
    Engine::UiRenderer builder;
    Engine::UiDrawList ui;
    builder.Build(runtime.Scenes(), ui);
    renderer.DrawUi(ui);
    ASSERT_EQ(renderer.TakeGlError(), 0u);
    EXPECT_EQ(renderer.Stats().TargetPasses, 1);
    const std::string path = (data.Path() / "shop.png").string();
    std::string error;
    ASSERT_TRUE(Engine::WritePng(path, renderer.FrameWidth(), renderer.FrameHeight(), renderer.ReadPixels(), &error))
        << error;
    if (const char* keep = std::getenv("KS_KEEP_SHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / "shop.png",
                                   std::filesystem::copy_options::overwrite_existing);
    const Picture shot = LoadPicture(path);
    ASSERT_TRUE(shot.Pixels);

    // The preview element's rectangle on the screen (pointer pixels, y up) turned into rows.
    Engine::GameObject* element = StillStanding::FindShopPreviewElement(runtime.Scenes().ActiveScene());
    ASSERT_TRUE(element);
    const Engine::RectTransform* rect = element->GetComponent<Engine::RectTransform>();
    ASSERT_TRUE(rect);
    Engine::Vector2 lo{1e9f}, hi{-1e9f};
    const float scale = static_cast<float>(shot.Height) / 1920.0f;
    for (const Engine::Vector2 corner : rect->CanvasCorners())
    {
        lo = glm::min(lo, corner * scale);
        hi = glm::max(hi, corner * scale);
    }
    // The shirt is blue; the level's colour scheme tints the light, so only its blueness is kept.
    int shirtPixels = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
        {
            const Picture::Rgb p = shot.At(x, shot.Height - 1 - y);
            if (p.B > p.R + 15 && p.B >= p.G)
                ++shirtPixels;
        }
    EXPECT_GT(shirtPixels, 300) << "the previewed shirt inside the preview element";
    // The arena draws behind the dimmed backdrop: down the margin beside the card its colours vary
    // (board, grid, water), where a backdrop over nothing would be flat.
    int darkest = 255, brightest = 0;
    for (int y = shot.Height / 10; y < shot.Height * 9 / 10; ++y)
    {
        const Picture::Rgb p = shot.At(8, y);
        darkest = std::min(darkest, p.R + p.G + p.B);
        brightest = std::max(brightest, p.R + p.G + p.B);
    }
    EXPECT_GT(brightest - darkest, 60);
    // The coins' random unlock, a yellow pill under the grid.
    const auto yellow = [](Picture::Rgb p) { return p.R > 220 && p.G > 170 && p.B < 140; };
    EXPECT_GT(shot.Share(0.86f, 0.93f, yellow), 0.2f);
}
} // namespace
