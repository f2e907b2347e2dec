#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace StillStanding
{
// A full-screen ad a run asks for by itself (--show-ad), as soon as one is loaded.
enum class eLaunchAd
{
    None,
    Interstitial,
    RewardVideo,
};

// How a self-playing run plays: "sharp" sees everything and acts at once, "human" looks a few
// times a second, reacts late and steers unsteadily.
enum class eAutoplayMode
{
    Sharp,
    Human,
};
// The mode's name on the command line and in the report.
const char* AutoplayModeName(eAutoplayMode i_Mode);

struct LaunchOptions
{
    bool Headless = false;
    bool Autoplay = false;
    eAutoplayMode AutoplayMode = eAutoplayMode::Sharp;
    bool Fullscreen = false;
    // The window's size in pixels (and so the screenshot's); zero: the default portrait phone shape.
    int WindowWidth = 0;
    int WindowHeight = 0;
    int Frames = -1; // -1: run until the window closes (windowed) or the levels are played
    int Levels = -1;
    uint64_t Seed = 1;
    std::filesystem::path DataDir;   // empty: the XDG data folder
    std::filesystem::path ConfigDir; // empty: the shipped assets/config
    std::filesystem::path Screenshot;
    std::string LogLevel;
    // The simulated ad network's profile, a name in AdNetworkProfiles.json (empty: the default
    // profile); checked when the runtime starts, since the file may come from --config.
    std::string AdsProfile;
    // Dummy ad screens instead of the network's ads, the run counting as a development build.
    bool DummyAds = false;
    eLaunchAd ShowAd = eLaunchAd::None;
};

// Parses the command line. Returns the options, or an exit code when the program should stop at
// once: 0 after --help / --version (printed to stdout), 2 for a bad option (message on stderr).
struct ParseResult
{
    std::optional<LaunchOptions> Options;
    int ExitCode = 0;
};
ParseResult ParseCommandLine(int i_Argc, const char* const* i_Argv);
} // namespace StillStanding
