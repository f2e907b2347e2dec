// The environment every test program runs in, set from inside the program: CTest's per-test
// ENVIRONMENT property does not survive test discovery as a list, so only its first entry arrived.

#include <cstdlib>

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" KS_LSAN_SUPPRESSIONS;
}

namespace
{
// Before main, so that no audio library has looked yet. A value the caller set wins.
const bool k_EnvironmentSet = []
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
