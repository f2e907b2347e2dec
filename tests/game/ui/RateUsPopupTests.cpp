/*
 * Drives the rating popup through the real game loop and checks four outcomes: whether it was
 * offered, what the level list stores, what analytics receives and which address gets opened.
 * PopupWorld starts the game, borrows the popup and the managers, and records every address passed
 * to the opener. Offer brings the game to a level and a moment, Answer presses the buttons, and
 * the expectations then read the popup's state and the captured rows. The level must be offered
 * before it is answered, and settings are changed after the world is built but before the first
 * offer.
 */
#include "AnalyticsLog.h"
#include "GameWorld.h"
#include "LogCapture.h"
#include "engine/platform/OpenUrl.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/framework/config/GameSettings.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/input/InteractionManager.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/rateus/RateUsPopUp.h"
#include "game/ui/rateus/RateUsPopupSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
// None leaves the popup open, so a table row can check what the next offer does to one nobody
// answered.
enum class eAnswer
{
    None,
    Later,
    No,
    YesFourStars,
    YesFiveStars,
};

// The shipped scene one frame in, the popup reached as the analytics manager reaches it, every
// link the game opens caught instead of handed to a browser.
struct PopupWorld
{
    PopupWorld()
    {
        World.Frames(1);
        const Managers* registry = Managers::FindInstance();
        // A registry or interaction manager that is not there leaves Popup null instead of
        // crashing here, and the offers table asserts on that before its first use.
        Popup =
            registry && registry->InteractionManager ? registry->InteractionManager->RateUsPopup : nullptr;
        Game = GameManager::FindInstance();
        Storage = StorageManager::FindInstance();
        // The lambda holds this and appends to Opened, so the world has to stay at the address
        // where it was built.
        Engine::SetUrlOpener(
            [this](const std::string& i_Url)
            {
                Opened.push_back(i_Url);
                return true;
            });
    }
    // The body runs before the members are destroyed, so the opener is gone before the Opened list
    // it writes to.
    ~PopupWorld() { Engine::SetUrlOpener(nullptr); }

    // Brings the game to i_Level and to the moment of i_Mode, as the game loop would.
    bool Offer(int i_Level, ePopupMode i_Mode)
    {
        // The first reset clears away whatever the previous offer left, and only then is the level
        // number written, so that ending the earlier level cannot disturb it.
        Game->ResetGame();
        Storage->SetCurrentLevel(i_Level);
        // Loading needs a second reset, since the first one ran with the earlier level number.
        // Completion goes through a start instead, because a level is completed from play.
        if (i_Mode == ePopupMode::LevelLoad)
            Game->ResetGame();
        else
        {
            Game->StartGame();
            Game->LevelCompleted();
        }
        return Popup->IsShown();
    }

    // Stars are counted from 1 and the array from 0, so star 4 presses index 3. i_Number must be
    // from 1 to the number of star buttons; 0 would wrap to a huge index.
    void TapStar(int i_Number) { Popup->StarsButtons[static_cast<size_t>(i_Number - 1)]->Press(); }

    void Answer(eAnswer i_Answer)
    {
        switch (i_Answer)
        {
        case eAnswer::None:
            return;
        case eAnswer::Later:
            Popup->ButtonLater->Press();
            return;
        case eAnswer::No:
            Popup->ButtonNo->Press();
            return;
        // The star comes before Yes, because Yes does nothing while no star is chosen.
        case eAnswer::YesFourStars:
            TapStar(4);
            Popup->ButtonYes->Press();
            return;
        case eAnswer::YesFiveStars:
            TapStar(5);
            Popup->ButtonYes->Press();
            return;
        }
    }

    // Keeps only the rating rows, in the order they were logged. Comparing the whole list then
    // catches a missing, doubled or misplaced report, while other events may come and go without
    // failing a test.
    std::vector<std::string> RateUsReports()
    {
        std::vector<std::string> rows = Log.Take("appmetrica");
        std::erase_if(rows, [](const std::string& i_Row) { return !i_Row.starts_with("event rate_us"); });
        return rows;
    }

    // Declared first, so the game is up before the log and the pointers below are set, and is torn
    // down after them.
    GameWorld World;
    ::Testing::AnalyticsLog Log;
    // These three are borrowed from the running game and valid only while World lives; nothing
    // here frees them.
    RateUsPopUp* Popup = nullptr;
    GameManager* Game = nullptr;
    StorageManager* Storage = nullptr;
    std::vector<std::string> Opened;
};

// The address expected for a five star answer when the store id keeps its shipped value.
const char* const k_StorePage = "https://play.google.com/store/apps/details?id=com.kestrune.stillstanding";

// The answer carries the level being reported when it is given: after a completion, the next one.
std::string RateResult(const std::string& i_Level, const std::string& i_Result)
{
    // i_Result is pasted in as it is, so the caller brings the quotes for a word and leaves them
    // out for a number: "Later" is passed with its quotes inside the raw string, four stars as a
    // bare 4.
    return R"(event rate_us {"level":)" + i_Level + R"(,"rate_result":)" + i_Result + "}";
}
} // namespace

// Each configured level offers the popup once per device, at the configured moment, while the
// remote switch allows it and until the player has answered Yes or No.
TEST(RateUsPopup, OffersFollowTheLevelsTheMomentAndTheAnswers)
{
    // One step of a case: go to Level at Mode, expect the popup to be Shown or not, then give
    // Answer.
    struct Offer
    {
        int Level;
        ePopupMode Mode;
        bool Shown;
        eAnswer Answer = eAnswer::None;
    };
    struct Case
    {
        const char* Name;
        // Runs once the world exists and before the first offer, so its changes are in place when
        // the popup decides.
        std::function<void()> Prepare;
        std::vector<Offer> Offers;
        // The list expected after all offers. Each offered level is appended between its own
        // underscores, so 6 and then 15 give "_6__15_".
        std::string BlackList;
        // Turns false after Yes or No and stays true after Later. It is also true with the remote
        // switch off, so it speaks of the player's answer and not of that switch.
        bool AllowedAfter;
        // Completing level 6 reports 7, as the game has moved on by the time of the answer; an
        // offer made while 6 loads reports 6.
        std::vector<std::string> Reports;
        std::vector<std::string> Opened;
    };
    const auto complete = ePopupMode::LevelComplete;
    const auto load = ePopupMode::LevelLoad;
    const Case cases[] = {
        {"shipped settings: completing 6 offers it, loading 6 does not",
         [] {},
         {{6, load, false}, {6, complete, true, eAnswer::Later}},
         "_6_",
         true,
         {RateResult("7", R"("Later")")},
         {}},
        {"a replayed level is not offered again, answered or not",
         [] {},
         {{6, complete, true}, {6, complete, false}},
         "_6_",
         true,
         {},
         {}},
        {"after Later, the next configured level offers it again",
         [] {},
         {{6, complete, true, eAnswer::Later}, {15, complete, true, eAnswer::Later}, {16, complete, false}},
         "_6__15_",
         true,
         {RateResult("7", R"("Later")"), RateResult("16", R"("Later")")},
         {}},
        {"after No, never again",
         [] {},
         {{6, complete, true, eAnswer::No}, {15, complete, false}, {25, complete, false}},
         "_6_",
         false,
         {RateResult("7", R"("No")")},
         {}},
        {"Yes with four stars: reported, never again, nothing opened",
         [] {},
         {{6, complete, true, eAnswer::YesFourStars}, {15, complete, false}},
         "_6_",
         false,
         {RateResult("7", "4")},
         {}},
        {"Yes with five stars opens the store page",
         [] {},
         {{6, complete, true, eAnswer::YesFiveStars}},
         "_6_",
         false,
         {RateResult("7", "5")},
         {k_StorePage}},
        {"the black list matches whole numbers: 1 and 5 are not in _15_",
         []
         {
             // Level 5 is looked up as "_5_", which "_15_" does not contain, so it is offered and
             // appended; level 1 follows the same way. Level 15 is found and refused, which leaves
             // "_15__5__1_".
             GameSettings::Instance()->RateUs.RateUsLevels = {1, 5, 15};
             RateUsPopUp::SetRateUsLevelsBlackList("_15_");
         },
         {{5, complete, true, eAnswer::Later}, {1, complete, true, eAnswer::Later}, {15, complete, false}},
         "_15__5__1_",
         true,
         {RateResult("6", R"("Later")"), RateResult("2", R"("Later")")},
         {}},
        {"the remote switch off: never offered",
         [] { Engine::Prefs::SetInt("IsRateUsEnabled", 0); },
         {{6, complete, false}, {15, complete, false}},
         "",
         true,
         {},
         {}},
        {"offered when a level loads, when so configured",
         [] { GameSettings::Instance()->RateUs.RateUsPopupMode = ePopupMode::LevelLoad; },
         {{6, complete, false}, {6, load, true, eAnswer::Later}},
         "_6_",
         true,
         {RateResult("6", R"("Later")")},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Every case counts from an empty history, so each gets its own world and none sees the
        // levels or answers of the case before.
        PopupWorld w;
        ASSERT_NE(w.Popup, nullptr);
        c.Prepare();
        for (const Offer& offer : c.Offers)
        {
            SCOPED_TRACE("level " + std::to_string(offer.Level));
            EXPECT_EQ(w.Offer(offer.Level, offer.Mode), offer.Shown);
            w.Answer(offer.Answer);
            // Without an answer the popup may rightly still be open, so closing is checked only
            // after a button was pressed.
            if (offer.Answer != eAnswer::None)
            {
                EXPECT_FALSE(w.Popup->IsShown()) << "every answer closes it";
            }
        }
        EXPECT_EQ(RateUsPopUp::RateUsLevelsBlackList(), c.BlackList);
        EXPECT_EQ(RateUsPopUp::IsAllowedToShow(), c.AllowedAfter);
        EXPECT_EQ(w.RateUsReports(), c.Reports);
        EXPECT_EQ(w.Opened, c.Opened);
    }
}

// A star lights itself and those before it, by its place in the row; Yes waits for a star unless
// the stars start lit.
TEST(RateUsPopup, StarsAndTheYesButton)
{
    PopupWorld w;
    ASSERT_TRUE(w.Offer(6, ePopupMode::LevelComplete));
    w.Popup->ButtonYes->Press();
    EXPECT_TRUE(w.Popup->IsShown()) << "Yes is not usable before a star";
    EXPECT_TRUE(w.RateUsReports().empty());
    // The order goes up and then down: 5 after 3 lights more stars, and 1 after 5 proves that the
    // later ones go dark again.
    for (int star : {3, 5, 1})
    {
        w.TapStar(star);
        EXPECT_EQ(w.Popup->NumberOfStars(), star);
        EXPECT_EQ(w.Popup->IsFiveStars(), star == 5);
        // For star 3 the indexes 0 to 2 must show StarOn, and 3 and 4 StarOff.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w.Popup->Stars[static_cast<size_t>(i)]->Sprite,
                      i < star ? w.Popup->SelectedSchema->StarOn : w.Popup->SelectedSchema->StarOff);
    }
    // The last star tapped was 1, so that is the number reported, although 5 had been lit before;
    // fewer than five stars open no page.
    w.Popup->ButtonYes->Press();
    EXPECT_EQ(w.RateUsReports(), std::vector<std::string>{RateResult("7", "1")});
    EXPECT_TRUE(w.Opened.empty());
}

TEST(RateUsPopup, StarsLitByDefaultMakeYesUsableAtOnce)
{
    PopupWorld w;
    RateUsPopUp& popup = *w.Popup;
    // The popup is off while its starting state is changed, and switching it on again lets it
    // begin from the new values.
    popup.SetEnabled(false);
    popup.StarsOnByDefault = true;
    // As the scene would have saved them.
    for (Engine::Image* star : popup.Stars)
        star->Sprite = popup.SelectedSchema->StarOn;
    popup.ButtonYes->SetInteractable(true);
    popup.SetEnabled(true);
    ASSERT_TRUE(w.Offer(6, ePopupMode::LevelComplete));
    popup.ButtonYes->Press();
    EXPECT_FALSE(popup.IsShown());
    // No star was tapped: the five lit from the start count as the player's choice, so Yes reports
    // 5 and opens the page.
    EXPECT_EQ(w.RateUsReports(), std::vector<std::string>{RateResult("7", "5")});
    EXPECT_EQ(w.Opened, std::vector<std::string>{k_StorePage});
}

// Without its canvas the popup shows nothing, but the offer still counts.
TEST(RateUsPopup, AMissingCanvasStillRecordsTheOffer)
{
    PopupWorld w;
    w.Popup->CanvasRoot = nullptr;
    // Called directly, without the game loop. True means the offer was counted, not that anything
    // is visible, and the second call returns false because level 6 is already listed.
    EXPECT_TRUE(w.Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    EXPECT_EQ(RateUsPopUp::RateUsLevelsBlackList(), "_6_");
    EXPECT_FALSE(w.Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
}

// Only a store id goes into the store link: anything else would change the address or what the
// platform is asked to open. The answer still counts; only the page stays shut.
TEST(RateUsPopup, OnlyAStoreIdOpensTheStorePage)
{
    struct Case
    {
        const char* Id;
        std::vector<std::string> Opened;
        // Whether a refusal is logged. An empty id opens nothing either, but without a warning.
        bool Warned;
    };
    // Letters of both cases, digits, dots and underscores pass. An ampersand, a space, a slash, a
    // byte outside ASCII or a line break each refuse the whole id; it is not trimmed or escaped
    // into a usable one.
    const Case cases[] = {
        {"com.kestrune.stillstanding", {k_StorePage}, false},
        {"com.Kestrune_2.still",
         {"https://play.google.com/store/apps/details?id=com.Kestrune_2.still"},
         false},
        {"", {}, false},
        {"com.kestrune.game&referrer=x", {}, true},
        {"com.kestrune game", {}, true},
        {"../../evil", {}, true},
        {"com.kestrune.\xc3\xa9t\xc3\xa9", {}, true},
        {"com.kestrune\nline", {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Id);
        // A Yes ends all later offers, so each id needs a world in which nobody has answered yet.
        PopupWorld w;
        GameSettings::Instance()->General.GooglePlayId = c.Id;
        ::Testing::LogCapture capture;
        ASSERT_TRUE(w.Offer(6, ePopupMode::LevelComplete));
        w.Answer(eAnswer::YesFiveStars);
        EXPECT_EQ(w.Opened, c.Opened);
        const std::vector<std::string> lines = capture.Lines();
        const bool warned = std::any_of(lines.begin(), lines.end(),
                                        [](const std::string& i_Line)
                                        { return i_Line.starts_with("warning store page not opened"); });
        EXPECT_EQ(warned, c.Warned);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find('\n'), std::string::npos) << "one line whatever the id held";
        EXPECT_EQ(w.RateUsReports(), std::vector<std::string>{RateResult("7", "5")});
        // Filtered down to the store openings, so the count must be 1 where the page opened and 0
        // where the id was refused.
        std::vector<std::string> design = w.Log.Take("gameanalytics");
        std::erase_if(design,
                      [](const std::string& i_Row) { return !i_Row.starts_with("design OpenStoreURL"); });
        EXPECT_EQ(design.size(), c.Opened.size()) << "the opening is reported only when it happened";
    }
}

// A reset moves on to the next level: an offer nobody answered closes, unreported, and its level
// stays offered.
TEST(RateUsPopup, AResetClosesAnOfferLeftUnanswered)
{
    PopupWorld w;
    ASSERT_TRUE(w.Offer(6, ePopupMode::LevelComplete));
    w.Game->ResetGame();
    EXPECT_FALSE(w.Popup->IsShown());
    EXPECT_TRUE(w.RateUsReports().empty());
    // Closing by reset is not an answer, so other configured levels may still offer the popup,
    // while level 6 stays listed and will not.
    EXPECT_TRUE(RateUsPopUp::IsAllowedToShow());
    EXPECT_EQ(RateUsPopUp::RateUsLevelsBlackList(), "_6_");
}
