#include "Log.h"

#include <iostream>

namespace tb {

void Trace::event(const char* ev, nlohmann::json fields) {
    if (!out_) return;
    nlohmann::ordered_json line;
    line["frame"] = frame_ ? frame_() : 0;
    line["ev"] = ev;
    for (auto& [k, v] : fields.items()) line[k] = v;
    // Text from a broken file may hold invalid UTF-8 (a parse error quotes it); the line is
    // still written, with such bytes replaced.
    *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void Log::info(std::string_view text) {
    if (!quiet_) std::cerr << text << '\n';
    if (trace_.enabled()) trace_.event("log", {{"text", std::string(text)}});  // the fields cost allocations
}

void Log::error(std::string_view text) {
    ++errors_;
    if (!quiet_) std::cerr << text << '\n';
    if (trace_.enabled()) trace_.event("error", {{"text", std::string(text)}});
}

}  // namespace tb
