/*
 * Checks an address, records it in the trace and hands it to SDL, stopping after the trace when
 * headless.
 */
#include "WebLink.h"

#include <SDL.h>

#include "Log.h"

namespace tb {

namespace {
bool gHeadless = false;
}

void WebLink::setHeadless(bool headless) { gHeadless = headless; }

bool WebLink::isWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0 && url.size() > std::char_traits<char>::length(p); };
    if (!starts("http://") && !starts("https://")) return false;
    // Read as unsigned, non-ASCII bytes are 0x80 or more and fail the last test.
    for (unsigned char c : url)
        if (c <= ' ' || c == '"' || c == '\'' || c == '`' || c == '\\' || c >= 0x7f) return false;
    return true;
}

bool WebLink::open(const std::string& url, Log& log) {
    if (!isWebAddress(url)) {
        log.error("link refused (not an http(s) address): \"" + url + "\"");
        return false;
    }
    log.trace().event("link", {{"url", url}});
    if (gHeadless) return true;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace tb
