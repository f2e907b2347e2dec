#pragma once

namespace Engine
{
// SIGINT and SIGTERM as a request to stop. The handler only records the signal; a run looks at
// Received() once per frame and ends at the frame's end, so what it writes is written whole. A
// second signal, while the first is being honoured, gets the default action and ends the
// process at once (for a run stuck inside a frame).
class StopSignals
{
public:
    // Installs the handlers and tells SDL to install none of its own: SDL would turn the signals
    // into a quit event that only a window's event pump ever sees.
    static void Install();
    // Back to the default actions, nothing received. For tests.
    static void Uninstall();
    // The signal that asked to stop, or 0.
    static int Received();
    // "SIGTERM", "SIGINT", or "a signal" for another.
    static const char* Name(int i_Signal);
};
} // namespace Engine
