#pragma once
#include <algorithm>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "../content/Assets.h"
#include "../core/Math.h"

namespace tb {

class Resources;

template <class V>
struct Keyframe {
    float time;
    V value;
};

// Calls a registered method by name on the behaviours of the animated object.
struct AnimationEvent {
    float time;
    std::string method;
};

// What one animator state plays: sprite frames and linear keyframe tracks over a length in
// seconds, and events along the way. A track that is absent leaves its property alone.
struct AnimationClip {
    std::vector<SpriteRef> frames;
    float fps = 12;
    std::vector<Keyframe<Vec3>> position, scale;
    std::vector<Keyframe<float>> rotation;
    std::vector<Keyframe<Color>> color;
    std::vector<AnimationEvent> events;  // by time
    float length = 0;
    bool loop = false;

    // Reads the clip keys of a state (see Animator.h); throws ContentError saying what is wrong.
    static AnimationClip parse(const nlohmann::json& state, Resources& res);

    SpriteRef frameAt(float t) const;
    template <class V>
    static V sample(const std::vector<Keyframe<V>>& keys, float t) {
        auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe<V>& k) { return x < k.time; });
        if (after == keys.begin()) return keys.front().value;
        if (after == keys.end()) return keys.back().value;
        const Keyframe<V>& a = *(after - 1);
        return lerp(a.value, after->value, (t - a.time) / (after->time - a.time));
    }
};

}  // namespace tb
