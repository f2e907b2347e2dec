#pragma once

namespace Engine
{
// Whether this process can start threads of its own. Always on the desktop; in a browser only when
// the build has threads and the page is cross-origin isolated (shared memory needs both). Services
// that keep a worker ask before starting it, and otherwise do its work on the host's frames.
bool WorkerThreadsAvailable();
} // namespace Engine
