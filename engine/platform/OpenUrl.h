#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine
{
// Whether a link may be handed to the system browser: an http or https address with a host and
// nothing that a command line or a shell would read as more than one argument (no spaces, no
// control characters). Fills o_Reason with what is wrong when it may not.
bool IsOpenableUrl(std::string_view i_Url, std::string* o_Reason = nullptr);

// Opens a link in the platform's browser (SDL_OpenURL, which starts no shell), only when
// IsOpenableUrl accepts it. Returns false, with the reason logged, when refused or when the
// platform could not open it.
bool OpenUrl(std::string_view i_Url);

// What OpenUrl hands an accepted link to; none restores the system browser. Tests and runs that
// must not start a browser put their own here.
using UrlOpener = std::function<bool(const std::string&)>;
void SetUrlOpener(UrlOpener i_Opener);
} // namespace Engine
