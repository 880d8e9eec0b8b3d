/*
 * Turns the clip keys of one animator state into checked frames, keyframes and events, and picks
 * the sprite for a given time. Small readers throw ContentError naming the key or index at fault,
 * so a bad clip never reaches playback half read. The length is settled after the frames, tracks
 * and events, because it depends on all of them. Sampling and event firing rely on what is
 * enforced here: rising key times and events in time order.
 */
#include "AnimationClip.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "../content/Resources.h"

namespace tb {

namespace {

using nlohmann::json;

float number(const json& j, const std::string& what) {
    if (!j.is_number()) throw ContentError(what + ": expected a number");
    return j.get<float>();
}

// Up to four numbers over the given defaults.
std::array<float, 4> numbers(const json& j, std::array<float, 4> v, size_t minN, size_t maxN, const std::string& what) {
    // The size is checked before copying because v holds only four. A scale of [1.2, 0.8] over {1,
    // 1, 1, 0} gives 1.2, 0.8, 1, 0.
    if (!j.is_array() || j.size() < minN || j.size() > maxN)
        throw ContentError(what + ": expected " + std::to_string(minN) + " to " + std::to_string(maxN) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) v[i] = number(j[i], what);
    return v;
}

template <class V, class Read>
void track(const json& state, const char* key, std::vector<Keyframe<V>>& out, Read read) {
    // An absent key leaves the track empty, and Animator::applyPose skips empty tracks.
    if (!state.contains(key)) return;
    const json& keys = state[key];
    std::string what = std::string("\"") + key + "\"";
    if (!keys.is_array() || keys.empty()) throw ContentError(what + ": expected a list of [time, value] keyframes");
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string at = what + " keyframe " + std::to_string(i);
        if (!keys[i].is_array() || keys[i].size() != 2) throw ContentError(at + ": expected [time, value]");
        float t = number(keys[i][0], at + " time");
        // sample divides by the gap between neighbouring keys and searches them as a sorted list,
        // so equal times are refused too.
        if (!out.empty() && t <= out.back().time) throw ContentError(at + ": times must rise from one keyframe to the next");
        out.push_back({t, read(keys[i][1], at)});
    }
}

}  // namespace

AnimationClip AnimationClip::parse(const json& state, Resources& res) {
    AnimationClip c;
    if (state.contains("loop")) {
        if (!state["loop"].is_boolean()) throw ContentError("\"loop\": expected true or false");
        c.loop = state["loop"].get<bool>();
    }
    if (state.contains("frames")) {
        const json& f = state["frames"];
        if (!f.is_array()) throw ContentError("\"frames\": expected a list of sprite names");
        for (auto& n : f) {
            if (!n.is_string()) throw ContentError("\"frames\": expected a list of sprite names");
            c.frames.push_back(res.sprite(n.get<std::string>()));
        }
    }
    if (state.contains("fps")) {
        c.fps = number(state["fps"], "\"fps\"");
        // The natural length below divides by fps, so zero must not get through.
        if (c.fps <= 0) throw ContentError("\"fps\": expected more than 0 frames per second");
    }
    track(state, "position", c.position, [](const json& v, const std::string& at) {
        auto n = numbers(v, {0, 0, 0, 0}, 2, 3, at);
        return Vec3{n[0], n[1], n[2]};
    });
    track(state, "rotation", c.rotation, [](const json& v, const std::string& at) { return number(v, at); });
    track(state, "scale", c.scale, [](const json& v, const std::string& at) {
        auto n = numbers(v, {1, 1, 1, 0}, 2, 3, at);
        return Vec3{n[0], n[1], n[2]};
    });
    track(state, "color", c.color, [](const json& v, const std::string& at) {
        auto n = numbers(v, {1, 1, 1, 1}, 3, 4, at);
        return Color{n[0], n[1], n[2], n[3]};
    });
    if (state.contains("events")) {
        const json& ev = state["events"];
        if (!ev.is_array()) throw ContentError("\"events\": expected a list of {\"time\", \"method\"}");
        for (size_t i = 0; i < ev.size(); ++i) {
            std::string at = "event " + std::to_string(i);
            if (!ev[i].is_object() || !ev[i].contains("time") || !ev[i].contains("method") || !ev[i]["method"].is_string())
                throw ContentError(at + ": expected {\"time\": seconds, \"method\": name}");
            float t = number(ev[i]["time"], at + " time");
            if (t < 0) throw ContentError(at + ": the time cannot be negative");
            // By time; events at the same moment keep their file order.
            auto after = std::upper_bound(c.events.begin(), c.events.end(), t,
                                          [](float x, const AnimationEvent& e) { return x < e.time; });
            c.events.insert(after, {t, ev[i]["method"].get<std::string>()});
        }
    }

    // Two frames at 4 fps last 0.5 seconds; a last rotation key at 0.8 raises that to 0.8. With no
    // frames, keys or events the length is 0, and Animator counts the clip as ended on its first
    // advance.
    float natural = c.frames.empty() ? 0 : float(c.frames.size()) / c.fps;
    auto last = [&](const auto& keys) { if (!keys.empty()) natural = std::max(natural, keys.back().time); };
    last(c.position);
    last(c.rotation);
    last(c.scale);
    last(c.color);
    if (!c.events.empty()) natural = std::max(natural, c.events.back().time);
    c.length = natural;
    // A given length replaces the natural one: a shorter one cuts off later keyframes, a longer
    // one holds the last pose.
    if (state.contains("length")) {
        c.length = number(state["length"], "\"length\"");
        if (c.length < 0) throw ContentError("\"length\": the length cannot be negative");
    }
    // Playback stops or wraps at length, so a later event could not fire. The check follows the
    // override because a shorter length can exclude an event.
    for (auto& e : c.events)
        if (e.time > c.length) throw ContentError("event \"" + e.method + "\" lies after the end of the clip");
    return c;
}

SpriteRef AnimationClip::frameAt(float t) const {
    if (frames.empty()) return nullptr;
    // With 2 frames at 4 fps, t = 0.3 gives floor(1.2) = 1, while t = 0.5 gives 2 and is clamped
    // to 1, the last frame.
    long i = long(std::floor(t * fps));
    return frames[size_t(std::clamp(i, 0L, long(frames.size()) - 1))];
}

}  // namespace tb
