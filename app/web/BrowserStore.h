#pragma once
#include <string>

namespace tb {

// The player's data folder kept in the browser (IndexedDB), so progress survives a reload and a
// browser restart. The folder lives in memory while the game runs; sync() writes it back.
class BrowserStore {
public:
    static constexpr const char* kFolder = "/tombik";
    // Mounts the folder and reads what the browser kept, then calls ready with an empty text,
    // or with why it could not (the game then runs on an empty store that is not kept).
    static void open(void (*ready)(const std::string& error));
    // Writes the folder back; a second call while one is running queues one more write.
    // A failure reaches the failed callback given here once.
    static void setFailureHandler(void (*failed)(const std::string& error));
    static void sync();
};

}  // namespace tb
