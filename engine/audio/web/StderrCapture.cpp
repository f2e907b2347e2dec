#include "engine/audio/StderrCapture.h"

namespace Engine
{
// The browser's OpenAL, on WebAudio, has no stderr chatter to take, and a page cannot redirect a
// file descriptor: nothing is captured.
StderrCapture::StderrCapture() = default;

StderrCapture::~StderrCapture() = default;

std::string StderrCapture::Finish()
{
    return {};
}
} // namespace Engine
