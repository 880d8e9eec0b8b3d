#pragma once
#include <string>

namespace tb {

class Log;

// Opens a web page in the player's browser. Only http and https addresses are opened, through
// SDL (never a shell); in headless runs the request only goes to the trace.
class WebLink {
public:
    static bool isWebAddress(const std::string& url);
    static bool open(const std::string& url, Log& log);
    static void setHeadless(bool headless);
};

}  // namespace tb
