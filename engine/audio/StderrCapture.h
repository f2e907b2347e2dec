#pragma once

#include <string>

namespace Engine
{
// Takes what is written to standard error (file descriptor 2) while it lives, for libraries that
// print there on their own: the sound libraries fill pages when a machine has no sound card. The
// text goes to memory, never to a file. Main thread, around short calls only: another thread's
// message in that moment is taken too.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Gives standard error back and returns what was written meanwhile. Later calls return "".
    std::string Finish();

private:
    int m_Saved = -1;
    int m_Capture = -1;
};
} // namespace Engine
