/*
 * Runs the assembled game scene through level load, start, completion and reset, and checks which
 * virtual camera is enabled, where it aims and how the view and the white overlay change. The
 * scene builder adds the parts that are not there yet, and the fixture loads that scene into a new
 * world for each test. Settings and the tutorial flag have to be in place before the first frame,
 * because that frame loads level 1. From then on tests step the world by frames or seconds and
 * read the camera switcher, the brain that outputs the view, and the overlay's alpha.
 */
#include "ConstantCurve.h"
#include "FlashCount.h"
#include "GameWorld.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/framework/pool/PoolManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/arena/Billboard.h"
#include "game/gameplay/arena/Doll.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/gameplay/cameras/CameraSwitcher.h"
#include "game/gameplay/cameras/FaceCamera.h"
#include "game/gameplay/cameras/LookAtCam.h"
#include "game/gameplay/cameras/WhiteScreen.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/templates/ArenaTemplates.h"
#include "game/scene/templates/CameraTemplates.h"
#include "game/scene/templates/CharacterTemplates.h"
#include "game/scene/templates/SkinTemplates.h"
#include "game/scene/templates/ThemeTemplates.h"
#include "game/themes/ColorSchemeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace KestruneSDKSlim
{
namespace
{
using eCameraType = CameraSwitcher::eCameraType;
// The order matters to the switching test, which walks this list and relies on Tutorial coming
// last. A camera type left out here would also go unchecked in ExpectOnlyEnabled.
constexpr std::array<eCameraType, 6> k_AllTypes{eCameraType::MainMenuCamera, eCameraType::MoveCamera,
                                                eCameraType::StandCamera,    eCameraType::GameOver,
                                                eCameraType::LevelComplete,  eCameraType::Tutorial};

// The game scene with everything a level needs for real: the arena, the characters in their
// catalogue skins, the camera rig and the white flash. Pieces the scene already has are kept.
void AssembleCameraTestScene(Engine::Scene& i_Scene)
{
    Engine::SceneManager& scenes = i_Scene.Manager();
    StillStanding::AssembleGameScene(i_Scene);
    Engine::TemplateRegistry& templates = scenes.Templates();
    // The player template stands for the whole set: if it is registered, the skin, character and
    // arena templates are all taken as present and none is registered here.
    if (!templates.Find(StillStanding::k_PlayerTemplateName))
    {
        StillStanding::RegisterSkinTemplates(templates);
        StillStanding::RegisterCharacterTemplates(templates);
        StillStanding::RegisterArenaTemplates(templates);
    }
    auto* pool = scenes.FindObjectOfType<PoolManager>(true);
    // A fatal assertion in a helper leaves only this function. It is needed because the pool is
    // dereferenced next, and the arena, cameras and colour schemes below are then not assembled.
    ASSERT_NE(pool, nullptr);
    // The player entry decides for both halves of the pool set-up, in the same way as the player
    // template does above.
    if (!pool->PoolItemsDefinition.contains(ePoolType::Player))
    {
        StillStanding::ConfigureArenaPool(*pool);
        StillStanding::ConfigureCharacterPool(*pool);
    }
    if (!scenes.FindObjectOfType<LevelManager>(true))
        StillStanding::AssembleArena(i_Scene);
    if (!scenes.FindObjectOfType<CameraSwitcher>(true))
        StillStanding::AssembleCameras(i_Scene);
    if (!scenes.FindObjectOfType<ColorSchemeManager>(true))
        StillStanding::AssembleColorSchemeManager(i_Scene);
}

// Owns the world each test plays in. The accessors look their objects up at every call, so they
// stay usable after a test tears the world down and sets up another one.
class CameraFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_World = std::make_unique<GameWorld>(false);
        // The scene is registered first because LoadScene finds it by this name.
        m_World->Scenes->RegisterScene("CameraTest", AssembleCameraTestScene);
        m_World->Scenes->LoadScene("CameraTest");
    }
    // Also called from inside a test that needs a second world, so it must leave the fixture ready
    // for another SetUp.
    void TearDown() override { m_World.reset(); }

    // The first frame loads level 1.
    void Load(bool i_TutorialShown = true)
    {
        // Stored before the frame runs, so that the level load and the start after it already see
        // whether the tutorial counts as shown.
        StorageManager::Instance()->SetIsTutorialShown(i_TutorialShown);
        m_World->Frames(1);
    }

    CameraSwitcher& Switcher() { return *CameraSwitcher::Instance(); }
    CameraManager& Manager() { return *CameraManager::Instance(); }
    // The brain sits on the main camera's object. Neither the camera nor the component is checked
    // for null, so the rig must be assembled before this is called.
    Engine::CameraBrain& Brain() { return *Manager().MainCamera()->GetComponent<Engine::CameraBrain>(); }
    // Needs a loaded level: call Load first, since the player is dereferenced unchecked.
    Player& ThePlayer() { return *LevelManager::Instance()->Player(); }

    // Compares both ways: the given camera must be enabled and the other five disabled. A failure
    // prints the number of the camera type that is wrong.
    void ExpectOnlyEnabled(eCameraType i_Type)
    {
        for (eCameraType type : k_AllTypes)
        {
            EXPECT_EQ(Switcher().GetCamera(type)->IsEnabled(), type == i_Type) << static_cast<int>(type);
        }
    }

    std::unique_ptr<GameWorld> m_World;
};

TEST_F(CameraFixture, TheRigHasItsCamerasAndTheOverlayStartsClear)
{
    ASSERT_NE(Manager().MainCamera(), nullptr);
    EXPECT_EQ(Manager().MainCamera()->GetGameObject().Tag(), CameraManager::k_MainCameraTag);
    ASSERT_NE(Manager().UICamera(), nullptr);
    EXPECT_EQ(Manager().UICamera()->GetGameObject().Name(), CameraManager::k_UICameraName);
    ASSERT_NE(Manager().VirtualCamera(), nullptr);
    EXPECT_EQ(Manager().ExecutionOrder(), eExecutionOrderBase::CameraManager);
    for (eCameraType type : k_AllTypes)
    {
        EXPECT_NE(Switcher().GetCamera(type), nullptr);
    }
    ASSERT_NE(WhiteScreen::Instance()->Image(), nullptr);
    EXPECT_EQ(WhiteScreen::Instance()->Alpha(), 0.0f);
    EXPECT_EQ(WhiteScreen::Instance()->Image()->Tint.r, 1.0f) << "the colour stays, only the alpha goes";
}

TEST_F(CameraFixture, SwitchingEnablesExactlyTheChosenCameraAndTheActiveOneStays)
{
    Load();
    for (eCameraType type : k_AllTypes)
    {
        SCOPED_TRACE(static_cast<int>(type));
        Switcher().SwitchCamera(type);
        ExpectOnlyEnabled(type);
        // The enabled flags change within the switch itself, but the brain gets a frame to pick
        // its live camera before that is checked.
        m_World->Frames(1);
        EXPECT_EQ(Brain().LiveCamera(), Switcher().GetCamera(type));
    }

    Switcher().SwitchCamera(eCameraType::StandCamera); // away from the tutorial camera, the last one
    // Waits out the hand-off blend with 0.2 s to spare. Otherwise a blend left from this switch
    // would be mistaken for one started by the repeated switch below.
    m_World->Seconds(GameConfig::Instance()->Camera.TutorialHandOffBlend.Duration + 0.2f);
    ASSERT_FALSE(Brain().IsBlending());
    Switcher().SwitchCamera(eCameraType::StandCamera);
    ExpectOnlyEnabled(eCameraType::StandCamera);
    m_World->Frames(1);
    EXPECT_EQ(Brain().LiveCamera(), Switcher().GetCamera(eCameraType::StandCamera));
    EXPECT_FALSE(Brain().IsBlending()) << "the view does not change";
}

TEST_F(CameraFixture, ALevelLoadAimsEveryCameraAndShowsTheMenuView)
{
    Load();
    Player& player = ThePlayer();
    ASSERT_NE(player.Target(), nullptr);
    ASSERT_NE(player.Body(), nullptr);
    // Follow and LookAt are compared by address, so the cameras must hold this very transform, not
    // one that merely stands in the same place.
    const Engine::Transform* body = &player.Body()->GetTransform();
    for (eCameraType type : {eCameraType::MainMenuCamera, eCameraType::GameOver, eCameraType::LevelComplete})
    {
        EXPECT_EQ(Switcher().GetCamera(type)->Follow(), player.Target());
        EXPECT_EQ(Switcher().GetCamera(type)->LookAt(), player.Target());
    }
    for (eCameraType type : {eCameraType::MoveCamera, eCameraType::StandCamera})
    {
        EXPECT_EQ(Switcher().GetCamera(type)->Follow(), body);
        EXPECT_EQ(Switcher().GetCamera(type)->LookAt(), body);
    }
    const Billboard* billboard = LevelManager::Instance()->Billboard();
    ASSERT_TRUE(billboard && billboard->Doll());
    EXPECT_EQ(Switcher().GetCamera(eCameraType::Tutorial)->LookAt(), &billboard->Doll()->GetTransform());
    ExpectOnlyEnabled(eCameraType::MainMenuCamera);

    // The view settles behind and above the player, looking at it.
    m_World->Seconds(GameConfig::Instance()->Camera.DefaultBlend.Duration + 0.5f);
    const Engine::Transform& eye = Manager().MainCamera()->GetTransform();
    const Engine::Vector3 toPlayer = player.Target()->Position() - eye.Position();
    EXPECT_LT(eye.Position().z, player.Target()->Position().z);
    EXPECT_GT(eye.Position().y, player.Target()->Position().y);
    // A dot product above 0.99 lets the view be off by about 8 degrees at most.
    EXPECT_GT(glm::dot(glm::normalize(toPlayer), eye.Forward()), 0.99f);
}

TEST_F(CameraFixture, ALevelStartAimsTheManagersCameraAtThePlayersBody)
{
    Load();
    GameManager::Instance()->StartGame();
    EXPECT_EQ(Manager().VirtualCamera()->Follow(), &ThePlayer().Body()->GetTransform());
    EXPECT_EQ(Manager().VirtualCamera()->LookAt(), &ThePlayer().Body()->GetTransform());
    ExpectOnlyEnabled(eCameraType::StandCamera);
    // Lower than the switched cameras: it shows only when none of them is enabled.
    EXPECT_LT(Manager().VirtualCamera()->Priority(),
              Switcher().GetCamera(eCameraType::StandCamera)->Priority());
}

// With the tutorial not yet shown, the start goes to the doll's camera first; the extra 0.1 s
// steps past the moment it hands over to the stand camera.
TEST_F(CameraFixture, TheFirstLaunchShowsTheDollThenTheStandView)
{
    Load(false);
    GameManager::Instance()->StartGame();
    ExpectOnlyEnabled(eCameraType::Tutorial);
    m_World->Seconds(LevelManager::k_TutorialCameraDuration + 0.1f);
    ExpectOnlyEnabled(eCameraType::StandCamera);
}

TEST_F(CameraFixture, ALevelLoadClearsAFlashLeftShowing)
{
    WhiteScreen& flash = *WhiteScreen::Instance();
    Load();
    flash.ShowAndFadeScreen(0.8f, 0.2f, Engine::eEase::Linear, 2.0f, 0.5f, Engine::eEase::Linear);
    // The fade in ends at 0.2 s and the hold lasts until 2.2 s, so 0.4 s lies within the hold and
    // the load interrupts a flash at its full value.
    m_World->Seconds(0.4f);
    EXPECT_FLOAT_EQ(flash.Alpha(), 0.8f) << "held at the flash value";

    GameManager::Instance()->LevelLoaded();
    EXPECT_EQ(flash.Alpha(), 0.0f);
    m_World->Seconds(3.0f);
    EXPECT_EQ(flash.Alpha(), 0.0f) << "the flash does not come back";

    // The same after a game reset, which kills the flash's tweens first.
    flash.ShowScreen(0.0f);
    // A show over zero seconds needs one frame to be at full alpha.
    m_World->Frames(1);
    EXPECT_EQ(flash.Alpha(), 1.0f);
    GameManager::Instance()->ResetGame();
    EXPECT_EQ(flash.Alpha(), 0.0f);
}

TEST_F(CameraFixture, AFlashFadesInHoldsAndFadesOut)
{
    WhiteScreen& flash = *WhiteScreen::Instance();
    Load();
    flash.ShowAndFadeScreen(0.6f, 0.5f, Engine::eEase::Linear, 1.0f, 0.5f, Engine::eEase::Linear);
    // Halfway up the 0.5 s fade to 0.6, hence 0.3. The later samples fall at 1.25 s, inside the
    // hold from 0.5 to 1.5 s, at 1.75 s, halfway down, and at 2.25 s, after the end at 2.0 s.
    m_World->Seconds(0.25f);
    EXPECT_NEAR(flash.Alpha(), 0.3f, 0.03f);
    m_World->Seconds(1.0f);
    EXPECT_FLOAT_EQ(flash.Alpha(), 0.6f);
    m_World->Seconds(0.5f);
    EXPECT_NEAR(flash.Alpha(), 0.3f, 0.03f);
    m_World->Seconds(0.5f);
    EXPECT_EQ(flash.Alpha(), 0.0f);

    flash.ShowScreen(0.5f);
    // ShowScreen takes no target value and goes to full alpha; 0.6 s outlasts its 0.5 s fade, so
    // the hide below starts from 1.
    m_World->Seconds(0.6f);
    EXPECT_FLOAT_EQ(flash.Alpha(), 1.0f);
    flash.HideScreen(0.5f);
    m_World->Seconds(0.25f);
    EXPECT_NEAR(flash.Alpha(), 0.5f, 0.05f);
    m_World->Seconds(0.5f);
    EXPECT_EQ(flash.Alpha(), 0.0f);
}

TEST_F(CameraFixture, FlashesAskedForInQuickSuccessionComeUnderThreeASecond)
{
    WhiteScreen& flash = *WhiteScreen::Instance();
    Load();
    FlashCount seen(0.1f);
    // Four seconds at 60 frames a second. Each flash asks for 0.06 s and a new one comes every 0.1
    // s, so unlimited requests would give ten separate flashes a second.
    for (int frame = 0; frame < 60 * 4; ++frame)
    {
        if (frame % 6 == 0) // ten a second, each in and out within a tenth
            flash.ShowAndFadeScreen(0.8f, 0.03f, Engine::eEase::Linear, 0.0f, 0.03f, Engine::eEase::Linear);
        m_World->Frames(1);
        seen.Add(frame / 60.0, flash.Alpha());
    }
    // Without this lower bound, an overlay that stayed dark throughout would pass the limit below.
    EXPECT_GT(seen.Changes(), 4) << "it still flashes";
    EXPECT_TRUE(seen.StaysUnderThreeFlashesASecond()) << seen.MostChangesInASecond();
}

TEST_F(CameraFixture, WithReducedMotionAFlashIsASoftSlowGlow)
{
    WhiteScreen& flash = *WhiteScreen::Instance();
    Load();
    StorageManager::Instance()->SetIsReducedMotion(true);
    flash.ShowAndFadeScreen(0.9f, 0.05f, Engine::eEase::Linear, 0.2f, 0.05f, Engine::eEase::Linear);
    // As asked, the flash would reach 0.9 after 0.05 s and still be held there at 0.1 s, so a
    // value below 0.1 shows that the requested fade time was not used.
    m_World->Seconds(0.1f);
    EXPECT_LT(flash.Alpha(), 0.1f) << "rising slowly";
    float brightest = 0.0f;
    // Follows the glow for 1.5 s and keeps its peak, so the test need not know when the peak
    // comes. The peak must be visible yet within the reduced motion cap.
    for (int frame = 0; frame < 90; ++frame)
    {
        m_World->Frames(1);
        brightest = std::max(brightest, flash.Alpha());
    }
    EXPECT_GT(brightest, 0.1f);
    EXPECT_LE(brightest, WhiteScreen::k_ReducedMotionMaxAlpha + 1e-5f);
    m_World->Seconds(0.5f);
    EXPECT_NEAR(flash.Alpha(), 0.0f, 1e-6f);
}

TEST_F(CameraFixture, LabelsTurnTowardTheMainCamera)
{
    Load();
    Engine::Scene& scene = m_World->Scenes->ActiveScene();
    Engine::Transform& eye = Manager().MainCamera()->GetTransform();
    eye.SetPosition({0.0f, 5.0f, -10.0f});
    eye.SetRotation(glm::angleAxis(glm::radians(20.0f), Engine::Vector3(1, 0, 0)));
    // Nothing moves the main camera in this frame but the brain, which runs last: park it.
    Brain().SetEnabled(false);

    Engine::GameObject& label = scene.CreateObject("Label");
    label.GetTransform().SetPosition({3.0f, 1.0f, 2.0f});
    label.AddComponent<LookAtCam>();
    Engine::GameObject& sign = scene.CreateObject("Sign");
    sign.AddComponent<FaceCamera>();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. No frame has run since the component was added.
    EXPECT_NEAR(std::abs(glm::dot(sign.GetTransform().Rotation(), eye.Rotation())), 1.0f, 1e-5f)
        << "turned at once when enabled";

    m_World->Frames(2);
    const Engine::Vector3 toEye = glm::normalize(eye.Position() - label.GetTransform().Position());
    // The label points its forward axis at the camera's position, whereas the sign takes over the
    // camera's rotation and ignores where it is.
    EXPECT_GT(glm::dot(label.GetTransform().Forward(), toEye), 0.9999f);

    eye.SetRotation(glm::angleAxis(glm::radians(-35.0f), Engine::Vector3(0, 1, 0)));
    m_World->Seconds(0.1f); // at least one physics step
    EXPECT_NEAR(std::abs(glm::dot(sign.GetTransform().Rotation(), eye.Rotation())), 1.0f, 1e-5f);

    // A label given its own target looks at that instead.
    Engine::GameObject& post = scene.CreateObject("Post");
    // Ten units from the label along z and level with it, so the expected forward is exactly (0,
    // 0, 1).
    post.GetTransform().SetPosition({3.0f, 1.0f, 12.0f});
    label.GetComponent<LookAtCam>()->SetCamPosition(&post.GetTransform());
    m_World->Frames(1);
    EXPECT_GT(glm::dot(label.GetTransform().Forward(), Engine::Vector3(0, 0, 1)), 0.9999f);
}

// The first launch's opening seconds, frame by frame, without bots (one bumping into the player
// would send the view to the stand camera early): the fastest turn of the view and how often it
// turned at all.
struct TurnRecord
{
    // The largest turn between two neighbouring frames, times 60: half a degree in one frame
    // counts as 30 degrees per second.
    float WorstDegreesPerSecond = 0.0f;
    // Counts frames that turn by more than 0.05 degrees, which is 3 degrees per second; slower
    // drift is ignored.
    int TurningFrames = 0;
    bool Blended = false;
    bool ShowedTheDoll = false;
};

class TutorialCameraFixture : public CameraFixture
{
protected:
    // Plays a first launch from level load through i_Seconds of play and records how the brain's
    // output turns. It must run on a world that has not stepped yet, and i_Seconds must reach past
    // the doll's view, since the stand camera is expected at the end.
    TurnRecord PlayTheOpening(float i_Seconds)
    {
        // Set ahead of Load, whose first frame loads the level that reads the number of bots.
        GameConfig::Instance()->Levels.BotsNumber = ConstantCurve(0.0f);
        Load(false);
        GameManager::Instance()->StartGame();
        TurnRecord record;
        // Taken before the first frame after the start, so a cut into the doll's view counts as a
        // turn too.
        Engine::Quaternion previous = Brain().Output().Rotation;
        for (int frame = 0; frame < static_cast<int>(i_Seconds * 60.0f); ++frame)
        {
            m_World->Frames(1);
            const Engine::Quaternion now = Brain().Output().Rotation;
            const float turn = Engine::CameraPose::TurnDegrees(previous, now);
            record.WorstDegreesPerSecond = std::max(record.WorstDegreesPerSecond, turn * 60.0f);
            record.TurningFrames += turn > 0.05f ? 1 : 0;
            record.Blended = record.Blended || Brain().IsBlending();
            record.ShowedTheDoll =
                record.ShowedTheDoll || Brain().LiveCamera() == Switcher().GetCamera(eCameraType::Tutorial);
            previous = now;
        }
        ExpectOnlyEnabled(eCameraType::StandCamera);
        return record;
    }
};

// Plays the opening twice and bounds the fastest turn. The first case must reach 45 degrees per
// second, which proves that the measurement notices a swing; the shipped settings must stay at or
// below 25.
TEST_F(TutorialCameraFixture, TheDollsViewHandsOverToTheStandViewWithoutASwing)
{
    struct Case
    {
        const char* Name;
        bool Before; // the hand-off as it was: a low view of the doll and the common 0.8 s blend
        float MinWorst, MaxWorst;
    };
    const Case cases[] = {
        {"before", true, 45.0f, 1000.0f},
        {"shipped", false, 0.0f, 25.0f},
    };
    bool first = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The test framework has already set up the world for the first case. Later cases need
        // their own, because the opening has to start from an unplayed scene.
        if (!first)
        {
            TearDown();
            SetUp();
        }
        first = false;
        if (c.Before)
        {
            GameConfig::Instance()->Camera.TutorialHandOffBlend = GameConfig::Instance()->Camera.DefaultBlend;
            // The camera exists as soon as the scene is loaded, so its offset can be changed
            // before PlayTheOpening loads the level.
            Switcher().GetCamera(eCameraType::Tutorial)->SetFollowOffset({0.0f, 2.0f, -14.0f});
        }
        // The extra 2.5 s covers the hand-off, so its turn is part of the record.
        const TurnRecord record = PlayTheOpening(LevelManager::k_TutorialCameraDuration + 2.5f);
        EXPECT_TRUE(record.ShowedTheDoll);
        EXPECT_GE(record.WorstDegreesPerSecond, c.MinWorst);
        EXPECT_LE(record.WorstDegreesPerSecond, c.MaxWorst);
    }
}

TEST_F(TutorialCameraFixture, ReducedMotionCutsTheWideTurnsAndStillBlendsTheSmallOnes)
{
    StorageManager::Instance()->SetIsReducedMotion(true);
    const TurnRecord record = PlayTheOpening(LevelManager::k_TutorialCameraDuration + 2.5f);
    EXPECT_TRUE(record.ShowedTheDoll);
    // Not one frame of the opening may blend, so both changes of view have to be cuts.
    EXPECT_FALSE(record.Blended);
    EXPECT_LE(record.TurningFrames, 2) << "into the doll's view and out of it, each in one frame";

    // Stand to move turns the view by a degree or so: it blends as ever.
    Switcher().SwitchCamera(eCameraType::MoveCamera);
    // The brain needs a frame to notice the switch and begin its blend.
    m_World->Frames(1);
    EXPECT_TRUE(Brain().IsBlending());
}

// Completes a level without bots and checks that the player's body has turned toward the camera by
// the time the view has settled on it.
TEST_F(CameraFixture, TheWinDanceFacesTheCameraThatShowsIt)
{
    GameConfig::Instance()->Levels.BotsNumber = ConstantCurve(0.0f);
    Load();
    GameManager::Instance()->StartGame();
    m_World->Seconds(0.5f);
    ThePlayer().CompleteLevel();
    // The wait, the turn and the camera's blend; the level completes only after the dance.
    m_World->Seconds(1.0f + 0.4f + GameConfig::Instance()->Camera.DefaultBlend.Duration);
    // Still playing means the sample was taken during the dance, before the level's completion
    // could change the camera or the state.
    ASSERT_EQ(GameManager::Instance()->GameState, eGameState::Playing);
    ExpectOnlyEnabled(eCameraType::LevelComplete);
    ASSERT_FALSE(Brain().IsBlending());
    const Engine::Transform& body = ThePlayer().Body()->GetTransform();
    // Drops the height before comparing, as the body turns about the vertical while the camera may
    // stand higher. The input needs some horizontal length, or normalising would divide by zero.
    const auto flat = [](Engine::Vector3 i_V) { return glm::normalize(Engine::Vector3(i_V.x, 0.0f, i_V.z)); };
    const Engine::Vector3 facing = flat(body.Rotation() * Engine::Vector3(0.0f, 0.0f, 1.0f));
    const Engine::Vector3 toCamera =
        flat(Manager().MainCamera()->GetTransform().Position() - body.Position());
    // Allows about 18 degrees between the body's forward and the direction to the camera.
    EXPECT_GT(glm::dot(facing, toCamera), 0.95f);
}
} // namespace
} // namespace KestruneSDKSlim
