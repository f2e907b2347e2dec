#pragma once

#include <spdlog/spdlog.h>

namespace Engine
{
// The game's own diagnostics switch. Engine warnings (a corrupt file, a missing device) go to
// spdlog directly and are not affected; game-side chatter goes through here.
class Debug
{
public:
    static bool IsLogEnabled() { return s_LogEnabled; }
    static void SetLogEnabled(bool i_Enabled) { s_LogEnabled = i_Enabled; }

    template <typename... Args> static void Log(spdlog::format_string_t<Args...> i_Format, Args&&... i_Args)
    {
        if (s_LogEnabled)
            spdlog::info(i_Format, std::forward<Args>(i_Args)...);
    }
    template <typename... Args> static void LogWarning(spdlog::format_string_t<Args...> i_Format, Args&&... i_Args)
    {
        if (s_LogEnabled)
            spdlog::warn(i_Format, std::forward<Args>(i_Args)...);
    }
    template <typename... Args> static void LogError(spdlog::format_string_t<Args...> i_Format, Args&&... i_Args)
    {
        if (s_LogEnabled)
            spdlog::error(i_Format, std::forward<Args>(i_Args)...);
    }

private:
    static inline bool s_LogEnabled = true;
};
} // namespace Engine
