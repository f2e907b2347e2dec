#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace StillStanding
{
ParseResult ParseCommandLine(int i_Argc, const char* const* i_Argv)
{
    LaunchOptions options;
    CLI::App app{"Still Standing: red light, green light on floating platforms.", "still-standing"};
    app.set_version_flag("--version", std::string("still-standing ") + KS_VERSION);
    app.add_flag("--headless", options.Headless, "Run without a window on a fixed simulated clock");
    app.add_flag("--autoplay", options.Autoplay, "Let the game play itself through the pointer input");
    app.add_option("--levels", options.Levels, "Number of levels to play, then exit")->check(CLI::PositiveNumber);
    app.add_option("--frames", options.Frames, "Number of frames to run, then exit")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.Seed, "Seed of the random source (same seed, same game)");
    app.add_option("--data-dir", options.DataDir, "Folder of the saved progress (default: the XDG data folder)");
    app.add_option("--config", options.ConfigDir, "Folder holding GameConfig.json and GameSettings.json")
        ->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", options.Screenshot, "Write the last frame as a PNG and exit");
    bool windowed = false;
    auto* windowedFlag = app.add_flag("--windowed", windowed, "Run in a window (the default)");
    app.add_flag("--fullscreen", options.Fullscreen, "Run full screen")->excludes(windowedFlag);
    app.add_option("--log-level", options.LogLevel, "trace, debug, info, warn, error, critical or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));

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
        std::cerr << "still-standing: " << e.what() << "\n"
                  << "Run with --help for more information.\n";
        return {std::nullopt, 2};
    }
    return {options, 0};
}
} // namespace StillStanding
