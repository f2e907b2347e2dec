#pragma once

// Puts every process-wide service the game reaches back as a fresh process has it (the list, and
// what each reset means, is in docs/Architecture.md): tweens killed, no main scene manager, the
// store facade unbound and empty, no analytics services bound, clock, pointer, screen and random
// source at their start values, shared materials dropped, default render settings, no
// configuration assets, no ad SDK bound. Call it before building a test's world and after tearing
// it down; the scene managers and physics worlds a test made must be gone by then.
void ResetProcessServices();
