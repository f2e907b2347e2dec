#include "GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/preview/AdsInterstitialPreview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
// Steps of 1/8 s: the count's half seconds are whole numbers of frames, with no rounding.
constexpr float k_Frame = 0.125f;

// A preview authored as the ads canvas has it, on an empty scene: the overlay "Root" under it,
// the number on "Count" inside the overlay.
struct PreviewWorld : GameWorld
{
    PreviewWorld() : GameWorld(false)
    {
        Engine::Scene& scene = Scenes->ActiveScene();
        Engine::GameObject& holder = scene.CreateObject("Preview");
        Engine::GameObject& root = scene.CreateObject(AdsInterstitialPreview::k_RootName, &holder);
        Engine::GameObject& frame = scene.CreateObject("Frame", &root);
        scene.CreateObject(AdsInterstitialPreview::k_CountName, &frame).AddComponent<Engine::RichText>();
        root.SetActive(false);
        Preview = &holder.AddComponent<AdsInterstitialPreview>();
        Preview->SetRefs();
        Loop->RunFrames(1, k_Frame);
    }

    void Step(int i_Frames = 1) { Loop->RunFrames(i_Frames, k_Frame); }
    bool OverlayUp() const { return Preview->Root->ActiveSelf(); }
    std::string Number() const { return Preview->CountText->GetText(); }

    AdsInterstitialPreview* Preview = nullptr;
    std::vector<std::string> Calls;
};
} // namespace

TEST(AdsInterstitialPreview, FindsItsOverlayAndNumberByName)
{
    PreviewWorld w;
    ASSERT_NE(w.Preview->Root, nullptr);
    EXPECT_EQ(w.Preview->Root->Name(), "Root");
    ASSERT_NE(w.Preview->CountText, nullptr);
    EXPECT_EQ(w.Preview->CountText->GetGameObject().Name(), "Count");
}

// 3, 2 and 1 for half a second each; the ad is asked for as 1 runs out, while 0 shows; the
// overlay closes half a second later. Real time counts, so a stopped game clock changes nothing.
TEST(AdsInterstitialPreview, CountsThreeTwoOneThenShowsTheAdAndCloses)
{
    PreviewWorld w;
    Engine::Time::SetTimeScale(0.0f);
    w.Preview->Show([&w] { w.Calls.push_back("ad"); }, [&w] { w.Calls.push_back("close"); });
    EXPECT_TRUE(w.OverlayUp());
    EXPECT_EQ(w.Number(), "3");

    struct Row
    {
        int Frame; // frames of 1/8 s after Show
        const char* Number;
        bool Up;
        std::vector<std::string> Calls;
    };
    const Row rows[] = {
        {3, "3", true, {}},
        {4, "2", true, {}},
        {7, "2", true, {}},
        {8, "1", true, {}},
        {11, "1", true, {}},
        {12, "0", true, {"ad"}},
        {15, "0", true, {"ad"}},
        {16, "0", false, {"ad", "close"}},
        {40, "0", false, {"ad", "close"}},
    };
    int frame = 0;
    for (const Row& row : rows)
    {
        w.Step(row.Frame - frame);
        frame = row.Frame;
        EXPECT_EQ(w.Number(), row.Number) << "frame " << frame;
        EXPECT_EQ(w.OverlayUp(), row.Up) << "frame " << frame;
        EXPECT_EQ(w.Calls, row.Calls) << "frame " << frame;
    }
    EXPECT_FALSE(w.Preview->IsCounting());
}

TEST(AdsInterstitialPreview, ShowingAgainWhileCountingRestartsWithTheNewRequest)
{
    PreviewWorld w;
    w.Preview->Show([&w] { w.Calls.push_back("first ad"); }, [&w] { w.Calls.push_back("first close"); });
    w.Step(10);
    ASSERT_EQ(w.Number(), "1");
    w.Preview->Show([&w] { w.Calls.push_back("second ad"); }, [&w] { w.Calls.push_back("second close"); });
    EXPECT_EQ(w.Number(), "3");
    w.Step(11);
    EXPECT_EQ(w.Number(), "1");
    EXPECT_TRUE(w.Calls.empty()) << "the first request's ad is never asked for";
    w.Step(1);
    EXPECT_EQ(w.Calls, (std::vector<std::string>{"second ad"}));
    w.Step(4);
    EXPECT_EQ(w.Calls, (std::vector<std::string>{"second ad", "second close"}));
    EXPECT_FALSE(w.OverlayUp());
}

TEST(AdsInterstitialPreview, DisabledItShowsTheAdAtOnceWithoutTheOverlay)
{
    PreviewWorld w;
    w.Preview->IsEnabled = false;
    w.Preview->Show([&w] { w.Calls.push_back("ad"); }, [&w] { w.Calls.push_back("close"); });
    EXPECT_EQ(w.Calls, (std::vector<std::string>{"ad", "close"}));
    EXPECT_FALSE(w.OverlayUp());
    EXPECT_FALSE(w.Preview->IsCounting());
    w.Preview->Show(); // with neither callback
    w.Step(20);
    EXPECT_EQ(w.Calls.size(), 2u);
}

// Closing stops the count for good and runs the close callback once; callbacks may close or
// restart the preview themselves.
TEST(AdsInterstitialPreview, CloseStopsTheCountAndCallbacksMayReenter)
{
    {
        PreviewWorld w;
        w.Preview->Show([&w] { w.Calls.push_back("ad"); }, [&w] { w.Calls.push_back("close"); });
        w.Step(5);
        w.Preview->Close();
        w.Preview->Close();
        w.Step(20);
        EXPECT_EQ(w.Calls, (std::vector<std::string>{"close"}));
        EXPECT_FALSE(w.OverlayUp());
    }
    {
        // An ad that fails at once and closes the preview from inside the request.
        PreviewWorld w;
        w.Preview->Show(
            [&w]
            {
                w.Calls.push_back("ad");
                w.Preview->Close();
            },
            [&w] { w.Calls.push_back("close"); });
        w.Step(20);
        EXPECT_EQ(w.Calls, (std::vector<std::string>{"ad", "close"}));
        EXPECT_FALSE(w.OverlayUp());
    }
    {
        // A close callback that asks for the next preview keeps it up and counting.
        PreviewWorld w;
        bool again = true;
        w.Preview->Show({},
                        [&w, &again]
                        {
                            w.Calls.push_back("close");
                            if (std::exchange(again, false))
                                w.Preview->Show();
                        });
        w.Step(16);
        EXPECT_EQ(w.Calls, (std::vector<std::string>{"close"}));
        EXPECT_TRUE(w.OverlayUp());
        EXPECT_EQ(w.Number(), "3");
        w.Step(16);
        EXPECT_FALSE(w.OverlayUp());
    }
}
