/*
 * Plays sequences of level ends through TryShowInterstitial and checks which of them put an
 * interstitial on screen. A table row sets the remote counters, minimum level and cool-down once,
 * then each end in it overwrites the load, cool-down, level and on/off state just before its call.
 * What carries over from one end to the next is the pacing's own counts and any waiting
 * interstitial. The change in the shown count gives a '+' or '-' per end, and the finished string
 * is compared with the row.
 */
#include "AdsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
// One level end handed to pacing, and what stands around it.
struct LevelEnd
{
    bool Won = true;
    bool Loaded = true;
    // Copied into storage before the call. Zero and below both count as run out: the row with
    // Lost(-1) expects a show.
    int CoolDownLeft = 0;
    int StoredLevel = 5;
    bool InterstitialsOn = true;
};

struct PacingCase
{
    const char* Name;
    int CompleteCounter;
    int FailedCounter;
    int MinLevel;
    int InterstitialCoolDown; // remote; positive paces by time
    std::vector<LevelEnd> Ends;
    const char* Shown; // '+' where that level end shows an interstitial
};

// These builders fill LevelEnd by position, so a field added or moved there has to be carried into
// each of them.
LevelEnd Won(int i_CoolDownLeft = 0, bool i_Loaded = true)
{
    return {true, i_Loaded, i_CoolDownLeft, 5, true};
}
LevelEnd Lost(int i_CoolDownLeft = 0, bool i_Loaded = true)
{
    return {false, i_Loaded, i_CoolDownLeft, 5, true};
}
LevelEnd AtLevel(int i_StoredLevel)
{
    return {true, true, 0, i_StoredLevel, true};
}
LevelEnd WhileOff(bool i_Won = true)
{
    return {i_Won, true, 0, 5, false};
}
} // namespace

TEST(InterstitialPacing, LevelEndsShowInterstitialsByTheRemoteRhythm)
{
    // The third row traces as win 1 of 2 '-', loss 1 of 1 '+', win 2 of 2 '+', loss 1 of 1 '+': a
    // show for one kind leaves the other kind's count standing.
    const PacingCase cases[] = {
        {"every second win", 2, 0, 0, 0, {Won(), Won(), Won(), Won()}, "-+-+"},
        {"losses with no counter leave the win count alone", 2, 0, 0, 0, {Won(), Lost(), Lost(), Won()}, "---+"},
        {"wins and losses count apart", 2, 1, 0, 0, {Won(), Lost(), Won(), Lost()}, "-+++"},
        // Analytics counts levels from zero here: reported levels are the stored ones plus one.
        {"below the minimum level", 1, 0, 4, 0, {AtLevel(1), AtLevel(2), AtLevel(3)}, "--+"},
        {"a cool-down makes it wait for the next end of either kind, which it does not count", 1, 2, 0, 0,
         {Won(5), Lost(), Lost(), Lost()}, "-+-+"},
        {"after waiting out a cool-down the count restarts at once", 1, 0, 0, 0, {Won(5), Won(), Won()}, "-++"},
        {"after waiting for a load the count restarts a step later", 1, 0, 0, 0,
         {Won(0, false), Won(), Won(), Won()}, "-+-+"},
        {"a waiting interstitial stays while interstitials are off", 1, 0, 0, 0, {Won(5), WhileOff(), Won()},
         "--+"},
        {"by time every end past the cool-down shows, counters aside", 0, 0, 0, 30,
         {Won(5), Lost(), Won(), Lost(12), Lost(-1)}, "-++-+"},
        {"by time the minimum level still holds", 0, 0, 4, 30, {AtLevel(2), AtLevel(3)}, "-+"},
        {"the shipped defaults never show one", 0, 0, 0, 0, {WhileOff(), WhileOff(false), WhileOff(), WhileOff()},
         "----"},
    };
    for (const PacingCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A new world per row keeps counts and a waiting interstitial from leaking into the next
        // row.
        AdsTestWorld w;
        AdsTestWorld::SetRemote("InterstitialLevelCompleteCounter", c.CompleteCounter);
        AdsTestWorld::SetRemote("InterstitialLevelFailedCounter", c.FailedCounter);
        AdsTestWorld::SetRemote("InterstitialMinLevel", c.MinLevel);
        AdsTestWorld::SetRemote("InterstitialCoolDown", c.InterstitialCoolDown);
        std::string shown;
        for (const LevelEnd& end : c.Ends)
        {
            AdsTestWorld::SetRemote("IsInterstitialEnabled", end.InterstitialsOn ? 1 : 0);
            w.Sdk.InterstitialReady = end.Loaded;
            w.Storage->InterstitialCoolDownCounter = end.CoolDownLeft;
            w.Storage->SetCurrentLevel(end.StoredLevel);
            const int before = w.InterstitialsShown();
            w.Ads->TryShowInterstitial(end.Won);
            shown += w.InterstitialsShown() > before ? '+' : '-';
        }
        EXPECT_EQ(shown, c.Shown);
    }
}

TEST(InterstitialPacing, ATimedLevelEndWithNothingLoadedAsksForALoad)
{
    AdsTestWorld w;
    AdsTestWorld::SetRemote("IsInterstitialEnabled", 1);
    AdsTestWorld::SetRemote("RewardVideoCoolDown", 10);
    // Drops the calls made while the world started, so the count below holds only what this level
    // end asked for.
    w.Sdk.ClearCalls();
    w.Ads->TryShowInterstitial(false);
    EXPECT_EQ(w.InterstitialsShown(), 0);
    EXPECT_EQ(w.Sdk.Count("LoadInterstitial " + ShippedAdUnits::Interstitial()), 1);
    EXPECT_FALSE(w.Ads->InterstitialHandler.IsInterstitialPendingToShow()) << "time mode never waits";
}
