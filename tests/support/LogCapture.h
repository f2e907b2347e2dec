#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing
{
// Routes spdlog's default logger into memory for the lifetime of the object; each line reads
// "<level> <message>", without its line ending.
class LogCapture
{
public:
    LogCapture()
        : m_Sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)),
          m_Previous(spdlog::default_logger())
    {
        auto logger = std::make_shared<spdlog::logger>("capture", m_Sink);
        logger->set_level(spdlog::level::trace);
        logger->set_pattern("%l %v");
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(m_Previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines = m_Sink->last_formatted();
        for (std::string& line : lines)
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
        return lines;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_Sink;
    std::shared_ptr<spdlog::logger> m_Previous;
};
} // namespace Testing
