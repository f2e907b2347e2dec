// The interface at the window shapes a phone or a desktop window takes, from tall portrait to wide
// landscape: every screen of a level's road draws inside the window, and the HUD's parts during
// play stay apart.
#include "InterfaceBoxes.h"
#include "UiWorld.h"
#include "engine/core/Screen.h"
#include "engine/ui/Graphic.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/ui/MenuManagerBase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
// Width and height in the order Screen::Set takes them; 540 by 960 is portrait, 960 by 540 the
// same window on its side.
struct Shape
{
    int Width, Height;
};
// Phones upright at the reference's shape and taller, a squarish window and landscape windows.
const Shape k_Shapes[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {1080, 1000}, {960, 540}, {2400, 1080}};

// A fresh game world per window shape, with shortcuts to its menus and root objects and a check
// that everything drawn under an object fits the window.
struct ShapeWorld : UiWorld
{
    explicit ShapeWorld(Shape i_Shape) : Window(i_Shape.Width, i_Shape.Height)
    {
        // The base class has already built the scene and run a frame, so this resizes a running
        // interface. The second that follows gives it time to settle before anything is measured.
        Engine::Screen::Set(i_Shape.Width, i_Shape.Height, 0.0f);
        Seconds(1.0f);
    }

    MenuManagerBase& Menus() { return *MenuManagerBase::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }
    Engine::GameObject& Object(const char* i_Name)
    {
        Engine::GameObject* object = Scenes->ActiveScene().Find(i_Name);
        KS_CHECK(object, "a root object of the assembled scene");
        return *object;
    }
    // The name must be that of a registered screen, since the result is dereferenced straight
    // away.
    Engine::GameObject& Screen(const char* i_Name) { return Menus().GetMenuScreen(i_Name)->GetGameObject(); }

    // Every graphic that shows under i_Root lies inside the window, and something does show.
    void ExpectInsideWindow(const Engine::GameObject& i_Root, const std::string& i_State)
    {
        // Counts what was visited, because an object that draws nothing would otherwise pass the
        // bounds check without a single box being tested.
        int shown = 0;
        ForEachShownGraphic(i_Root,
                            [&](const Engine::Graphic& i_Graphic, const ScreenBox& i_Box)
                            {
                                ++shown;
                                // An expectation rather than an assertion, so one run lists every
                                // graphic that sticks out, with its path and box.
                                EXPECT_TRUE(i_Box.IsWithin(Window))
                                    << i_State << ": " << i_Graphic.GetGameObject().Path() << " draws at "
                                    << i_Box.ToString();
                            });
        EXPECT_GT(shown, 0) << i_State << ": nothing of " << i_Root.Name() << " shows";
    }

    // Filled from the shape before the constructor body runs; it is the limit each box is held
    // against.
    Engine::Vector2 Window;
};
} // namespace

TEST(WindowShapes, EveryScreenDrawsInsideTheWindow)
{
    for (const Shape shape : k_Shapes)
    {
        const std::string name = std::to_string(shape.Width) + "x" + std::to_string(shape.Height);
        SCOPED_TRACE(name);
        // Built anew for each shape, so no screen, level or coin state carries over from the
        // previous one.
        ShapeWorld w(shape);
        ASSERT_TRUE(w.Menus().IsScreenOpened("Screen_Welcome"));
        w.ExpectInsideWindow(w.Screen("Screen_Welcome"), "welcome");
        w.ExpectInsideWindow(w.Object("HUD"), "HUD between levels");

        // One screen is closed before the next opens, and the half second lets the new one appear
        // before it is measured.
        w.Menus().CloseMenuScreen("Screen_Welcome");
        w.Menus().OpenMenuScreen("Screen_Settings");
        w.Seconds(0.5f);
        w.ExpectInsideWindow(w.Screen("Screen_Settings"), "settings");
        w.Menus().CloseMenuScreen("Screen_Settings", false);
        w.Menus().OpenMenuScreen("Screen_GDPR");
        w.Seconds(0.5f);
        w.ExpectInsideWindow(w.Screen("Screen_GDPR"), "consent");
        w.Menus().CloseMenuScreen("Screen_GDPR", false);
        // Restores the screen that was open at the start, so the shop and the level are entered
        // from there.
        w.Menus().OpenMenuScreen("Screen_Welcome");
        w.Seconds(0.5f);

        Shop::ShopManager::Instance()->OpenShop(Shop::eItemType::Skin);
        w.Seconds(1.5f);
        w.ExpectInsideWindow(w.Screen("Screen_Shop"), "shop");
        Shop::ShopManager::Instance()->CloseShop();
        w.Seconds(0.5f);

        w.Game().StartGame();
        w.Seconds(1.0f);
        w.ExpectInsideWindow(w.Screen("Screen_Game"), "playing");
        w.ExpectInsideWindow(w.Object("HUD"), "HUD while playing");

        w.Game().LevelCompleted();
        w.Seconds(1.5f);
        w.ExpectInsideWindow(w.Screen("Screen_LevelCompleted"), "level completed");
        // Takes the game out of the finished level so that StartGame can begin another one for the
        // next ending.
        w.Game().ResetGame();
        w.Seconds(0.5f);

        // With one continue allowed, GameOver(false) leads to the revive offer; further down
        // GameOver(true) leads to the plain failure screen. The allowance is set before the level
        // starts.
        w.Game().SetMaxContinueAmount(1);
        w.Game().StartGame();
        w.Frames(1);
        w.Game().GameOver(false);
        w.Seconds(1.0f);
        w.ExpectInsideWindow(w.Screen("Screen_LevelFailedwithRevive"), "revive offer");
        w.Game().ResetGame();
        w.Seconds(0.5f);

        w.Game().StartGame();
        w.Frames(1);
        w.Game().GameOver(true);
        w.Seconds(1.0f);
        w.ExpectInsideWindow(w.Screen("Screen_LevelFailed"), "level failed");
    }
}

// What the HUD and the game screen show during play, at every shape: the level's title, the light
// indicator, the coin counter and the help panel, none over another.
TEST(WindowShapes, PlayTimeHudPartsStayApart)
{
    for (const Shape shape : k_Shapes)
    {
        SCOPED_TRACE(std::to_string(shape.Width) + "x" + std::to_string(shape.Height));
        ShapeWorld w(shape);
        w.Game().StartGame();
        w.Seconds(1.0f);
        const Engine::GameObject& hud = w.Object("HUD");
        const Engine::GameObject& game = w.Screen("Screen_Game");
        std::vector<std::pair<const char*, std::vector<ScreenBox>>> parts;
        // Each name is paired with the object to search under, since two of the parts belong to
        // the HUD and two to the game screen.
        for (const auto& [root, name] : {std::pair{&hud, "Level ID"}, std::pair{&game, "LightIndicator"},
                                         std::pair{&hud, "Coin Counter"}, std::pair{&game, "Tutorial"}})
        {
            const Engine::GameObject* part = root->FindDescendant(name);
            ASSERT_TRUE(part) << name;
            // A part is kept as a list of boxes and not as one enclosing rectangle, so empty space
            // between its pieces does not count as overlap.
            parts.emplace_back(name, ShownParts(*part));
            // An empty list overlaps nothing, so a hidden part would make the comparison below
            // pass without testing it.
            EXPECT_FALSE(parts.back().second.empty()) << name << " shows";
        }
        // Starting j after i compares each pair once and no part with itself: four parts give six
        // comparisons.
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(AnyOverlap(parts[i].second, parts[j].second))
                    << parts[i].first << " and " << parts[j].first;
    }
}
