#include "Log.h"

#include <iostream>

namespace tb {

void Trace::event(const char* ev, nlohmann::json fields) {
    if (!out_) return;
    nlohmann::ordered_json line;
    line["frame"] = frame_ ? frame_() : 0;
    line["ev"] = ev;
    for (auto& [k, v] : fields.items()) line[k] = v;
    *out_ << line.dump() << '\n';
}

void Log::info(const std::string& text) {
    if (!quiet_) std::cerr << text << '\n';
    if (trace_.enabled()) trace_.event("log", {{"text", text}});  // the fields cost allocations
}

void Log::error(const std::string& text) {
    ++errors_;
    if (!quiet_) std::cerr << text << '\n';
    if (trace_.enabled()) trace_.event("error", {{"text", text}});
}

}  // namespace tb
