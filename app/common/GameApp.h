#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "AppOptions.h"
#include "TurnCard.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputGate.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

struct SDL_Window;

namespace tb {

class Audio;
class PhysicsWorld;
class RenderSystem;

struct GameAppConfig {
    std::filesystem::path content;  // empty: the game's own content folder
    // Folder of settings.json; empty: the player's pref folder (window) or a fresh temporary one (headless).
    std::filesystem::path data;
    std::string scene;  // empty: the project's first scene
    int screenWidth = 1280, screenHeight = 720;
    uint64_t seed = 1;
    SDL_Window* window = nullptr;  // null: software renderer and silent, traced audio
    std::ostream* trace = nullptr;
    // Stored before the first scene, as if an earlier session had saved them.
    std::vector<std::pair<std::string, int>> settings;
    AppOptions options;
};

// The game as both programs run it: resources, store, input, engine, physics, drawing and sound,
// wired once in a safe order. One tick() is one frame, so any platform loop can drive it.
class GameApp {
public:
    // Throws ContentError when the content folder itself cannot be used.
    explicit GameApp(GameAppConfig cfg);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Loads the first scene. On failure returns false and startError() says why in one line.
    bool start();
    const std::string& startError() const { return startError_; }
    void tick(float dt);

    Engine& engine() { return *engine_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    Settings& settings() { return settings_; }
    const AppOptions& options() const { return cfg_.options; }
    // The source reaches the game through the gate, which a full-screen ad closes.
    void setInputSource(InputSource* s) { inputGate_.setSource(s); }
    RenderSystem& render() { return *render_; }
    void resize(int width, int height);

    // The game is in front while its window has the focus, the app is not in the background and
    // the screen is wider than tall. Away from the front the game's clock and every sound hold,
    // a level in play opens its pause menu, the player's touches are held back and an upright
    // screen shows a card asking to turn it; back in front everything goes on from where it
    // stood. Input sources report focus and background through the Input each frame; a platform
    // that learns of them otherwise (a browser page being hidden) calls these.
    void setFocus(bool on);
    void setBackground(bool on);
    bool paused() const { return paused_; }

    // Main camera: screen pixels of a world point, and {"position","size"} for the dump.
    std::optional<Vec2> worldToScreen(Vec2 world) const;
    nlohmann::ordered_json cameraJson() const;
    // A PNG of the last drawn frame.
    bool screenshot(const std::filesystem::path& file);

private:
    static std::vector<std::filesystem::path> contentRoots(const std::filesystem::path& content);
    // A folder made for this run alone and removed with it.
    struct TempFolder {
        std::filesystem::path path;
        TempFolder() = default;
        TempFolder(const TempFolder&) = delete;
        TempFolder& operator=(const TempFolder&) = delete;
        ~TempFolder();
    };
    static std::filesystem::path dataFolder(const GameAppConfig& cfg, TempFolder& temp);
    void hookTrace();
    void noteTimeScale();
    // Follows the Input's focus and background and the screen's shape into paused_.
    void followFront();
    void pauseLevel();

    // Sits between the engine and the real input source, so the front is followed before any
    // hook of the frame sees the input.
    struct Gate : InputSource {
        GameApp* app = nullptr;
        InputSource* source = nullptr;
        void poll(Input& in, long frame) override;
    };

    GameAppConfig cfg_;
    // Declared before everything that writes into it, so it is removed last.
    TempFolder tempData_;
    Trace trace_;
    Log log_{trace_};
    Resources resources_;
    Settings settings_;
    Input input_;
    InputGate inputGate_;
    // The engine's last scene stops its sounds on the way out, so the audio outlives it;
    // the physics world and the drawing go before it.
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<TurnCard> turnCard_;
    Gate gate_;
    std::string startError_;
    float lastTimeScale_ = 1;
    bool paused_ = false;
    bool pauseLevelDue_ = false;
};

}  // namespace tb
