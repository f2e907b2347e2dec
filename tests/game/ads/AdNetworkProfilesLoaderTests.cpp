/*
 * Checks that ad network profiles are read from the JSON config into Engine::AdNetworkProfile and
 * that bad input comes back as a one-line error. The tests start from the shipped file: some load
 * it as it is, others edit a copy in memory and either parse it directly or write it to a
 * temporary folder and load it from there. Results carry a value or an error, so IsOk is tested
 * before either is read.
 */
#include "game/ads/network/AdNetworkProfilesLoader.h"
#include "game/framework/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
using Json = ConfigJson::Json;

// Returned by value, so a test can edit its document without touching the shipped file.
Json ShippedProfiles()
{
    return Testing::ShippedDocument(k_AdNetworkProfilesFileName);
}

// A fatal ASSERT cannot be used in a function that returns a value, so a failed load is recorded
// with ADD_FAILURE and a default profile goes back to the caller, whose checks still run.
Engine::AdNetworkProfile ShippedProfile(const std::string& i_Name)
{
    auto profile = LoadAdNetworkProfile(Testing::ShippedConfigDir(), i_Name);
    if (!profile.IsOk())
    {
        ADD_FAILURE() << profile.Error();
        return {};
    }
    return profile.Value();
}

TEST(AdNetworkProfilesLoader, ShippedProfilesBehaveAsTheirNamesSay)
{
    const Engine::AdNetworkProfile always = ShippedProfile(k_DefaultAdNetworkProfile);
    EXPECT_EQ(always.Name, "always");
    EXPECT_EQ(always.FillRate, 1.0);
    // Exactly 0, since even a small rate would make the default profile unpredictable.
    for (const double rate : {always.DisplayFailureRate, always.BannerFailureRate, always.DuplicateRate,
                              always.LateRate, always.EarlyCloseRate})
        EXPECT_EQ(rate, 0.0);
    EXPECT_LE(always.LoadSecondsMin, always.LoadSecondsMax);
    EXPECT_GT(always.InterstitialSeconds, 0.0);
    EXPECT_GT(always.RewardVideoSeconds, 0.0);

    const Engine::AdNetworkProfile flaky = ShippedProfile("flaky");
    // Strictly between 0 and 1, so each of these outcomes can happen but is not certain.
    // BannerFailureRate is not held to this.
    for (const double rate : {flaky.FillRate, flaky.DisplayFailureRate, flaky.DuplicateRate, flaky.LateRate,
                              flaky.EarlyCloseRate})
    {
        EXPECT_GT(rate, 0.0);
        EXPECT_LT(rate, 1.0);
    }
    EXPECT_GT(flaky.LateSecondsMax, 0.0);

    EXPECT_EQ(ShippedProfile("none").FillRate, 0.0);
}

TEST(AdNetworkProfilesLoader, FieldsReachTheNetworksProfile)
{
    Json document = ShippedProfiles();
    Json& p = document["Profiles"]["always"];
    // The values differ from one another, so two fields read into each other's place would show.
    // -8 must keep its sign, and the whole numbers 4 and 9 must be accepted as seconds.
    p["InitSeconds"] = 1.25;
    p["LoadSeconds"] = Json::array({0.5, 2.5});
    p["LoadErrorCode"] = 7;
    p["DisplayErrorCode"] = -8;
    p["LateSeconds"] = Json::array({1.5, 4});
    p["RewardVideoSeconds"] = 9;
    // Parsed from memory, so a plain label takes the place of the file path in errors.
    auto asset = ReadAdNetworkProfiles(document, "profiles");
    ASSERT_TRUE(asset.IsOk()) << asset.Error();
    auto profile = FindAdNetworkProfile(asset.Value(), "always", "profiles");
    ASSERT_TRUE(profile.IsOk()) << profile.Error();
    const Engine::AdNetworkProfile& got = profile.Value();
    EXPECT_EQ(got.InitSeconds, 1.25);
    EXPECT_EQ(got.LoadSecondsMin, 0.5);
    EXPECT_EQ(got.LoadSecondsMax, 2.5);
    EXPECT_EQ(got.LoadErrorCode, 7);
    EXPECT_EQ(got.DisplayErrorCode, -8);
    EXPECT_EQ(got.LateSecondsMin, 1.5);
    EXPECT_EQ(got.LateSecondsMax, 4.0);
    EXPECT_EQ(got.RewardVideoSeconds, 9.0);
}

TEST(AdNetworkProfilesLoader, ABadFileGivesOneLineNamingFileFieldAndExpectation)
{
    struct Case
    {
        const char* Label;
        std::function<void(Json&)> Edit;
        std::string Expected; // after "<file>: "
    };
    // Errors name nested fields with dots and a range's end with an index. Each edit breaks one
    // rule: FilRate is added beside the FillRate already there, so the unknown name is the sole
    // complaint. A line break in a profile name has to come out escaped, which keeps the error on
    // one line.
    const Case cases[] = {
        {"not an object", [](Json& d) { d = Json::array(); }, "expected object, got array"},
        {"no profiles", [](Json& d) { d.erase("Profiles"); },
         "Profiles: missing required field (expected object keyed by string)"},
        {"empty profiles", [](Json& d) { d["Profiles"] = Json::object(); },
         "Profiles: expected at least one profile"},
        {"unknown top-level field", [](Json& d) { d["Profile"] = Json::object(); },
         "Profile: unknown field (misspelt or misplaced?)"},
        {"misspelt field", [](Json& d) { d["Profiles"]["flaky"]["FilRate"] = 0.5; },
         "Profiles.flaky.FilRate: unknown field (misspelt or misplaced?)"},
        {"missing field", [](Json& d) { d["Profiles"]["none"].erase("EarlyCloseRate"); },
         "Profiles.none.EarlyCloseRate: missing required field (expected number)"},
        {"rate as text", [](Json& d) { d["Profiles"]["always"]["FillRate"] = "all"; },
         "Profiles.always.FillRate: expected number, got string"},
        {"rate above one", [](Json& d) { d["Profiles"]["always"]["LateRate"] = 1.5; },
         "Profiles.always.LateRate: expected a number from 0 to 1, got 1.5"},
        {"negative seconds", [](Json& d) { d["Profiles"]["always"]["InitSeconds"] = -1; },
         "Profiles.always.InitSeconds: expected a number from 0 to 60, got -1"},
        {"range upside down",
         [](Json& d) {
             // Both ends lie within 0..60, so it is the order check that refuses them.
             d["Profiles"]["flaky"]["LoadSeconds"] = Json::array({2, 1});
         },
         "Profiles.flaky.LoadSeconds: expected min <= max, got [2,1]"},
        {"range past a minute",
         [](Json& d) {
             // The ends are in order, so the limit refuses this one, and index 1 points at the
             // upper end.
             d["Profiles"]["flaky"]["LateSeconds"] = Json::array({1, 600});
         },
         "Profiles.flaky.LateSeconds[1]: expected a number from 0 to 60, got 600"},
        {"code not whole", [](Json& d) { d["Profiles"]["none"]["LoadErrorCode"] = 2.5; },
         "Profiles.none.LoadErrorCode: expected integer, got number 2.5"},
        {"empty name", [](Json& d) { d["Profiles"][""] = d["Profiles"]["always"]; },
         R"(Profiles: expected profile names that are not empty, got "")"},
        {"name with a line break", [](Json& d) { d["Profiles"]["a\nb"] = 3; },
         "Profiles.a\\nb: expected object, got integer"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Label);
        Testing::TempDir dir;
        // A fresh copy keeps one case's damage out of the next.
        Json document = ShippedProfiles();
        c.Edit(document);
        dir.Write(k_AdNetworkProfilesFileName, document.dump(2));
        // Asks for always even when flaky or none is broken: the whole file is checked, not just
        // the profile wanted.
        auto loaded = LoadAdNetworkProfile(dir.Path(), "always");
        ASSERT_FALSE(loaded.IsOk());
        EXPECT_EQ(loaded.Error(), (dir.Path() / k_AdNetworkProfilesFileName).string() + ": " + c.Expected);
    }
}

TEST(AdNetworkProfilesLoader, AnUnknownNameOrAMissingFileIsNamed)
{
    const std::string shipped = (Testing::ShippedConfigDir() / k_AdNetworkProfilesFileName).string();
    auto unknown = LoadAdNetworkProfile(Testing::ShippedConfigDir(), "nosuch");
    ASSERT_FALSE(unknown.IsOk());
    // The message lists the names the file does hold, in alphabetical order.
    EXPECT_EQ(unknown.Error(),
              shipped + ": no ad network profile named 'nosuch' (known: always, flaky, none)");
    // An unknown name is repeated in the error, so its line break must not come through raw.
    auto unprintable = LoadAdNetworkProfile(Testing::ShippedConfigDir(), "x\ny");
    ASSERT_FALSE(unprintable.IsOk());
    EXPECT_EQ(unprintable.Error().find('\n'), std::string::npos) << unprintable.Error();

    // Nothing is written to this folder, so the load has no file to find.
    Testing::TempDir dir;
    auto missing = LoadAdNetworkProfile(dir.Path(), "always");
    ASSERT_FALSE(missing.IsOk());
    EXPECT_EQ(missing.Error(), (dir.Path() / k_AdNetworkProfilesFileName).string() + ": file not found");
}
} // namespace
} // namespace KestruneSDKSlim
