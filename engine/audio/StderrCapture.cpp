/*
 * Points descriptor 2 at an in-memory file and keeps a duplicate of the old one until Finish puts
 * it back and returns the text. If setup fails, both members are -1 and Finish returns an empty
 * string.
 */
#include "engine/audio/StderrCapture.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Engine
{
StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    m_Capture = memfd_create("stderr-capture", MFD_CLOEXEC);
    if (m_Capture < 0)
        return;
    m_Saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_Saved < 0 || dup2(m_Capture, STDERR_FILENO) < 0)
    {
        if (m_Saved >= 0)
            close(m_Saved);
        close(m_Capture);
        m_Saved = m_Capture = -1;
    }
}

StderrCapture::~StderrCapture()
{
    Finish();
}

std::string StderrCapture::Finish()
{
    if (m_Capture < 0)
        return {};
    // Flushed while descriptor 2 still leads to the capture; later, buffered text would reach the
    // real standard error.
    std::fflush(stderr);
    dup2(m_Saved, STDERR_FILENO);
    close(m_Saved);
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    for (off_t at = 0; (got = pread(m_Capture, buffer, sizeof buffer, at)) > 0; at += got)
        text.append(buffer, static_cast<size_t>(got));
    close(m_Capture);
    m_Saved = m_Capture = -1;
    return text;
}
} // namespace Engine
