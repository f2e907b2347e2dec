/*
 * Passes on Emscripten's own answer about threading support.
 */
#include "engine/core/WorkerThreads.h"

#include <emscripten/threading.h>

namespace Engine
{
bool WorkerThreadsAvailable()
{
    return emscripten_has_threading_support();
}
} // namespace Engine
