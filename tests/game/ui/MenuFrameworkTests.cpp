/*
 * Tests how the menu manager opens, closes and records screens, and how screens block and restore
 * their buttons. Tests about the game's own screens use a plain UiWorld, while the others use
 * MenuWorld, which swaps in a small registry of test screens. A call to open or close acts on the
 * screen at once, but the list of opened screens changes only when the transition ends, so most
 * checks depend on how many frames have run. The list holds one entry for each finished opening,
 * and it is not a list of what is visible.
 */
#include "UiWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/menus/MenuScreensRefs.h"
#include "game/ui/screens/Screen_Settings.h"
#include "game/ui/screens/Screen_Welcome.h"

#include <algorithm>
#include <type_traits>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

namespace KestruneSDKSlim
{
// Screens of the test's own registry, reachable by their class names.
class Screen_TestA : public MenuScreenBase
{
public:
    using MenuScreenBase::SetButtonsInteractivityOff;
};
// Adds nothing to its base; the type alone makes AddScreen author the three buttons.
class Screen_TestB : public MenuScreenBase
{
};
} // namespace KestruneSDKSlim

namespace
{
// The game scene's menu manager with a registry of its own: two test screens (the second with a
// plain button authored on, one authored off, and an extended button) and a second Screen_TestA.
struct MenuWorld : UiWorld
{
    // The game's registry has to be remembered before the new one is authored, because the new one
    // installs itself in the manager when it wakes.
    MenuWorld()
    {
        Menus = MenuManagerBase::Instance();
        GameRegistry = Menus->MenuScreensRefs;
        Engine::GameObject& registry = Author("Test Registry",
                                              [this](Engine::GameObject& i_Registry)
                                              {
                                                  // A comes before Duplicate on purpose: both have the
                                                  // same class, and the first one is expected to be
                                                  // the one that lookups return.
                                                  A = &AddScreen<Screen_TestA>(i_Registry, "Screen_TestA");
                                                  B = &AddScreen<Screen_TestB>(i_Registry, "Screen_TestB");
                                                  Duplicate =
                                                      &AddScreen<Screen_TestA>(i_Registry, "Another A");
                                                  // Added after the three screens, so they already
                                                  // stand under the same root.
                                                  i_Registry.AddComponent<MenuScreensRefs>();
                                              });
        Registry = registry.GetComponent<MenuScreensRefs>();
    }
    // Gives the manager its own registry back, unless something else has replaced the test's one.
    // This body runs before the UiWorld base is destroyed, so the manager still exists here.
    ~MenuWorld()
    {
        if (Menus->MenuScreensRefs == Registry)
            Menus->MenuScreensRefs = GameRegistry;
    }

    // Authors a closed screen with the alpha group its base looks for by name. Children must be in
    // place before SetRefs, which gathers them; a button added later is not known until SetRefs
    // runs again.
    template <typename T> T& AddScreen(Engine::GameObject& i_Registry, const char* i_Name)
    {
        Engine::GameObject& object = Scenes->ActiveScene().CreateObject(i_Name, &i_Registry);
        T& screen = object.AddComponent<T>();
        Engine::GameObject& group =
            Scenes->ActiveScene().CreateObject(MenuScreenBase::k_AlphaGroupName, &object);
        group.AddComponent<Engine::CanvasGroup>();
        // Decided at compile time, so the two Screen_TestA instances neither get buttons nor
        // overwrite these pointers.
        if constexpr (std::is_same_v<T, Screen_TestB>)
        {
            PlainOn = &Scenes->ActiveScene().CreateObject("On", &group).AddComponent<Engine::Button>();
            PlainOff = &Scenes->ActiveScene().CreateObject("Off", &group).AddComponent<Engine::Button>();
            // Turned off before SetRefs runs, so that off counts as its authored state.
            PlainOff->SetInteractable(false);
            Extended = &Scenes->ActiveScene().CreateObject("Extended", &group).AddComponent<ExtendedButton>();
        }
        screen.SetRefs();
        object.SetActive(false);
        return screen;
    }
    float Alpha(MenuScreenBase& i_Screen) { return i_Screen.AlphaGroup()->Alpha; }

    MenuManagerBase* Menus = nullptr;
    MenuScreensRefs* GameRegistry = nullptr;
    MenuScreensRefs* Registry = nullptr;
    Screen_TestA* A = nullptr;
    Screen_TestB* B = nullptr;
    Screen_TestA* Duplicate = nullptr;
    Engine::Button* PlainOn = nullptr;
    Engine::Button* PlainOff = nullptr;
    ExtendedButton* Extended = nullptr;
};
} // namespace

TEST(MenuFramework, TheGameRegistryHoldsEveryScreenByClassNameAndTheWelcomeScreenOpensAtStart)
{
    UiWorld w;
    MenuManagerBase* menus = MenuManagerBase::Instance();
    ASSERT_NE(menus->MenuScreensRefs, nullptr);
    for (const char* name : {"Screen_Welcome", "Screen_Game", "Screen_Settings", "Screen_GDPR"})
        EXPECT_TRUE(menus->IsRegistered(name)) << name;
    EXPECT_NE(menus->GetMenuScreen<Screen_Settings>(), nullptr);
    EXPECT_TRUE(menus->IsScreenOpened("Screen_Welcome"));
    // Compares the whole list, so a second entry for the welcome screen would fail too.
    EXPECT_EQ(menus->OpenedScreens, std::vector<std::string>{"Screen_Welcome"});
}

TEST(MenuFramework, ASecondScreenOfAClassIsNotReachable)
{
    MenuWorld w;
    EXPECT_EQ(w.Menus->MenuScreensRefs, w.Registry) << "the registry hands itself to the manager at wake";
    // The full list keeps all three screens, while the list used for lookups has one entry per
    // class, here A and B.
    EXPECT_EQ(w.Registry->ScreensList.size(), 3u);
    EXPECT_EQ(w.Registry->MenuScreenList.size(), 2u);
    EXPECT_EQ(w.Menus->GetMenuScreen("Screen_TestA"), w.A);
    w.Menus->OpenMenuScreen("Screen_TestA");
    w.Frames(1);
    EXPECT_TRUE(w.A->GetGameObject().ActiveSelf());
    EXPECT_FALSE(w.Duplicate->GetGameObject().ActiveSelf());
}

struct OpenCase
{
    const char* Name;
    bool Animate;
    int FramesClosed; // frames after the call during which the screen is not recorded open yet
};

// Both cases run on the same world, so each has to end with the screen fully closed before the
// next begins.
TEST(MenuFramework, OpeningIsRecordedWhenTheFadeEnds)
{
    MenuWorld w;
    const float fade = w.Config().Menus.ScreenFadeInDuration;
    const OpenCase cases[] = {
        {"no fade", false, 0},
        {"fade", true, static_cast<int>(fade * 60.0f) - 2},
    };
    for (const OpenCase& c : cases)
    {
        w.Menus->OpenMenuScreen("Screen_TestA", c.Animate);
        EXPECT_TRUE(w.A->GetGameObject().ActiveSelf()) << c.Name;
        EXPECT_EQ(w.Alpha(*w.A), 0.0f) << c.Name;
        // Even without a fade the opening is recorded on the next frame, not inside the call.
        EXPECT_FALSE(w.Menus->IsScreenOpened("Screen_TestA")) << c.Name << ": not at once";
        w.Frames(c.FramesClosed);
        EXPECT_FALSE(w.Menus->IsScreenOpened("Screen_TestA")) << c.Name;
        w.Frames(c.Animate ? 4 : 1);
        EXPECT_TRUE(w.Menus->IsScreenOpened("Screen_TestA")) << c.Name;
        EXPECT_EQ(w.Alpha(*w.A), 1.0f) << c.Name;

        w.Menus->CloseMenuScreen("Screen_TestA", c.Animate);
        EXPECT_TRUE(w.Menus->IsScreenOpened("Screen_TestA")) << c.Name << ": still open while it fades out";
        // Long enough for the fade out as well as for the close without one.
        w.Seconds(0.5f);
        EXPECT_FALSE(w.Menus->IsScreenOpened("Screen_TestA")) << c.Name;
        EXPECT_FALSE(w.A->GetGameObject().ActiveSelf()) << c.Name;
    }
}

TEST(MenuFramework, OpeningTwiceRecordsTwiceAndClosingAClosedScreenDoesNothing)
{
    MenuWorld w;
    w.Menus->CloseMenuScreen("Screen_TestB");
    w.Frames(1);
    EXPECT_FALSE(w.B->GetGameObject().ActiveSelf());
    w.Menus->OpenMenuScreen("Screen_TestB");
    w.Frames(1);
    // The screen is already open and fully visible, yet the call starts over from alpha 0 and adds
    // another entry when it ends.
    w.Menus->OpenMenuScreen("Screen_TestB");
    EXPECT_EQ(w.Alpha(*w.B), 0.0f) << "the fade restarts from 0";
    w.Frames(1);
    // Counted in the list itself, since IsScreenOpened cannot tell one entry from two.
    EXPECT_EQ(std::count(w.Menus->OpenedScreens.begin(), w.Menus->OpenedScreens.end(), "Screen_TestB"), 2);
}

// Two records are kept apart here. OpenedScreens follows real screens and ignores the unknown
// name, while IsMenuScreenOpen answers from the names passed to open and close.
TEST(MenuFramework, UnregisteredNamesAreIgnoredByTheScreensAndTrackedByName)
{
    MenuWorld w;
    // A copy, so later changes to the manager's list cannot alter what it is compared with.
    const std::vector<std::string> before = w.Menus->OpenedScreens;
    w.Menus->OpenMenuScreen("Screen_Shop");
    w.Frames(1);
    EXPECT_EQ(w.Menus->OpenedScreens, before);
    EXPECT_FALSE(w.Menus->IsRegistered("Screen_Shop"));
    EXPECT_TRUE(w.Menus->IsMenuScreenOpen("Screen_Shop"));
    // No frame runs after this call, so the name is dropped at once even though a fade was asked
    // for.
    w.Menus->CloseMenuScreen("Screen_Shop", true);
    EXPECT_FALSE(w.Menus->IsMenuScreenOpen("Screen_Shop"));
}

TEST(MenuFramework, ButtonsAreBlockedAroundTransitionsAndPlainOnesGetTheirAuthoredState)
{
    MenuWorld w;
    // An empty action is enough to make the button set up and usable, which the close below then
    // has to undo.
    w.Extended->Setup([] {});
    w.Menus->OpenMenuScreen("Screen_TestB");
    w.Frames(1);
    EXPECT_TRUE(w.PlainOn->IsInteractable());
    EXPECT_FALSE(w.PlainOff->IsInteractable());
    EXPECT_TRUE(w.Extended->IsInteractable()) << "extended buttons keep their state on open";

    w.Menus->CloseMenuScreen("Screen_TestB");
    // Checked before any frame runs: the block belongs to the call itself, so a screen that is
    // closing takes no more presses.
    EXPECT_FALSE(w.PlainOn->IsInteractable());
    EXPECT_FALSE(w.PlainOff->IsInteractable());
    EXPECT_FALSE(w.Extended->IsSetup()) << "extended buttons return to their idle state";
    EXPECT_FALSE(w.Extended->IsInteractable());
    w.Frames(1);

    w.Menus->OpenMenuScreen("Screen_TestB");
    // The close left both plain buttons off, so their state on opening must come from what was
    // authored and not from what they were last.
    EXPECT_TRUE(w.PlainOn->IsInteractable());
    EXPECT_FALSE(w.PlainOff->IsInteractable()) << "authored off stays off";
}

TEST(MenuFramework, ButtonsOffWithTimerComeBackAfterTheBlockDuration)
{
    MenuWorld w;
    w.Menus->OpenMenuScreen("Screen_TestA");
    w.Frames(1);
    Engine::GameObject& group = w.A->AlphaGroup()->GetGameObject();
    Engine::Button& plain =
        w.Scenes->ActiveScene().CreateObject("Late", &group).AddComponent<Engine::Button>();
    // The new button was added after the screen gathered its children, so they are gathered again.
    w.A->SetRefs();
    w.A->SetButtonsInteractivityOff(true);
    EXPECT_FALSE(plain.IsInteractable());
    // The two waits lie on either side of the block's end: still off 0.1 s before it, on again 0.1
    // s after it.
    w.Seconds(w.Config().Menus.RV_ButtonBlockDuration - 0.1f);
    EXPECT_FALSE(plain.IsInteractable());
    w.Seconds(0.2f);
    EXPECT_TRUE(plain.IsInteractable());
}

TEST(MenuFramework, AGameResetHidesScreensMidFadeAndShowsTheWelcomeScreen)
{
    UiWorld w;
    MenuManagerBase* menus = MenuManagerBase::Instance();
    menus->OpenMenuScreen("Screen_Settings", true);
    // Two frames leave the fade under way, which is the state the reset has to cope with.
    w.Frames(2);
    GameManager::Instance()->ResetGame();
    // Long enough for a fade that survived the reset to finish and record the screen, which the
    // checks below would then catch.
    w.Seconds(1.0f);
    MenuScreenBase* settings = menus->GetMenuScreen("Screen_Settings");
    MenuScreenBase* welcome = menus->GetMenuScreen("Screen_Welcome");
    EXPECT_FALSE(settings->GetGameObject().ActiveSelf());
    EXPECT_EQ(settings->AlphaGroup()->Alpha, 0.0f);
    EXPECT_FALSE(menus->IsScreenOpened("Screen_Settings")) << "the killed fade never records it";
    EXPECT_TRUE(welcome->GetGameObject().ActiveSelf());
    EXPECT_EQ(welcome->AlphaGroup()->Alpha, 1.0f);
    // The welcome screen is visible but not in the list, and its entry from the start is gone as
    // well. After a reset, IsScreenOpened therefore does not tell whether it shows.
    EXPECT_TRUE(menus->OpenedScreens.empty()) << "shown by the reset, not opened";
}
