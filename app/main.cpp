#include "app/GameSceneAssembly.h"
#include "app/LaunchOptions.h"
#include "app/Runtime.h"

#include <spdlog/cfg/env.h>
#include <spdlog/spdlog.h>

#include <iostream>

using namespace StillStanding;

namespace
{
void ConfigureLogging(const LaunchOptions& i_Options)
{
    spdlog::set_level(spdlog::level::warn);
    spdlog::cfg::load_env_levels(); // SPDLOG_LEVEL
    if (!i_Options.LogLevel.empty())
        spdlog::set_level(spdlog::level::from_str(i_Options.LogLevel));
}

int RunHeadless(Runtime& i_Runtime, const LaunchOptions& i_Options)
{
    // No loader screen without a window: the game scene starts at once.
    i_Runtime.Scenes().LoadScene(k_GameSceneName);
    const int frames = i_Options.Frames > 0 ? i_Options.Frames : 600;
    i_Runtime.Loop().RunFrames(frames);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.Options)
        return parsed.ExitCode;
    const LaunchOptions& options = *parsed.Options;
    ConfigureLogging(options);

    Runtime runtime;
    if (int code = runtime.Start(options); code != 0)
        return code;
    if (!options.Headless)
        std::cerr << "still-standing: no window in this build yet, running the headless simulation\n";
    return RunHeadless(runtime, options);
}
