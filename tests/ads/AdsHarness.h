#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace tbtest {

// Touches of one finger at screen points on given frames.
struct Touches : tb::InputSource {
    struct At {
        long frame;
        tb::TouchPhase phase;
        tb::Vec2 position;
    };
    std::vector<At> script;
    void poll(tb::Input& in, long f) override {
        for (auto& t : script)
            if (t.frame == f) in.setTouch(0, t.phase, t.position);
    }
};

// The engine over the ads fixture content, with the simulated network in the given mode.
struct AdsHarness {
    explicit AdsHarness(const std::string& loading = "ready", bool headless = true);
    ~AdsHarness();

    void load(const std::string& scene);
    void seconds(float s) { h.frames(int(s * 60 + 0.5f)); }
    // Every trace line so far, parsed.
    std::vector<nlohmann::json> events() const;
    // The "ad" ops (and "scene:NAME" markers) from event number `from` on.
    std::vector<std::string> ops(size_t from = 0) const;
    size_t mark() const { return events().size(); }
    int count(const std::string& op, size_t from = 0) const;
    bool logged(const std::string& text) const;
    // Objects of the scene with this name, in the hierarchy or not.
    int objectsNamed(const std::string& name) const;
    // A finger that goes down on the next frame and up on the one after.
    void tap(tb::Vec2 screen);
    // Lifts a finger at the close button of a full-screen ad on the next frame.
    void closeAd();

    EngineHarness h;
    Touches touches;
};

}  // namespace tbtest
