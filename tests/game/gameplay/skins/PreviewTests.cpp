#include "GameWorld.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "game/economy/shop/ShopManager.h"
#include "game/gameplay/skins/PreviewSelector.h"
#include "game/gameplay/skins/Skin.h"
#include "game/scene/PreviewStage.h"
#include "game/scene/PreviewStageAssembly.h"
#include "game/scene/templates/PhysicsLayers.h"
#include "game/scene/templates/SkinTemplates.h"
#include "game/util/animators/Rotator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace KestruneSDKSlim
{
namespace
{
using Shop::eItemType;
using Shop::ShopManager;
using StillStanding::PreviewStageParts;

// Only compares pointers against the engine's list of enabled cameras, so the camera itself is
// never read.
bool IsListed(const Engine::Camera* i_Camera)
{
    const std::vector<Engine::Camera*>& on = Engine::Camera::Enabled();
    return std::find(on.begin(), on.end(), i_Camera) != on.end();
}

// The game scene with a stage built into a stand-in of the shop card: a canvas "screen" holding
// the element "Preview" (560 x 640 canvas units in the middle), closed until a test opens it.
class PreviewFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_World = std::make_unique<GameWorld>();
        m_World->Frames(1);
        Engine::Scene& scene = m_World->Scenes->ActiveScene();
        m_Screen = &scene.CreateObject("ShopScreenStandIn");
        // Inactive before anything is added to it, so the canvas, the element and the stage start
        // out closed and the test decides when they come on.
        m_Screen->SetActive(false);
        m_Screen->AddComponent<Engine::Canvas>().SortOrder = 5000; // above the splash
        Engine::GameObject& element = scene.CreateObject(StillStanding::k_PreviewElementName, m_Screen);
        auto& rect = element.AddComponent<Engine::RectTransform>();
        // Both anchors sit on the same point, so SizeDelta is the element's whole size and not an
        // offset from its parent's.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SizeDelta = {560.0f, 640.0f};
        m_Parts = StillStanding::AssemblePreviewStage(scene, &element);
    }
    void TearDown() override { m_World.reset(); }

    const std::vector<Shop::ItemData>& Items() const { return ShopManager::GetItems(eItemType::Skin); }
    // With no skin worn the result is an empty string, so a comparison with a catalogue name fails
    // instead of reading through null.
    std::string Worn(const SkinSelector& i_Selector) const
    {
        const Skin* skin = i_Selector.SelectedSkin();
        return skin ? skin->Name() : std::string();
    }
    // Needs a worn skin, so the screen has to be open first. The animator belongs to the skin worn
    // at that moment: fetch it again after each selection.
    Engine::Animator& PreviewAnimator() const
    {
        Skin* skin = m_Parts.Selector->SelectedSkin();
        EXPECT_TRUE(skin && skin->Animator());
        return *skin->Animator();
    }

    std::unique_ptr<GameWorld> m_World;
    // Points into the scene held by m_World, as the parts below do, and must not be used once
    // TearDown has reset the world.
    Engine::GameObject* m_Screen = nullptr;
    PreviewStageParts m_Parts;
};

TEST_F(PreviewFixture, WearsWhatIsOnlyLookedAtWhileThePlayersSelectorKeepsTheSelection)
{
    Engine::GameObject& holder = m_World->Scenes->ActiveScene().CreateObject("PlayerLike");
    // The selector gets its skins while its object is inactive, so they are in place when
    // activation makes it choose.
    holder.SetActive(false);
    SkinSelector& player = holder.AddComponent<SkinSelector>();
    StillStanding::UseCatalogueSkins(player);
    holder.SetActive(true);
    m_Screen->SetActive(true);
    ASSERT_EQ(Worn(*m_Parts.Selector), Items()[0].Name) << "the stored selection when the shop opens";

    ShopManager& shop = *ShopManager::Instance();
    // With true the item is only looked at: the stage changes to item 3 and the player stays on
    // item 0. The later call with false is a real selection, which both selectors follow.
    shop.SelectItem(Items()[3], true);
    EXPECT_EQ(Worn(*m_Parts.Selector), Items()[3].Name);
    EXPECT_EQ(Worn(player), Items()[0].Name);
    shop.ResetSelection();
    EXPECT_EQ(Worn(*m_Parts.Selector), Items()[0].Name);
    shop.SelectItem(Items()[2], false);
    EXPECT_EQ(Worn(*m_Parts.Selector), Items()[2].Name);
    EXPECT_EQ(Worn(player), Items()[2].Name);
}

TEST_F(PreviewFixture, DancesWithAClipOfItsListWhenItComesOnAndOnEverySelection)
{
    const std::vector<int> clips = {2, 5, 7};
    m_Parts.Selector->SetDanceClips(clips);
    m_Screen->SetActive(true);
    // Read before another frame runs, while the trigger is still waiting for the controller to
    // take it.
    EXPECT_TRUE(PreviewAnimator().IsTriggerSet(PreviewSelector::k_DanceTrigger));

    std::set<int> danced;
    for (int i = 0; i < 40; ++i)
    {
        // The index walks 1, 2, 3, 4 and starts over, so each pass really changes the skin. If the
        // three clips are equally likely, forty draws miss one of them less than once in a million
        // runs.
        ShopManager::Instance()->SelectItem(Items()[static_cast<size_t>(1 + i % 4)], true);
        Engine::Animator& animator = PreviewAnimator();
        ASSERT_TRUE(animator.IsTriggerSet(PreviewSelector::k_DanceTrigger));
        const int type = animator.GetInteger(PreviewSelector::k_DanceTypeParameter);
        ASSERT_TRUE(std::count(clips.begin(), clips.end(), type)) << type;
        danced.insert(type);
    }
    EXPECT_EQ(danced.size(), clips.size()) << "every clip of the list comes up";

    m_World->Frames(2);
    EXPECT_EQ(PreviewAnimator().CurrentStateName(), "Dance") << "the character's controller knows the trigger";

    // The loop ended on item 4 (39 % 4 is 3, plus 1), so item 1 is a real change and only the flag
    // can hold the dance back.
    m_Parts.Selector->IsDanceOnSelect = false;
    ShopManager::Instance()->SelectItem(Items()[1], true);
    EXPECT_FALSE(PreviewAnimator().IsTriggerSet(PreviewSelector::k_DanceTrigger));
}

TEST_F(PreviewFixture, TurnsOnTheSpotOnlyWhenToldTo)
{
    for (const bool rotate : {true, false})
    {
        SCOPED_TRACE(rotate ? "rotating" : "still");
        m_Parts.Selector->IsRotate = rotate;
        m_Screen->SetActive(true);
        ASSERT_TRUE(m_Parts.Selector->GetRotator());
        EXPECT_EQ(m_Parts.Selector->GetRotator()->IsEnabled(), rotate);
        const Engine::Quaternion before = m_Parts.Selector->GetTransform().Rotation();
        m_World->Seconds(1.0f);
        const Engine::Quaternion after = m_Parts.Selector->GetTransform().Rotation();
        // The inverse of the first rotation times the second is the turn made in between; its
        // angle does not depend on the axis or on how the stage faced at the start.
        const float turned = glm::degrees(glm::angle(glm::inverse(before) * after));
        if (rotate)
            EXPECT_GT(turned, 20.0f);
        else
            EXPECT_LT(turned, 0.01f);
        // Closed again so that the next pass opens the screen with the other setting already in
        // place.
        m_Screen->SetActive(false);
    }
}

TEST_F(PreviewFixture, TheStageIsOnOnlyWhileTheShopShowsAndNeverInTheArena)
{
    EXPECT_FALSE(m_Parts.Stage->ActiveSelf());
    EXPECT_FALSE(IsListed(m_Parts.Camera));

    m_Screen->SetActive(true);
    EXPECT_TRUE(m_Parts.Stage->ActiveInHierarchy());
    EXPECT_TRUE(IsListed(m_Parts.Camera));
    Skin* skin = m_Parts.Selector->SelectedSkin();
    ASSERT_TRUE(skin);
    for (const Engine::SkinnedMeshRenderer* renderer : skin->Renderers())
        EXPECT_EQ(renderer->GetGameObject().Layer(), StillStanding::k_PreviewLayer);
    ASSERT_TRUE(skin->Body());
    EXPECT_TRUE(skin->Body()->IsKinematic());
    // Gravity does not move a kinematic body, so the height must be unchanged after two seconds of
    // simulation.
    const float height = skin->GetTransform().Position().y;
    m_World->Seconds(2.0f);
    EXPECT_NEAR(skin->GetTransform().Position().y, height, 1e-3f) << "it stands on its pedestal";

    std::vector<Engine::Camera*> cameras;
    m_World->Scenes->FindObjectsOfType(cameras, true);
    int mainCameras = 0;
    for (const Engine::Camera* camera : cameras)
        if (camera->GetGameObject().Tag() == "MainCamera")
        {
            ++mainCameras;
            // The preview layer is missing from the main camera's mask, which keeps the skin on
            // the stage out of the arena's picture.
            EXPECT_FALSE(Engine::IsLayerInMask(camera->CullingMask(), StillStanding::k_PreviewLayer));
        }
    // Without this count the loop would also pass if no camera carried the tag.
    EXPECT_EQ(mainCameras, 1);

    m_Screen->SetActive(false);
    EXPECT_FALSE(m_Parts.Stage->ActiveSelf());
    EXPECT_FALSE(IsListed(m_Parts.Camera));
}

// The shop screen of the real scene, once it is assembled with its preview element.
TEST_F(PreviewFixture, TheShopScreensOwnPreviewComesOnWithTheShop)
{
    Engine::GameObject* element = StillStanding::FindShopPreviewElement(m_World->Scenes->ActiveScene());
    if (!element)
        GTEST_SKIP() << "the scene has no shop screen with a preview element yet";
    const StillStanding::PreviewStage* stage = element->GetComponent<StillStanding::PreviewStage>();
    ASSERT_TRUE(stage && stage->Stage());
    EXPECT_FALSE(stage->Stage()->ActiveInHierarchy());
    ShopManager::Instance()->OpenShop(eItemType::Skin);
    m_World->Seconds(1.0f);
    EXPECT_TRUE(stage->Stage()->ActiveInHierarchy());
    ShopManager::Instance()->CloseShop(eItemType::Skin);
    m_World->Seconds(1.0f);
    EXPECT_FALSE(stage->Stage()->ActiveInHierarchy());
}

// One frame on the offscreen driver: the shop open over the arena, the preview wearing a skin
// the player looks at. Its shirt's colour shows inside the element's rectangle.
TEST_F(PreviewFixture, TheStageIsDrawnIntoThePreviewElement)
{
    // Set before the window opens, because SDL picks its video driver when video starts. The 0
    // leaves a driver already chosen in the environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    constexpr int k_Width = 270, k_Height = 480; // a quarter of the reference canvas
    Engine::Window window;
    Engine::WindowSettings settings;
    settings.Width = k_Width;
    settings.Height = k_Height;
    settings.VSync = false;
    if (!window.Open(settings))
        GTEST_SKIP() << "no OpenGL context here: " << window.LastError();
    Engine::Renderer renderer;
    if (!renderer.Initialize())
        GTEST_SKIP() << "no OpenGL 3.3 here: " << renderer.LastError();
    Engine::Screen::Set(k_Width, k_Height, 0.0f);

    const Shop::ItemData& looked = Items()[3];
    ASSERT_TRUE(looked.Look);
    const Engine::Color shirt = looked.Look->ShirtColor;
    m_Screen->SetActive(true);
    ShopManager::Instance()->SelectItem(looked, true);
    m_World->Frames(2);

    renderer.BeginFrame(k_Width, k_Height);
    renderer.RenderScene(*m_World->Scenes, 0.0f);
    Engine::UiRenderer builder;
    Engine::UiDrawList list;
    builder.Build(*m_World->Scenes, list);
    renderer.DrawUi(list);
    ASSERT_EQ(renderer.TakeGlError(), 0u);
    EXPECT_EQ(renderer.Stats().TargetPasses, 1);
    const std::vector<std::uint8_t> pixels = renderer.ReadPixels();
    // The screen size is static and would outlast this test at 270 x 480; this is four times that
    // on each side, the whole reference canvas.
    Engine::Screen::Set(1080, 1920, 0.0f);

    // The shirt lit or shaded: the same hue, any brightness.
    const auto isShirt = [&](int i_X, int i_Y)
    {
        // Four bytes a pixel in rows of k_Width: pixel (65, 160) starts at (160 * 270 + 65) * 4 =
        // 173060.
        const size_t at = (static_cast<size_t>(i_Y) * k_Width + static_cast<size_t>(i_X)) * 4;
        const float r = pixels[at], g = pixels[at + 1], b = pixels[at + 2];
        const float sum = r + g + b, ref = shirt.r + shirt.g + shirt.b;
        // In very dark pixels the rounding to whole bytes distorts the shares, and black would
        // divide by zero.
        if (sum < 60.0f)
            return false;
        // A channel's share of the sum stays the same when the light changes: (200, 100, 50) and
        // (100, 50, 25) both give about 0.57, 0.29 and 0.14.
        return std::abs(r / sum - shirt.r / ref) < 0.03f && std::abs(g / sum - shirt.g / ref) < 0.03f &&
               std::abs(b / sum - shirt.b / ref) < 0.03f;
    };
    // 560 x 640 canvas units at a quarter scale, in the middle: x 65..205, y 160..320.
    int inside = 0;
    for (int y = 160; y < 320; ++y)
        for (int x = 65; x < 205; ++x)
            inside += isShirt(x, y) ? 1 : 0;
    // The rectangle holds 140 * 160 = 22400 pixels, so this asks for less than one percent of it:
    // enough to show that the skin is drawn there, whatever its pose.
    EXPECT_GT(inside, 150) << "the preview's shirt in the element";
}
} // namespace
} // namespace KestruneSDKSlim
