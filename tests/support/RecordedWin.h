#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/ScriptedInput.h"

namespace tbtest {

// A recorded win of tests/levels played in-process through the game, headless, one frame a tick;
// the constructor plays the level's first frame. Used by the allocation test and the frame bench.
class RecordedWin {
public:
    static constexpr int kFps = 60;
    static constexpr long kFrames = 45L * kFps;  // as long as the replay test gives each level

    static std::filesystem::path levels() { return std::filesystem::path(TOMBIK_CONTENT_DIR).parent_path() / "tests" / "levels"; }
    // The scenes with a recorded win, by name.
    static std::vector<std::string> scenes() {
        std::vector<std::string> out;
        const std::string suffix = ".win.jsonl";
        for (auto& e : std::filesystem::directory_iterator(levels())) {
            std::string f = e.path().filename().string();
            if (f.size() > suffix.size() && f.ends_with(suffix)) out.push_back(f.substr(0, f.size() - suffix.size()));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    explicit RecordedWin(const std::string& scene) {
        tb::GameAppConfig cfg;
        cfg.scene = scene;
        app_ = std::make_unique<tb::GameApp>(cfg);
        app_->log().setQuiet(true);
        if (!app_->start()) {
            error_ = app_->startError();
            return;
        }
        input_.emplace(tb::ScriptedInput::load(levels() / (scene + ".win.jsonl")));
        input_->setWorldToScreen([this](tb::Vec2 w) { return app_->worldToScreen(w); });
        app_->setInputSource(&*input_);
        // Counts the settings saves, which frames make and which the frame figures may leave out.
        std::function<void()> traced = app_->settings().onSave;
        app_->settings().onSave = [this, traced] {
            ++saves_;
            if (traced) traced();
        };
        started_ = true;
        tick();
    }
    ~RecordedWin() {
        if (app_) app_->setInputSource(nullptr);
    }

    bool started() const { return started_; }
    tb::GameApp& app() { return *app_; }
    long saves() const { return saves_; }
    const std::string& error() const { return error_; }
    void tick() { app_->tick(1.f / kFps); }
    // The win menu is up.
    bool won() {
        tb::Ref<tb::SceneObject> k = app_->engine().find("Kontroller");
        tb::Ref<tb::SceneObject> menu = k ? k->transform().find("NextMenu") : tb::Ref<tb::SceneObject>();
        return menu && menu->activeSelf();
    }

private:
    std::unique_ptr<tb::GameApp> app_;
    std::optional<tb::ScriptedInput> input_;
    bool started_ = false;
    long saves_ = 0;
    std::string error_;
};

}  // namespace tbtest
