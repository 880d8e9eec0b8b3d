#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

namespace tb {

// The event trace: one JSON line per event, with the frame it happened in.
class Trace {
public:
    void setSink(std::ostream* out) { out_ = out; }
    void setFrameSource(std::function<long()> f) { frame_ = std::move(f); }
    bool enabled() const { return out_ != nullptr; }
    // Fields are JSON, which allocates: where an event is frequent, ask enabled() before making them.
    void event(const char* ev, nlohmann::json fields);
    void event(const char* ev) {
        if (enabled()) event(ev, nlohmann::json::object());
    }

private:
    std::ostream* out_ = nullptr;
    std::function<long()> frame_;
};

// The game's log. Lines go to stderr (unless quiet) and to the trace.
class Log {
public:
    explicit Log(Trace& trace) : trace_(trace) {}
    // Writing a line makes nothing on the heap unless the trace is on.
    void info(std::string_view text);
    void error(std::string_view text);
    void setQuiet(bool q) { quiet_ = q; }
    Trace& trace() { return trace_; }
    int errorCount() const { return errors_; }

private:
    Trace& trace_;
    bool quiet_ = false;
    int errors_ = 0;
};

}  // namespace tb
