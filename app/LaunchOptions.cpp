/*
 * Turns the command line into a ParseResult. CLI11 handles the syntax, help, version and simple
 * membership checks; numbers, the window size and the autoplay mode are bound as plain text and
 * checked afterwards, so that their messages can name the option and what it accepts. Failures in
 * the parse and in the later checks go through one lambda that prints a single line and yields
 * exit code 2. Options are returned only once every check has passed, so a caller sees no
 * half-filled set.
 */
#include "app/LaunchOptions.h"

#include "game/ads/network/AdNetworkProfilesLoader.h"
#include "game/framework/config/ConfigLoader.h"
#include "game/themes/ColorSchemeLoader.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <functional>
#include <iostream>

namespace StillStanding
{
namespace
{
// i_Text as a whole number from i_Min to i_Max into o_Value; otherwise the reason, for one line.
// Only the range is checked after the form, so "-1" reads as out of range, not as gibberish.
std::optional<std::string> ReadWholeNumber(const std::string& i_Option, const std::string& i_Text,
                                           uint64_t i_Min, uint64_t i_Max, uint64_t& o_Value)
{
    // The sign is cut off here and judged after the conversion, so "+5" reads as 5 and "-0" as 0.
    std::string_view digits = i_Text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    // from_chars stops quietly at the first character it cannot use, so without this test "12x"
    // would be taken as 12.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return i_Option + ": '" + i_Text + "' is not a whole number";
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // A number too large for 64 bits arrives here as an error and gets the range message too. For
    // --seed, "-1" has magnitude 1, which is within the range, and fails on its sign alone.
    if (error != std::errc{} || (negative && magnitude != 0) || magnitude < i_Min || magnitude > i_Max)
        return i_Option + ": must be a whole number from " + std::to_string(i_Min) + " to " +
               std::to_string(i_Max);
    o_Value = magnitude;
    return std::nullopt;
}

// Error text may quote what the user typed, line breaks included; a blank in place of each keeps
// the report to one line.
std::string OneLine(std::string i_Text)
{
    for (char& c : i_Text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return i_Text;
}
} // namespace

const char* AutoplayModeName(eAutoplayMode i_Mode)
{
    return i_Mode == eAutoplayMode::Human ? "human" : "sharp";
}

ParseResult ParseCommandLine(int i_Argc, const char* const* i_Argv)
{
    LaunchOptions options;
    std::string levels, frames, seed, windowSize, autoplay;
    CLI::App app{"Still Standing: red light, green light on floating platforms.", "still-standing"};
    app.set_version_flag("--version", std::string("still-standing ") + KS_VERSION);
    app.add_flag("--headless", options.Headless, "Run without a window on a fixed simulated clock");
    // With zero or one value allowed, a bare --autoplay leaves the text empty; its count, further
    // down, tells that from an absent option.
    app.add_option("--autoplay", autoplay,
                   "Let the game play itself through the pointer input: sharp (the default) or human "
                   "(a person's reactions and aim)")
        ->expected(0, 1)
        ->type_name("[MODE]");
    app.add_option("--levels", levels, "Number of levels to play, then exit")->type_name("N");
    app.add_option("--frames", frames, "Number of frames to run, then exit")->type_name("N");
    app.add_option("--seed", seed, "Seed of the random source (same seed, same game)")->type_name("S");
    app.add_option("--data-dir", options.DataDir,
                   "Folder of the saved progress (default: the XDG data folder)");
    app.add_option("--config", options.ConfigDir,
                   std::string("Folder holding ") + KestruneSDKSlim::k_GameConfigFileName + ", " +
                       KestruneSDKSlim::k_GameSettingsFileName + ", " +
                       KestruneSDKSlim::k_ShopCatalogueFileName + ", " +
                       KestruneSDKSlim::k_ColorSchemesFileName + " and " +
                       KestruneSDKSlim::k_AdNetworkProfilesFileName + " (default: the shipped ones)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--ads", options.AdsProfile,
                   std::string("How the simulated ad network behaves: a profile of ") +
                       KestruneSDKSlim::k_AdNetworkProfilesFileName + ", e.g. always, flaky or none (default: " +
                       KestruneSDKSlim::k_DefaultAdNetworkProfile + ")")
        ->type_name("PROFILE");
    app.add_option("--window-size", windowSize, "Size of the window and of the screenshot, e.g. 960x540")
        ->type_name("WxH");
    app.add_option("--screenshot", options.Screenshot, "Write the last frame as a PNG and exit");
    bool windowed = false;
    // --windowed sets no launch option; its handle lets --fullscreen exclude it, so giving both is
    // a parse error.
    auto* windowedFlag = app.add_flag("--windowed", windowed, "Run in a window (the default)");
    app.add_flag("--fullscreen", options.Fullscreen, "Run full screen")->excludes(windowedFlag);
    app.add_flag("--dummy-ads", options.DummyAds,
                 "Dummy ad screens instead of the ad network's ads (the run counts as a development build)");
    std::string showAd;
    app.add_option("--show-ad", showAd,
                   "Ask for one interstitial or reward video once one is loaded (windowed)")
        ->type_name("KIND")
        ->check(CLI::IsMember({"interstitial", "reward"}));
    // spdlog's from_str turns an unknown name into "off", so a misspelt level that got past this
    // list would silence the log.
    app.add_option("--log-level", options.LogLevel, "trace, debug, info, warn, error, critical or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));

    const auto fail = [](const std::string& i_Reason)
    {
        std::cerr << "still-standing: " << OneLine(i_Reason) << " (see --help)\n";
        return ParseResult{std::nullopt, 2};
    };
    // CLI11 reports help and version by throwing, and both types derive from ParseError: their
    // handlers must come first, or --help would end as a failure with code 2.
    try
    {
        app.parse(i_Argc, i_Argv);
    }
    catch (const CLI::CallForHelp&)
    {
        std::cout << app.help();
        return {std::nullopt, 0};
    }
    catch (const CLI::CallForVersion&)
    {
        std::cout << app.version() << "\n";
        return {std::nullopt, 0};
    }
    catch (const CLI::ParseError& e)
    {
        return fail(e.what());
    }

    // Text refers to the strings above and Store writes through captured references, so the table
    // must not outlive this function's locals.
    struct Number
    {
        const char* Option;
        const std::string& Text;
        uint64_t Min, Max;
        std::function<void(uint64_t)> Store;
    };
    // INT_MAX matches the int fields, so the casts lose nothing. The minimum of 1 keeps 0 and the
    // default of -1 from being entered by hand, while a seed may be any unsigned 64-bit value.
    const Number numbers[] = {
        {"--levels", levels, 1, INT_MAX, [&](uint64_t v) { options.Levels = static_cast<int>(v); }},
        {"--frames", frames, 1, INT_MAX, [&](uint64_t v) { options.Frames = static_cast<int>(v); }},
        {"--seed", seed, 0, UINT64_MAX, [&](uint64_t v) { options.Seed = v; }},
    };
    for (const Number& n : numbers)
    {
        // The count, not the text, tells whether an option was given: --levels "" is then reported
        // as no whole number instead of being ignored.
        if (app.count(n.Option) == 0)
            continue;
        uint64_t value = 0;
        if (std::optional<std::string> error = ReadWholeNumber(n.Option, n.Text, n.Min, n.Max, value))
            return fail(*error);
        n.Store(value);
    }
    if (app.count("--window-size") > 0)
    {
        // Small enough to keep the interface legible, large enough for a 4K screen either way round.
        constexpr uint64_t k_MinSide = 160, k_MaxSide = 4096;
        // Splits at the first x: "960x540" gives "960" and "540", while "960x540x2" leaves
        // "540x2", which fails as a height. A missing side is empty text and fails the same way.
        const size_t by = windowSize.find_first_of("xX");
        if (by == std::string::npos)
            return fail("--window-size: '" + windowSize + "' is not WIDTHxHEIGHT, e.g. 540x960");
        uint64_t width = 0, height = 0;
        if (std::optional<std::string> error =
                ReadWholeNumber("--window-size width", windowSize.substr(0, by), k_MinSide, k_MaxSide, width))
            return fail(*error);
        if (std::optional<std::string> error =
                ReadWholeNumber("--window-size height", windowSize.substr(by + 1), k_MinSide, k_MaxSide, height))
            return fail(*error);
        options.WindowWidth = static_cast<int>(width);
        options.WindowHeight = static_cast<int>(height);
    }
    if (app.count("--autoplay") > 0)
    {
        options.Autoplay = true;
        if (autoplay == "human")
            options.AutoplayMode = eAutoplayMode::Human;
        else if (!autoplay.empty() && autoplay != "sharp")
            return fail("--autoplay: '" + autoplay + "' is not a mode; use sharp or human");
    }
    // IsMember has rejected every other word, so the text is empty only when --show-ad is absent,
    // and anything but "reward" is "interstitial".
    if (!showAd.empty())
        options.ShowAd = showAd == "reward" ? eLaunchAd::RewardVideo : eLaunchAd::Interstitial;
    if (options.ShowAd != eLaunchAd::None && options.Headless)
        return fail("--show-ad shows its ad in a window; drop --headless");
    return {options, 0};
}
} // namespace StillStanding
