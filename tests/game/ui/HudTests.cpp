/*
 * Plays short stretches of the game in an assembled UI world and checks what the HUD shows: level
 * title, joystick, player marker, border hint, progress bars, theme slots and light indicator.
 * Tests drive the game through its manager singletons and a simulated finger, run some frames,
 * then read the scene objects directly. Most follow the same arc of starting the level, watching
 * an element appear, ending the level and seeing it go. Where a check follows a call with no frame
 * between them, the change has to happen within that call.
 */
#include "UiWorld.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/economy/shop/ShopManager.h"
#include "game/gameplay/arena/GridEdge.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/gameplay/arena/LightIndicator.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/themes/SignalPalette.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/hud/EdgeWarningHint.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/PlayerMarker.h"
#include "game/ui/hud/ProgressBar.h"
#include "game/ui/hud/StagesProgressBar.h"
#include "game/ui/hud/ThemeProgressBarManager.h"
#include "game/ui/screens/Screen_Game.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

namespace
{
// Fetches the HUD through its singleton on each call, so nothing is kept from one world to the
// next.
struct HudWorld : UiWorld
{
    HUDManager& Hud() { return *HUDManager::Instance(); }
    bool TitleShown() { return Hud().LevelText()->GetGameObject().ActiveSelf(); }
    bool JoystickShown() { return Hud().Joystick()->GetGameObject().ActiveSelf(); }
};
} // namespace

TEST(Hud, LevelTitleShowsTheComingLevelFromEachLoadUntilTheLevelEnds)
{
    HudWorld w;
    StorageManager::Instance()->SetCurrentLevel(4);
    GameManager::Instance()->ResetGame();
    w.Frames(1);
    // The title shows the stored current level itself, so a stored 4 reads as LEVEL 4.
    EXPECT_EQ(w.Hud().LevelText()->GetText(), "LEVEL 4");
    GameManager::Instance()->StartGame();
    w.Frames(1);
    EXPECT_TRUE(w.TitleShown()) << "it stays during the level";
    GameManager::Instance()->LevelCompleted();
    // No frame has run since LevelCompleted, so the title must be hidden by that call itself; the
    // 30 frames after it show that nothing brings it back.
    EXPECT_FALSE(w.TitleShown());
    w.Frames(30);
    EXPECT_FALSE(w.TitleShown());
    GameManager::Instance()->ResetGame();
    EXPECT_TRUE(w.TitleShown());
    // Nothing here stored a 5: completing level 4 moved the stored level on, and the reset picked
    // it up.
    EXPECT_EQ(w.Hud().LevelText()->GetText(), "LEVEL 5");
}

TEST(Hud, TheFingerReachesTheInputManagerThroughTheInputArea)
{
    HudWorld w;
    GameManager::Instance()->StartGame();
    w.Frames(2);
    InputManager& input = *InputManager::Instance();
    Engine::Pointer::MoveTo({540.0f, 600.0f});
    Engine::Pointer::Press({540.0f, 600.0f});
    // Read straight after the press with no frame between, so the press has to pass through the
    // input area at once.
    EXPECT_TRUE(input.IsInputDown());
    Engine::Pointer::Release();
    EXPECT_FALSE(input.IsInputDown());
}

TEST(Hud, JoystickVisualsFollowTheFingerOnlyWhenSwitchedOn)
{
    // Each pass builds a fresh world, so the settings and finger state of the first pass do not
    // carry into the second.
    for (const bool visuals : {false, true})
    {
        HudWorld w;
        w.Config().Input.IsUseJoystick = true;
        w.Config().Input.Joystick.IsShowVisuals = visuals;
        w.Config().Input.Joystick.Radius = 150.0f;
        GameManager::Instance()->StartGame();
        w.Frames(2);
        EXPECT_FALSE(w.JoystickShown());
        Engine::Pointer::MoveTo({300.0f, 500.0f});
        Engine::Pointer::Press({300.0f, 500.0f});
        // The drag is 100 pixels to the right, within the radius of 150, and gives the handle an
        // offset to show.
        Engine::Pointer::MoveTo({400.0f, 500.0f});
        w.Frames(3);
        InputManager& input = *InputManager::Instance();
        EXPECT_TRUE(input.IsInputDown()) << "movement works either way";
        EXPECT_EQ(w.JoystickShown(), visuals);
        if (visuals)
        {
            const Engine::RectTransform& base = *w.Hud().Joystick()->GetRectTransform();
            const float scale = w.Hud().m_Canvas->ScaleFactor();
            // The base is as wide as the joystick's diameter: a radius of 150 gives 300 on both
            // axes.
            EXPECT_EQ(base.SizeDelta, Engine::Vector2(300.0f));
            // The input manager reports the position in screen pixels while the anchored position
            // is in canvas units, hence the division. With a scale factor of 0.5, pixel 300 would
            // become 600.
            EXPECT_EQ(base.AnchoredPosition, input.JoystickPosition() / scale);
            // The handle's offset is compared without the scale, unlike the base's position, so
            // the two must not be converted the same way.
            EXPECT_EQ(w.Hud().JoystickHandle()->GetRectTransform()->AnchoredPosition,
                      input.JoystickHandlePosition());
            // Guards the check above, which would also hold if both offsets were still zero.
            EXPECT_NE(input.JoystickHandlePosition(), Engine::Vector2(0.0f));
        }
        Engine::Pointer::Release();
        w.Frames(1);
        EXPECT_FALSE(w.JoystickShown());
    }
}

// A finger still down when the level ends leaves no joystick drawn over the end screens.
TEST(Hud, TheJoystickGoesAwayWhenTheLevelEndsUnderTheFinger)
{
    HudWorld w;
    w.Config().Input.IsUseJoystick = true;
    w.Config().Input.Joystick.IsShowVisuals = true;
    GameManager::Instance()->StartGame();
    w.Frames(2);
    Engine::Pointer::MoveTo({300.0f, 500.0f});
    Engine::Pointer::Press({300.0f, 500.0f});
    w.Frames(2);
    ASSERT_TRUE(w.JoystickShown());
    GameManager::Instance()->LevelCompleted();
    w.Frames(1);
    EXPECT_FALSE(w.JoystickShown());
    // Released only after the check, since the case is about a finger that is still down when the
    // level ends.
    Engine::Pointer::Release();
}

// The player's marker floats over the player's head on the screen while the level is played, in
// the worn shirt's colour, and is gone once the level ends.
TEST(Hud, TheMarkerFollowsThePlayersHeadWhileTheLevelIsPlayed)
{
    HudWorld w;
    const PlayerMarker* marker = w.Scenes->FindObjectOfType<PlayerMarker>();
    // The marker and its fill image are looked up once here; the pointer to the component is used
    // until the end of the test.
    ASSERT_TRUE(marker && marker->Marker() && marker->FillImage());
    w.Frames(2);
    EXPECT_FALSE(marker->Marker()->ActiveSelf()) << "not before the level starts";
    GameManager::Instance()->StartGame();
    // Running, so the head moves on the screen between frames.
    Engine::Pointer::MoveTo({540.0f, 600.0f});
    Engine::Pointer::Press({540.0f, 600.0f});
    Engine::Pointer::MoveTo({540.0f, 900.0f});
    // A second or so of running moves the player away from the start, so a marker that was placed
    // once and never updated would be caught.
    w.Frames(60);
    Engine::Pointer::Release();
    w.Frames(1);
    ASSERT_TRUE(marker->Marker()->ActiveSelf());
    const Player* player = LevelManager::Instance()->Player();
    const Engine::Camera* camera = CameraManager::Instance()->MainCamera();
    ASSERT_TRUE(player && player->Body() && camera);
    // The expected place is rebuilt independently: the body's position raised by HeightAboveFeet
    // in the world, then projected by the main camera. The marker must lie within one pixel of it.
    const Engine::Vector3 head = camera->WorldToScreenPoint(player->Body()->Position() +
                                                            Engine::Vector3(0.0f, marker->HeightAboveFeet, 0.0f));
    const Engine::Vector2 at = marker->Marker()->GetComponent<Engine::RectTransform>()->ScreenPosition();
    EXPECT_NEAR(at.x, head.x, 1.0f);
    EXPECT_NEAR(at.y, head.y, 1.0f);
    const Shop::ItemData* worn = Shop::ShopManager::GetSelectedItem(Shop::eItemType::Skin);
    ASSERT_TRUE(worn && worn->Look);
    // The colour comes from the look of the skin selected in the shop, not from a colour set on
    // the marker.
    EXPECT_EQ(marker->FillImage()->Tint, worn->Look->ShirtColor);
    GameManager::Instance()->LevelCompleted();
    w.Frames(1);
    EXPECT_FALSE(marker->Marker()->ActiveSelf());
}

// One run at a border: the drag that leads there, the side that must warn, and the arrow direction
// expected on the screen.
struct EdgeRunCase
{
    // Doubles as the test's name suffix, which googletest limits to letters, digits and
    // underscores and requires to be unique.
    const char* Name;
    // Where the finger drags from its press, in screen pixels (y up).
    Engine::Vector2 Drag;
    GridEdge::eSide Side;
    // Which way the hint's arrow should point on the screen.
    Engine::Vector2 Screen;
};

// An empty fixture that only carries the parameter; each test builds its own HudWorld.
class EdgeHint : public ::testing::TestWithParam<EdgeRunCase>
{
};

// Running at a border brings the hint up with its arrow turned toward that border on the screen,
// and the hint goes once the level ends.
TEST_P(EdgeHint, PointsTowardTheBorderThePlayerRunsAt)
{
    const EdgeRunCase& c = GetParam();
    HudWorld w;
    const EdgeWarningHint* hint = w.Scenes->FindObjectOfType<EdgeWarningHint>();
    const GridEdge* edge = GridEdge::FindInstance();
    ASSERT_TRUE(hint && hint->Hint() && hint->Arrow() && edge);
    StorageManager::Instance()->SetIsTutorialShown(true);
    GameManager::Instance()->StartGame();
    w.Frames(2);
    EXPECT_FALSE(hint->Hint()->ActiveSelf()) << "not at the start, in the middle of the grid";
    const Engine::Vector2 press(540.0f, 900.0f);
    Engine::Pointer::MoveTo(press);
    Engine::Pointer::Press(press);
    Engine::Pointer::MoveTo(press + c.Drag);
    // Runs until the border warns instead of for a fixed time, so the test does not depend on
    // running speed or grid size. The limit of 240 frames keeps it from hanging if the player
    // never gets there.
    for (int frame = 0; frame < 240 && !edge->IsWarningAt(c.Side); ++frame)
        w.Frames(1);
    w.Frames(1);
    Engine::Pointer::Release();
    // Separates the two ways to fail: if the player is not at the border, the checks on the hint
    // below mean nothing.
    ASSERT_TRUE(edge->IsWarningAt(c.Side));
    w.Frames(1);
    ASSERT_TRUE(hint->Hint()->ActiveSelf());
    // For unit vectors a dot product above 0.8 means an angle under about 37 degrees. The slack is
    // needed because the camera's view need not line the border up exactly with a screen axis.
    EXPECT_GT(glm::dot(hint->Direction(), c.Screen), 0.8f);
    // Turning the up vector by the arrow's rotation gives the way the arrow points, on the rule
    // that an unrotated arrow points up. It must agree with Direction() in both components, so the
    // reported and the drawn direction cannot drift apart.
    const Engine::Vector3 up = hint->Arrow()->GetTransform().LocalRotation() * Engine::Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.x, hint->Direction().x, 1e-3f);
    EXPECT_NEAR(up.y, hint->Direction().y, 1e-3f);
    GameManager::Instance()->LevelCompleted();
    w.Frames(1);
    EXPECT_FALSE(hint->Hint()->ActiveSelf());
}

// A drag downwards runs to the near border and must point the arrow down the screen; a drag to the
// right must point it right.
INSTANTIATE_TEST_SUITE_P(
    Runs, EdgeHint,
    ::testing::Values(EdgeRunCase{"TowardTheCamera", {0.0f, -300.0f}, GridEdge::eSide::Near, {0.0f, -1.0f}},
                      EdgeRunCase{"ToTheRight", {300.0f, 0.0f}, GridEdge::eSide::Right, {1.0f, 0.0f}}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(Hud, TheLastFadeRequestWins)
{
    HudWorld w;
    Engine::CanvasGroup& group = *w.Hud().m_AlphaGroup;
    w.Hud().Close(true);
    // Long enough for the closing fade to have begun, so Open has to take over from a fade in
    // progress.
    w.Seconds(0.05f);
    EXPECT_LT(group.Alpha, 1.0f);
    w.Hud().Open(true);
    // If the closing fade were still alive next to the opening one, alpha could end below 1 here.
    w.Seconds(0.5f);
    EXPECT_EQ(group.Alpha, 1.0f);
    w.Hud().Close(false);
    EXPECT_EQ(group.Alpha, 0.0f) << "without animation at once";
}

TEST(ProgressBars, FillAndStagesFollowTheirValues)
{
    HudWorld w;
    ProgressBar* bar = w.Hud().GetProgressBar();
    ASSERT_NE(bar, nullptr);
    for (const bool inverted : {false, true})
    {
        // Set before the progress, since the fill is worked out when a value arrives: 0.25 fills
        // 0.25 normally and 1 - 0.25 = 0.75 inverted.
        bar->InvertProgress = inverted;
        w.Hud().SetProgressBarProgress(0.25f);
        EXPECT_FLOAT_EQ(bar->ProgressBarImage->FillAmount, inverted ? 0.75f : 0.25f);
    }
    w.Hud().OpenProgressBar();
    EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
    w.Hud().CloseProgressBar();
    EXPECT_FALSE(bar->GetGameObject().ActiveSelf());

    std::vector<StageProgressBarElement*> stages;
    Engine::GameObject& row =
        w.Author("Stages",
                 [&](Engine::GameObject& i_Row)
                 {
                     // IDs start at 1, matching the stage number passed to Set below.
                     for (int id = 1; id <= 3; ++id)
                         w.Author(
                             "Stage",
                             [&](Engine::GameObject& i_Stage)
                             {
                                 auto& stage = i_Stage.AddComponent<StageProgressBarElement>();
                                 stage.m_Id = id;
                                 stage.m_UnlockedRoot = &w.Scenes->ActiveScene().CreateObject("U", &i_Stage);
                                 stage.m_LockedRoot = &w.Scenes->ActiveScene().CreateObject("L", &i_Stage);
                                 stages.push_back(&stage);
                             },
                             &i_Row);
                     // Added after the three stages, so they are already children of the row when
                     // the bar joins it.
                     i_Row.AddComponent<StagesProgressBar>();
                 });
    // Set takes the highest unlocked stage and includes it: with 2, stages 1 and 2 show their
    // unlocked root and stage 3 its locked one.
    row.GetComponent<StagesProgressBar>()->Set(2);
    for (StageProgressBarElement* stage : stages)
    {
        EXPECT_EQ(stage->m_UnlockedRoot->ActiveSelf(), stage->m_Id <= 2) << stage->m_Id;
        EXPECT_EQ(stage->m_LockedRoot->ActiveSelf(), stage->m_Id > 2) << stage->m_Id;
    }
}

TEST(ThemeBar, SlotsShowPassedActiveHiddenAndOnlyAsManyAsTheRunHas)
{
    HudWorld w;
    ThemeProgressBarManager& bar = *ThemeProgressBarManager::Instance();
    // Eight slots for a run of five levels, the third level of the run being played.
    while (bar.m_Elements.size() < 8)
    {
        Engine::GameObject& slot =
            w.Author("Extra Slot",
                     [](Engine::GameObject& i_Slot)
                     {
                         auto& element = i_Slot.AddComponent<ThemeProgressBarElement>();
                         element.m_PassedRoot = &i_Slot.GetScene().CreateObject("P", &i_Slot);
                         element.m_ActiveRoot = &i_Slot.GetScene().CreateObject("A", &i_Slot);
                         element.m_HiddenRoot = &i_Slot.GetScene().CreateObject("H", &i_Slot);
                         element.m_BonusRoot = &i_Slot.GetScene().CreateObject("B", &i_Slot);
                     });
        bar.m_Elements.push_back(slot.GetComponent<ThemeProgressBarElement>());
    }
    auto& themes = w.Config().Customization.ThemeParameters;
    themes.ChangeLevelPeriod = 5;
    int level = 1;
    // Progression counts from zero, so a value of 2 is the third level of the run. Searching for
    // it spares the test from assuming at which level a run begins; the loop ends only when some
    // level yields 2.
    while (themes.ThemeProgression(level) != 2)
        ++level;
    StorageManager::Instance()->SetCurrentLevel(level);
    bar.Show();
    // Passed, Active and Hidden name the one root that shows inside a slot; Off means that the
    // slot's own object is inactive.
    enum Shown
    {
        Passed,
        Active,
        Hidden,
        Off
    };
    // With five levels and index 2 being played: slots 0 and 1 are passed, 2 is active, 3 and 4
    // are still hidden, and 5 to 7 lie beyond the run.
    const Shown expected[] = {Passed, Passed, Active, Hidden, Hidden, Off, Off, Off};
    for (size_t i = 0; i < 8; ++i)
    {
        const ThemeProgressBarElement& e = *bar.m_Elements[i];
        EXPECT_EQ(e.GetGameObject().ActiveSelf(), expected[i] != Off) << i;
        // The roots of a slot that is off cannot be seen, so their states are left unchecked.
        if (expected[i] == Off)
            continue;
        EXPECT_EQ(e.m_PassedRoot->ActiveSelf(), expected[i] == Passed) << i;
        EXPECT_EQ(e.m_ActiveRoot->ActiveSelf(), expected[i] == Active) << i;
        EXPECT_EQ(e.m_HiddenRoot->ActiveSelf(), expected[i] == Hidden) << i;
        EXPECT_FALSE(e.m_BonusRoot->ActiveSelf()) << i << ": no level is a bonus level";
    }
    EXPECT_EQ(bar.m_AlphaGroup->Alpha, 1.0f);
    GameManager::Instance()->StartGame();
    // The margin of 0.05 s lets the fade's last frame land, so that alpha can be compared with
    // exactly zero.
    w.Seconds(ThemeProgressBarManager::k_FadeOutSeconds + 0.05f);
    EXPECT_EQ(bar.m_AlphaGroup->Alpha, 0.0f) << "it fades when the level starts";
}

// The game screen's light indicator as assembled: each phase has an icon of its own shape beside
// its word (a round one for green, a square one for red), and the red count-down fill stands
// apart from the green under it in grey, with either palette; the palette re-tints both at once.
TEST(LightIndicatorLook, IconsDifferInShapeAndTheFillReadsInGreyInBothPalettes)
{
    UiWorld w;
    Screen_Game& screen = *MenuManagerBase::Instance()->GetMenuScreen<Screen_Game>();
    // Switched on by hand, as the look is checked here without starting a level.
    screen.GetGameObject().SetActive(true);
    LightIndicator& indicator = *screen.Indicator();
    ASSERT_NE(indicator.GreenLightIcon(), nullptr);
    ASSERT_NE(indicator.RedLightIcon(), nullptr);
    const Engine::Image* round = indicator.GreenLightIcon()->GetComponent<Engine::Image>();
    const Engine::Image* square = indicator.RedLightIcon()->GetComponent<Engine::Image>();
    ASSERT_TRUE(round && square);
    EXPECT_EQ(round->Sprite, Engine::ProceduralSprites::Shared().Circle());
    EXPECT_NE(square->Sprite, round->Sprite);
    // Finds the text by the child's name, so renaming "Glyph" in the assembled icon breaks this
    // lookup.
    const auto glyph = [](const Engine::GameObject* i_Icon)
    { return i_Icon->FindDescendantComponent<Engine::Text>("Glyph")->GetText(); };
    // A right-pointing triangle for green and, below, a filled square for red, so the glyphs
    // differ as well as the icon shapes.
    EXPECT_EQ(glyph(indicator.GreenLightIcon()), "\u25B6");
    EXPECT_EQ(glyph(indicator.RedLightIcon()), "\u25A0");

    // Both images are held by reference across the palette switch, so the later checks see the
    // same objects re-tinted rather than replaced.
    const Engine::Image& back =
        *indicator.GetGameObject().FindDescendantComponent<Engine::Image>("GreenBack");
    const Engine::Image& fill = *indicator.RedImage();
    const auto& palette = w.Config().Signals.ColourBlindPalette;
    const auto grey = [](Engine::Color i_Color) { return SignalPalette::Luminance(i_Color); };
    // Compares luminance, which leaves hue out: a gap above 0.2 keeps the fill readable to someone
    // who cannot tell the two colours apart. This is the palette in use before the switch.
    EXPECT_GT(std::abs(grey(back.Tint) - grey(fill.Tint)), 0.2f);
    StorageManager::Instance()->SetIsColourBlindPalette(true);
    // No frame runs after the setting changes, so storing it must re-tint both images at once.
    EXPECT_EQ(back.Tint, palette.GoColor);
    EXPECT_EQ(fill.Tint, palette.StopColor);
    EXPECT_GT(std::abs(grey(back.Tint) - grey(fill.Tint)), 0.2f);
}
