/*
 * Reads a script of input events and plays it into the Input frame by frame. parse checks each
 * line completely and sorts the events by frame, so a malformed script fails before the first
 * frame runs. poll then moves next_ forward through the sorted list and applies what is due. World
 * positions are kept as written and become screen pixels only when their event is applied, because
 * the camera may have moved by then.
 */
#include "ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace tb {

namespace {

using nlohmann::json;

// Far beyond any screen or level, yet well inside a float: a script cannot feed the game
// infinities or NaN through its camera.
constexpr double kMaxCoordinate = 1e6;

// The type test comes first, since get would throw on a value that is not a number.
bool coordinate(const json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kMaxCoordinate; }

Vec2 readPair(const json& j, const char* key) {
    const json& v = j.at(key);
    if (!v.is_array() || v.size() != 2 || !coordinate(v[0]) || !coordinate(v[1]))
        throw std::runtime_error(std::string("\"") + key + "\" must be [x, y] with numbers from -1e6 to 1e6");
    return {v[0].get<float>(), v[1].get<float>()};
}

// An integer from 0 to INT_MAX, whatever JSON type it was read as.
bool count(const json& v) {
    // Fractions are refused by type, so 3.0 fails where 3 passes. An unsigned value above INT_MAX
    // also fails the second test, either as too large or as negative after the conversion.
    return (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())) ||
           (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= std::numeric_limits<int>::max());
}

// Maps the string under `key` to its enum value, or throws with the accepted names in the order
// given. E is deduced from the first entry, which is why callers spell that one out as std::pair.
template <class E>
E pick(const json& j, const char* key, std::initializer_list<std::pair<const char*, E>> names) {
    // contains must come first: operator[] on a const json has no defined result for an absent
    // key.
    if (!j.contains(key) || !j[key].is_string()) throw std::runtime_error(std::string("missing \"") + key + "\"");
    std::string s = j[key].get<std::string>();
    for (auto& [n, e] : names)
        if (s == n) return e;
    std::string all;
    for (auto& [n, e] : names) all += std::string(all.empty() ? "" : ", ") + n;
    throw std::runtime_error(std::string("\"") + key + "\" is \"" + s + "\"; expected one of " + all);
}

}  // namespace

ScriptedInput ScriptedInput::load(const std::filesystem::path& file) {
    std::error_code ec;
    // Refuses a folder here, since some systems let a stream open one and fail only on reading.
    if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error(file.string() + ": not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(text, file.string());
}

ScriptedInput ScriptedInput::parse(const std::string& text, const std::string& fileName) {
    // One bit per key, so that sets of keys can be compared at once. x and y share a bit: either
    // one marks the line as having a screen position.
    enum Field { kFrame = 1, kType = 2, kPhase = 4, kFinger = 8, kAction = 16, kXY = 32, kWorld = 64, kState = 128 };
    static const std::vector<std::pair<const char*, int>> kKeys = {
        {"frame", kFrame}, {"type", kType}, {"phase", kPhase}, {"finger", kFinger},
        {"action", kAction}, {"x", kXY}, {"y", kXY}, {"world", kWorld}, {"state", kState}};

    ScriptedInput s;
    s.fileName_ = fileName;
    std::istringstream lines(text);
    std::string raw;
    // Blank lines are skipped but still counted, so the number in an error matches the one an
    // editor shows.
    for (int lineNo = 1; std::getline(lines, raw); ++lineNo) {
        if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            // With exceptions switched off, a syntax error yields a discarded value, which gets a
            // short message of its own.
            json j = json::parse(raw, nullptr, false);
            if (j.is_discarded()) throw std::runtime_error("not valid JSON");
            if (!j.is_object()) throw std::runtime_error("expected a JSON object");
            int seen = 0;
            for (auto& [k, v] : j.items()) {
                // The init-capture is needed because C++17 does not let a lambda capture a
                // structured binding by its name.
                auto it = std::find_if(kKeys.begin(), kKeys.end(), [&key = k](auto& p) { return key == p.first; });
                if (it == kKeys.end()) throw std::runtime_error("unknown key \"" + k + "\"");
                seen |= it->second;
            }
            if (!j.contains("frame") || !count(j["frame"]))
                throw std::runtime_error("\"frame\" must be a frame number from 0 to 2147483647");
            Event e;
            e.frame = j["frame"].get<long>();
            e.line = lineNo;
            e.kind = pick(j, "type", {std::pair{"touch", Kind::Touch}, {"mouse", Kind::Mouse}, {"back", Kind::Back},
                                      {"focus", Kind::Focus}, {"background", Kind::Background}});
            // Each kind adds the keys it understands. A back event adds none, so
            // {"frame":3,"type":"back","x":1} is refused for its x.
            int allowed = kFrame | kType;
            if (e.kind == Kind::Touch) {
                allowed |= kPhase | kFinger | kXY | kWorld;
                e.phase = pick(j, "phase",
                               {std::pair{"began", TouchPhase::Began}, {"moved", TouchPhase::Moved},
                                {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
                                {"canceled", TouchPhase::Canceled}});
                // Without a "finger" key the event belongs to finger 0.
                if (j.contains("finger")) {
                    if (!count(j["finger"]))
                        throw std::runtime_error("\"finger\" must be a finger number from 0 to 2147483647");
                    e.finger = j["finger"].get<int>();
                }
            } else if (e.kind == Kind::Focus || e.kind == Kind::Background) {
                allowed |= kState;
                e.gained = pick(j, "state", {std::pair{"lost", false}, {"gained", true}});
            } else if (e.kind == Kind::Mouse) {
                allowed |= kAction | kXY | kWorld;
                e.action = pick(j, "action",
                                {std::pair{"down", MouseAction::Down}, {"up", MouseAction::Up}, {"move", MouseAction::Move}});
            }
            for (auto& [k, bit] : kKeys)
                if ((bit & ~allowed) && j.contains(k))
                    throw std::runtime_error(std::string("\"") + k + "\" does not belong to a " +
                                             j["type"].get<std::string>() + " event");
            if ((seen & kXY) && (seen & kWorld)) throw std::runtime_error("give either x and y or \"world\", not both");
            // The shared bit is set by x or y alone, so both are checked for here.
            if (seen & kXY) {
                if (!j.contains("x") || !j.contains("y") || !coordinate(j["x"]) || !coordinate(j["y"]))
                    throw std::runtime_error("\"x\" and \"y\" must both be numbers from -1e6 to 1e6");
                e.position = {j["x"].get<float>(), j["y"].get<float>()};
                e.hasPosition = true;
            } else if (seen & kWorld) {
                e.position = readPair(j, "world");
                e.hasPosition = e.world = true;
            }
            // A mouse press or release may leave the position out; it then happens wherever the
            // pointer was last put.
            bool needsPosition = e.kind == Kind::Touch || (e.kind == Kind::Mouse && e.action == MouseAction::Move);
            if (needsPosition && !e.hasPosition) throw std::runtime_error("needs a position (x and y, or \"world\")");
            s.events_.push_back(e);
        } catch (const std::exception& ex) {
            // Every failure in the line, the JSON library's own included, leaves with the file and
            // line in front.
            throw std::runtime_error(fileName + ":" + std::to_string(lineNo) + ": " + ex.what());
        }
    }
    // Lines are applied by frame; within a frame the file order holds.
    std::stable_sort(s.events_.begin(), s.events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return s;
}

// Gives nothing when a world position finds no camera, or no converter was set. The error sink
// hears of it and the caller drops the event.
std::optional<Vec2> ScriptedInput::screenPosition(const Event& e) {
    if (!e.world) return e.position;
    std::optional<Vec2> p = worldToScreen_ ? worldToScreen_(e.position) : std::nullopt;
    if (!p && onError_)
        onError_(fileName_ + ":" + std::to_string(e.line) + ": no main camera to place a \"world\" position");
    return p;
}

void ScriptedInput::poll(Input& in, long frame) {
    // Events from frames that were passed over are applied late rather than lost: with next_ at an
    // event of frame 5, a poll for frame 7 still applies it. next_ only moves forward, so each
    // event is applied once.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const Event& e = events_[next_];
        switch (e.kind) {
            case Kind::Back:
                in.pressBack();
                break;
            case Kind::Focus:
                in.setFocus(e.gained);
                break;
            case Kind::Background:
                // "gained" means the app is back in front, hence no longer in the background.
                in.setBackground(!e.gained);
                break;
            case Kind::Touch:
                if (auto p = screenPosition(e)) in.setTouch(e.finger, e.phase, *p);
                break;
            case Kind::Mouse:
                if (e.hasPosition) {
                    auto p = screenPosition(e);
                    // Leaves the switch, not the loop: the button change is dropped along with the
                    // position, and the next event follows.
                    if (!p) break;
                    // The pointer moves before the button changes, so the press or release happens
                    // at the new place.
                    in.setMousePosition(*p);
                }
                if (e.action != MouseAction::Move) in.setMouseButton(e.action == MouseAction::Down);
                break;
        }
    }
}

}  // namespace tb
