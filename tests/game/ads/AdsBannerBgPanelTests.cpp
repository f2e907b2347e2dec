#include "GameWorld.h"
#include "RaiseCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/banner/AdsBannerBgPanel.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KestruneSDKSlim;

static_assert(!Raisable<decltype(AdsBannerBgPanel::StateUpdatedListeners()), AdsBannerBgPanel&>);

namespace
{
// A panel on an ads canvas of the 1080 x 1920 reference, its strip across the bottom, with every
// state update it raises recorded.
struct PanelWorld : GameWorld
{
    explicit PanelWorld(bool i_FollowsBannerEvents = false) : GameWorld(false)
    {
        Engine::Screen::Set(1080, 1920, 420.0f);
        Engine::Scene& scene = Scenes->ActiveScene();
        AdsCanvas = &scene.CreateObject("AdsCanvas").AddComponent<Engine::Canvas>();
        Engine::GameObject& holder = scene.CreateObject("Panel", &AdsCanvas->GetGameObject());
        holder.SetActive(false);
        Engine::GameObject& strip = scene.CreateObject("Strip", &holder);
        Strip = &strip.AddComponent<Engine::RectTransform>();
        Strip->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        Strip->SizeDelta = {-40.0f, 10.0f};
        Image = &strip.AddComponent<Engine::Image>();
        Panel = &holder.AddComponent<AdsBannerBgPanel>();
        Panel->FollowsBannerEvents = i_FollowsBannerEvents;
        Panel->SetRefs();
        holder.SetActive(true);
        m_Token = AdsBannerBgPanel::StateUpdatedListeners().Subscribe(
            [this](AdsBannerBgPanel& i_Panel)
            {
                EXPECT_EQ(&i_Panel, Panel);
                Updates.push_back(i_Panel.IsBannerShown());
            });
        Loop->RunFrames(1);
    }
    ~PanelWorld() { AdsBannerBgPanel::StateUpdatedListeners().Unsubscribe(m_Token); }

    Engine::Canvas* AdsCanvas = nullptr;
    Engine::RectTransform* Strip = nullptr;
    Engine::Image* Image = nullptr;
    AdsBannerBgPanel* Panel = nullptr;
    std::vector<bool> Updates;

private:
    Engine::EventToken m_Token;
};
} // namespace

TEST(AdsBannerBgPanel, FindsItsImageRectangleAndCanvas)
{
    PanelWorld w;
    EXPECT_EQ(w.Panel->BannerBgPanelImage, w.Image);
    EXPECT_EQ(w.Panel->Rect(), w.Strip);
    EXPECT_EQ(w.Panel->AdsCanvas(), w.AdsCanvas);
}

// Down at wake; up with the banner's height (its width kept), down again, each change announced.
TEST(AdsBannerBgPanel, ShowsAtTheBannersHeightAndHides)
{
    struct Case
    {
        int Width, Height;
        float Dpi;
        float Pixels;
    };
    const Case cases[] = {
        {1080, 1920, 420.0f, 236.0f}, // 90 units at 2.625 pixels each
        {720, 1280, 320.0f, 100.0f},  // 50 units at 2
        {1080, 1920, 0.0f, 90.0f},    // dpi unknown: one pixel per unit
    };
    for (const Case& c : cases)
    {
        PanelWorld w;
        Engine::Screen::Set(c.Width, c.Height, c.Dpi);
        w.Loop->RunFrames(1);
        EXPECT_FALSE(w.Image->IsEnabled());
        EXPECT_TRUE(w.Updates.empty());

        w.Panel->OnBannerShown("None");
        EXPECT_TRUE(w.Image->IsEnabled());
        const float scale = w.AdsCanvas->ScaleFactor();
        EXPECT_NEAR(w.Strip->SizeDelta.y * scale, c.Pixels, 1e-3f) << c.Height << " at " << c.Dpi;
        EXPECT_FLOAT_EQ(w.Strip->SizeDelta.x, -40.0f);
        EXPECT_EQ(w.Panel->SizeDeltaDummy(), w.Strip->SizeDelta);
        EXPECT_EQ(w.Panel->ScreenHeight(), c.Height);

        w.Panel->OnBannerHidden("None");
        EXPECT_FALSE(w.Image->IsEnabled());
        EXPECT_EQ(w.Updates, (std::vector<bool>{true, false}));
    }
}

// Turning the screen while the banner is up gives the strip the new height and announces it
// again; while it is down a turn does nothing.
TEST(AdsBannerBgPanel, FollowsTheScreenSizeWhileUp)
{
    PanelWorld w;
    w.Panel->OnBannerShown("None");
    w.Loop->RunFrames(3);
    EXPECT_EQ(w.Updates.size(), 1u) << "an unchanged screen raises nothing";

    Engine::Screen::Set(1920, 1080, 420.0f); // 1080 px is over 400 units but not 720: 50 units
    w.Loop->RunFrames(1);
    EXPECT_EQ(w.Updates, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(w.Strip->SizeDelta.y * w.AdsCanvas->ScaleFactor(), 131.0f);
    const Engine::Vector2 turned = w.Strip->SizeDelta;

    w.Panel->OnBannerHidden("None");
    Engine::Screen::Set(1080, 1920, 420.0f);
    w.Loop->RunFrames(2);
    EXPECT_EQ(w.Updates, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(w.Image->IsEnabled());
    EXPECT_EQ(w.Strip->SizeDelta, turned);
}

TEST(AdsBannerBgPanel, HeightInTheMainCanvasUnits)
{
    PanelWorld w;
    // A main canvas drawn through a camera at half the reference: its units are two pixels.
    Engine::Canvas& main = w.Scenes->ActiveScene().CreateObject("Main").AddComponent<Engine::Canvas>();
    main.IsOverlay = false;
    main.ReferenceResolution = {540.0f, 960.0f};
    w.Panel->OnBannerShown("None");
    EXPECT_EQ(w.Panel->MainCanvas(), &main) << "a camera canvas comes before the first canvas";
    EXPECT_FLOAT_EQ(w.Panel->GetHeight(), 118.0f);
    EXPECT_FLOAT_EQ(w.Panel->GetHeight(w.AdsCanvas), 236.0f);

    EXPECT_EQ(w.Panel->GetHeight(nullptr), 0.0f);
    w.Panel->GetGameObject().SetActive(false);
    EXPECT_EQ(w.Panel->GetHeight(&main), 0.0f) << "not active in the scene";
    w.Panel->GetGameObject().SetActive(true);
    w.Panel->SetAdsCanvas(nullptr);
    EXPECT_EQ(w.Panel->GetHeight(&main), 0.0f);
    w.Panel->SetAdsCanvas(w.AdsCanvas);
    w.Panel->SetRect(nullptr);
    EXPECT_EQ(w.Panel->GetHeight(&main), 0.0f);
    // Without its rectangle a shown banner leaves the size alone.
    w.Panel->OnBannerShown("None");
    EXPECT_FLOAT_EQ(w.Strip->SizeDelta.y, 236.0f);
}

// Connected to the ads manager's global banner record, it follows every banner; a banner's own
// record, copied while the panel lived, may report after the panel is gone without reaching it.
TEST(AdsBannerBgPanel, FollowsTheGlobalBannerCallbacksWhileItLives)
{
    const size_t shownBefore = AdsManagerBase::BannerEventsGlobal.ShownEvent.ListenerCount();
    BannerEvents request;
    {
        PanelWorld w(true);
        request.InjectCallBacks(AdsManagerBase::BannerEventsGlobal, false);
        request.OnShown();
        EXPECT_TRUE(w.Panel->IsBannerShown());
        AdsManagerBase::BannerEventsGlobal.OnHidden();
        EXPECT_FALSE(w.Panel->IsBannerShown());
        EXPECT_EQ(w.Updates, (std::vector<bool>{true, false}));
    }
    EXPECT_EQ(AdsManagerBase::BannerEventsGlobal.ShownEvent.ListenerCount(), shownBefore);
    request.OnShown();
    request.OnHidden();
}
