#pragma once

#include "app/LaunchOptions.h"

namespace StillStanding
{
class Runtime;

// Plays in the runtime's window: ticks the frame loop on real time at the game manager's target
// frame rate, renders every frame, and quits on Escape, the close button or a stop signal. With
// --screenshot it renders --frames frames (default 60) and writes the last one as a PNG. Returns
// the exit code: 0, or 1 with the reason on stderr when no GL context can be had or the PNG
// cannot be written.
int RunWindowed(Runtime& i_Runtime, const LaunchOptions& i_Options);
} // namespace StillStanding
