#pragma once
#include <nlohmann/json.hpp>

namespace tb {

class Engine;
class SceneObject;

// The state of a running game as one JSON document: the scene, the clock, the game-wide flags,
// the stored settings, the main camera and every object with its registered fields.
class SceneDump {
public:
    // `camera` is {"position":[x,y,z],"size":s} of the main camera, or null without one.
    static nlohmann::ordered_json build(Engine& engine, nlohmann::ordered_json camera);
    static nlohmann::ordered_json object(const SceneObject& o);
    // Floats are held as doubles inside JSON; printing them at float precision keeps 0.1 as 0.1.
    static void tidyFloats(nlohmann::ordered_json& j);
};

}  // namespace tb
