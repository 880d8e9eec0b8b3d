#pragma once

namespace tb {

// Clock of the running game. Scaled time stops at a time scale of 0.
struct Time {
    static constexpr float kFixedStep = 0.02f;
    double time = 0;            // scaled seconds since the start
    double unscaledTime = 0;
    float deltaTime = 0;        // scaled length of this frame (the fixed step inside step hooks)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = kFixedStep;
    float timeScale = 1;
    long frameCount = 0;
};

}  // namespace tb
