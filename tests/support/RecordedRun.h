#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/common/GameApp.h"
#include "app/common/ScriptedInput.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tbtest {

// A shipped level played in-process through the game as the runner plays it, from one of its
// recorded inputs (tests/levels/<scene>.<kind>.jsonl), frame by frame at 60 per second.
struct RecordedRun {
    std::ostringstream trace;
    std::unique_ptr<tb::GameApp> app;
    std::unique_ptr<tb::ScriptedInput> input;

    RecordedRun(const std::string& scene, const std::string& kind) {
        tb::GameAppConfig cfg;
        cfg.scene = scene;
        cfg.trace = &trace;
        app = std::make_unique<tb::GameApp>(cfg);
        EXPECT_TRUE(app->start()) << app->startError();
        input = std::make_unique<tb::ScriptedInput>(
            tb::ScriptedInput::load(std::string(TOMBIK_TEST_DIR) + "/levels/" + scene + "." + kind + ".jsonl"));
        input->setWorldToScreen([this](tb::Vec2 w) { return app->worldToScreen(w); });
        app->setInputSource(input.get());
    }
    tb::Engine& engine() { return app->engine(); }
    void seconds(float s) {
        for (int f = 0; f < int(s * 60 + 0.5f); ++f) app->tick(1.f / 60);
    }
    // Plays on until `done` holds, for at most `s` seconds; whether it came.
    template <class Pred>
    bool until(Pred done, float s) {
        for (int f = 0; f < int(s * 60 + 0.5f); ++f) {
            if (done()) return true;
            app->tick(1.f / 60);
        }
        return done();
    }
    bool shown(const char* overlay) {
        tb::Ref<tb::SceneObject> k = engine().find("Kontroller");
        return k && k->transform().find(overlay)->activeSelf();
    }
    int traced(const std::string& text) const {
        std::string t = trace.str();
        int n = 0;
        for (size_t at = t.find(text); at != std::string::npos; at = t.find(text, at + 1)) ++n;
        return n;
    }
};

}  // namespace tbtest
