/*
 * Points spdlog at standard error, sets its level and switches the ad settings to dummy ads, each
 * by changing process-wide state.
 */
#include "app/ProgramStart.h"

#include "game/framework/config/GameConfig.h"

#include <spdlog/cfg/env.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace StillStanding
{
void SendLogsToStandardError()
{
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()));
}

void ConfigureLogging(const LaunchOptions& i_Options)
{
    spdlog::set_level(spdlog::level::warn);
    spdlog::cfg::load_env_levels(); // SPDLOG_LEVEL
    // The last call wins: SPDLOG_LEVEL=debug with --log-level error ends at error, and an empty
    // LogLevel keeps the earlier setting.
    if (!i_Options.LogLevel.empty())
        spdlog::set_level(spdlog::level::from_str(i_Options.LogLevel));
}

void UseDummyAds()
{
    KestruneSDKSlim::AdsMediation::SetIsDevelopmentBuild(true);
    KestruneSDKSlim::GameConfig::Required().AdsMediation.SetForceUseDummyAdsOnDevice(true);
}
} // namespace StillStanding
