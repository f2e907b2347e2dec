/*
 * Checks object handles, scene searches, templates, scene changes, fixed stepping and the random
 * generator. The scene tests each build their own SceneManager, which starts with an active scene,
 * so no objects are shared between them. Time is global instead, which is why the frame loop test
 * resets it at both ends. Handles serve as the probe for lifetime: they read null once their
 * object is gone, where a plain reference would dangle.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
struct Marker : Component
{
    int Value = 0;
};
struct Other : Component
{
};
struct Counter : Component
{
    int Fixed = 0, Updates = 0;
    void FixedUpdate() override { ++Fixed; }
    void Update() override { ++Updates; }
};
} // namespace

TEST(Handle, ReadsNullAfterReleaseAndAfterTheSlotIsReused)
{
    SceneManager scenes;
    GameObject& a = scenes.ActiveScene().CreateObject("a");
    Handle<GameObject> handle(&a);
    Handle<Marker> marker(&a.AddComponent<Marker>());
    // Copied now, because the reference a must not be used once the object is destroyed.
    const ObjectId oldId = a.Id();
    EXPECT_EQ(handle.Get(), &a);
    scenes.DestroyImmediate(a);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(marker);
    // The freed slot is reused by the next object, under a new generation.
    GameObject& b = scenes.ActiveScene().CreateObject("b");
    // Stops the test here if the slot is not reused, since the checks below would then prove
    // nothing about generations.
    ASSERT_EQ(b.Id().Index, oldId.Index) << "the freed slot is reused first";
    EXPECT_NE(b.Id().Generation, oldId.Generation);
    // The old handle's slot is occupied again, but the generation differs, so it reads null and
    // not b.
    EXPECT_FALSE(handle);
    EXPECT_EQ(Handle<GameObject>(&b).Get(), &b);
}

TEST(Scene, FindsByTypeAndByExactDescendantNameIncludingInactive)
{
    SceneManager scenes;
    Scene& scene = scenes.ActiveScene();
    GameObject& root = scene.CreateObject("Root");
    GameObject& hidden = scene.CreateObject("Hidden", &root);
    GameObject& title = scene.CreateObject("Title", &hidden);
    // Title is not switched off itself; it counts as inactive through its parent, which hides its
    // Marker from the default search.
    hidden.SetActive(false);
    title.AddComponent<Marker>().Value = 3;
    // A near miss for the search: a match by prefix could confuse it with Title.
    scene.CreateObject("TitleBar", &root);

    EXPECT_EQ(root.FindDescendant("Title"), &title);
    EXPECT_EQ(root.FindDescendant("Titl"), nullptr);
    EXPECT_EQ(title.Path(), "Root/Hidden/Title");
    EXPECT_EQ(scenes.FindObjectOfType<Marker>(), nullptr) << "inactive objects are skipped by default";
    ASSERT_NE(scenes.FindObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(scenes.FindObjectOfType<Marker>(true)->Value, 3);
    EXPECT_EQ(scenes.FindObjectOfType<Other>(true), nullptr);
}

TEST(Scene, TemplatesBuildAWholeTreeBeforeAnyComponentWakes)
{
    SceneManager scenes;
    struct Looker : Component
    {
        bool SawChild = false;
        void Awake() override { SawChild = GetGameObject().FindDescendant("Child") != nullptr; }
    };
    // Looker is added before Child exists, so SawChild can be true only if Awake waits until the
    // builder has finished the tree.
    ObjectTemplate tmpl{"Thing", [](GameObject& root) {
                            root.AddComponent<Looker>();
                            root.GetScene().CreateObject("Child", &root).AddComponent<Marker>();
                        }};
    scenes.Templates().Register(tmpl);
    GameObject& made = scenes.Instantiate(*scenes.Templates().Find("Thing"));
    EXPECT_EQ(made.Name(), "Thing");
    EXPECT_TRUE(made.GetComponent<Looker>()->SawChild);
    EXPECT_EQ(scenes.Templates().Find("Nope"), nullptr);
}

TEST(Scene, KeptObjectsSurviveASceneChange)
{
    SceneManager scenes;
    scenes.RegisterScene("Game", [](Scene& s) { s.CreateObject("Level").AddComponent<Marker>(); });
    GameObject& keeper = scenes.ActiveScene().CreateObject("Keeper");
    keeper.AddComponent<Other>();
    Handle<GameObject> kept(&keeper);
    Handle<GameObject> dropped(&scenes.ActiveScene().CreateObject("Dropped"));
    scenes.KeepAcrossScenes(keeper);
    scenes.LoadScene("Game");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_NE(scenes.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(scenes.FindObjectOfType<Other>(), nullptr);
}

TEST(Scene, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    SceneManager scenes;
    scenes.RegisterScene("Game", [](Scene& s) { s.CreateObject("Level"); });
    AsyncSceneLoad& load = scenes.LoadSceneAsync("Game", 3);
    load.AllowSceneActivation = false;
    // Five frames are begun, yet the load stays at 0.9 and is not done while activation is held
    // back.
    for (int i = 0; i < 5; ++i)
        scenes.BeginFrame();
    EXPECT_FLOAT_EQ(load.Progress(), 0.9f);
    EXPECT_FALSE(load.IsDone());
    load.AllowSceneActivation = true;
    scenes.BeginFrame();
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(scenes.ActiveScene().Name(), "Game");
}

TEST(FrameLoop, FixedStepsFollowScaledTimeAtFiftyHertz)
{
    // Clears time left by an earlier test, so the step counts start from zero.
    Time::Reset();
    SceneManager scenes;
    FrameLoop loop(scenes);
    auto& c = scenes.ActiveScene().CreateObject("c").AddComponent<Counter>();
    loop.RunFrames(60);
    EXPECT_EQ(c.Updates, 60);
    // Sixty frames make one second, which holds 50 steps of 0.02 s. At half scale the next 60
    // frames add 0.5 s of game time and 25 steps: 75 steps, 1.5 s scaled, 2 s unscaled.
    EXPECT_EQ(c.Fixed, 50);
    Time::SetTimeScale(0.5f);
    loop.RunFrames(60);
    EXPECT_EQ(c.Fixed, 75);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-4);
    EXPECT_NEAR(Time::GameTime(), 1.5, 1e-4);
    // Keeps the half time scale from leaking into later tests.
    Time::Reset();
}

TEST(Random, SameSeedSameSequenceAndBoundsHold)
{
    Random a(42), b(42), c(43);
    int differs = 0;
    for (int i = 0; i < 100; ++i)
    {
        const uint32_t x = a.NextUInt();
        ASSERT_EQ(x, b.NextUInt());
        // Draws from c on every pass, so the three sequences stay in step. The limit of 90 leaves
        // room for chance matches.
        differs += x != c.NextUInt() ? 1 : 0;
    }
    EXPECT_GT(differs, 90);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i)
    {
        const int v = a.Range(0, 3);
        // The whole-number range leaves out its upper end, so 0, 1 and 2 are allowed; the float
        // range below may touch its upper end.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        const float f = a.Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Random, RoundsHalvesToEven)
{
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4; other values go to
    // the nearest whole number.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {0.5f, 0}};
    for (auto [in, out] : cases)
        EXPECT_EQ(RoundToInt(in), out) << in;
}
