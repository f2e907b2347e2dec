/*
 * Checks the debug overlays and one debug shortcut in a running interface world. The overlays are
 * instantiated from the templates named in the debug configuration, so a wrong name there fails as
 * well. The buttons and the consent screen are both driven through the shared ShortcutsManager, by
 * shortcut name.
 */
#include "UiWorld.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/tools/ShortcutsManager.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/debug/FPSCounter.h"
#include "game/ui/debug/GameLoopButtons.h"

#include <string>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

namespace
{
// The template is looked up by its configured name among those registered with the world's scenes.
Engine::GameObject& Overlay(UiWorld& i_World, const char* i_Template)
{
    const Engine::ObjectTemplate* overlay = i_World.Scenes->Templates().Find(i_Template);
    EXPECT_NE(overlay, nullptr) << i_Template << " is what the debug block names";
    return i_World.Scenes->Instantiate(*overlay);
}
} // namespace

TEST(DebugOverlays, TheFrameRateCounterShowsTheFramesOfTheLastHalfSecond)
{
    UiWorld w;
    Engine::GameObject& overlay = Overlay(w, w.Config().Debug.FPSCounterTemplate.c_str());
    FPSCounter& counter = *overlay.GetComponent<FPSCounter>();
    EXPECT_NE(overlay.GetComponent<Engine::Canvas>(), nullptr);
    w.Seconds(1.0f);
    EXPECT_NEAR(counter.FramesPerSecond(), 60.0f, 1.0f);
    // At 60 frames a second one frame takes 1000 / 60, about 16.7 ms.
    EXPECT_NEAR(counter.FrameMilliseconds(), 1000.0f / 60.0f, 0.5f);
    ASSERT_NE(counter.Label, nullptr);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the label free.
    EXPECT_EQ(counter.Label->GetText().rfind("60 FPS", 0), 0u) << counter.Label->GetText();
}

TEST(DebugOverlays, GameLoopButtonsRunTheirShortcuts)
{
    UiWorld w;
    Engine::GameObject& overlay = Overlay(w, w.Config().Debug.GameLoopButtonsTemplate.c_str());
    GameLoopButtons& buttons = *overlay.GetComponent<GameLoopButtons>();
    ASSERT_FALSE(buttons.Buttons().empty());
    ShortcutsManager& shortcuts = *ShortcutsManager::Instance();
    std::vector<std::string> ran;
    for (ExtendedButton* button : buttons.Buttons())
    {
        const std::string name = button->GetGameObject().Name();
        // A button's object name is also the name of its shortcut. The lambda copies it because
        // the local string ends with this pass of the loop.
        shortcuts.Register(name, [&ran, name] { ran.push_back(name); });
        EXPECT_TRUE(button->IsSetup()) << name;
        button->Press();
    }
    EXPECT_EQ(ran.size(), buttons.Buttons().size());
}

TEST(DebugOverlays, TheConsentShortcutOpensAndClosesTheConsentScreen)
{
    UiWorld w;
    ShortcutsManager& shortcuts = *ShortcutsManager::Instance();
    MenuManagerBase& menus = *MenuManagerBase::Instance();
    ASSERT_TRUE(shortcuts.Invoke("GDPR"));
    w.Seconds(0.5f);
    EXPECT_TRUE(menus.IsScreenOpened("Screen_GDPR"));
    // The same shortcut closes the screen it opened; the half second lets each change finish.
    shortcuts.Invoke("GDPR");
    w.Seconds(0.5f);
    EXPECT_FALSE(menus.IsScreenOpened("Screen_GDPR"));
}
