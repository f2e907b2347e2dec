/*
 * Answers yes unconditionally, so callers here may start their workers.
 */
#include "engine/core/WorkerThreads.h"

namespace Engine
{
bool WorkerThreadsAvailable()
{
    return true;
}
} // namespace Engine
