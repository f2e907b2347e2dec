/*
 * Checks a link and hands it to a browser. OpenUrl runs IsOpenableUrl first, then gives the link
 * to the opener set through SetUrlOpener, or to SDL when none is set. That opener is one
 * process-wide value, so setting it affects every later call.
 */
#include "engine/platform/OpenUrl.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

namespace Engine
{
namespace
{
constexpr size_t k_MaxUrlLength = 2048;

UrlOpener& Opener()
{
    static UrlOpener s_Opener;
    return s_Opener;
}

bool StartsWithNoCase(std::string_view i_Text, std::string_view i_Prefix)
{
    if (i_Text.size() < i_Prefix.size())
        return false;
    return std::equal(i_Prefix.begin(), i_Prefix.end(), i_Text.begin(),
                      [](char i_Lower, char i_Char)
                      { return std::tolower(static_cast<unsigned char>(i_Char)) == i_Lower; });
}

// Returns false in every case, so a check can record its reason and fail in one statement.
bool Refuse(std::string* o_Reason, const char* i_Why)
{
    if (o_Reason)
        *o_Reason = i_Why;
    return false;
}
} // namespace

bool IsOpenableUrl(std::string_view i_Url, std::string* o_Reason)
{
    if (i_Url.empty())
        return Refuse(o_Reason, "the link is empty");
    if (i_Url.size() > k_MaxUrlLength)
        return Refuse(o_Reason, "the link is longer than 2048 characters");
    size_t schemeLength = 0;
    if (StartsWithNoCase(i_Url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(i_Url, "http://"))
        schemeLength = 7;
    else
        return Refuse(o_Reason, "only http and https links are opened");
    for (const char c : i_Url)
    {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below;
        // unsigned, they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return Refuse(o_Reason, "the link holds a space or a control character");
    }
    const std::string_view rest = i_Url.substr(schemeLength);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    const size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':')
        return Refuse(o_Reason, "the link names no host");
    return true;
}

void SetUrlOpener(UrlOpener i_Opener)
{
    Opener() = std::move(i_Opener);
}

bool OpenUrl(std::string_view i_Url)
{
    std::string reason;
    if (!IsOpenableUrl(i_Url, &reason))
    {
        spdlog::warn("not opening \"{}\": {}", i_Url, reason);
        return false;
    }
    // A string_view need not end in a null character, which SDL_OpenURL relies on.
    const std::string url(i_Url);
    if (Opener())
        return Opener()(url);
    if (SDL_OpenURL(url.c_str()) != 0)
    {
        spdlog::warn("could not open \"{}\": {}", url, SDL_GetError());
        return false;
    }
    return true;
}
} // namespace Engine
