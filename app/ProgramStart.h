#pragma once

#include "app/LaunchOptions.h"

namespace StillStanding
{
// Standard output carries the report alone: every diagnostic, ours and the libraries' through
// spdlog, goes to standard error. Done before anything can log.
void SendLogsToStandardError();
// Warnings and worse by default; SPDLOG_LEVEL, then --log-level, say otherwise.
void ConfigureLogging(const LaunchOptions& i_Options);
// --dummy-ads: the run counts as a development build, and the switch is on before the scene wakes.
void UseDummyAds();
} // namespace StillStanding
