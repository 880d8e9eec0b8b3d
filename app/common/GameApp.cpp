#include "GameApp.h"

#include "game/level/KontrolerSc.h"
#include "game/menus/KontrolerMain.h"

#include <SDL.h>

#include <cstdlib>

#include "game/GameRegistration.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/ads/SystemLanguage.h"
#include "platform/render/SafeArea.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/WebLink.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerPhysicsComponents();
    registerRenderComponents();
    registerAudioComponents();
    registerGameComponents();
}

}  // namespace

std::vector<fs::path> GameApp::contentRoots(const fs::path& content) {
    return {content.empty() ? fs::path(TOMBIK_CONTENT_DIR) : content, fs::path(TOMBIK_ART_DIR)};
}

GameApp::TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
}

fs::path GameApp::dataFolder(const GameAppConfig& cfg, TempFolder& temp) {
    if (!cfg.data.empty()) return cfg.data;
    if (cfg.window) {
        if (char* pref = SDL_GetPrefPath("Tombik", "Tombik")) {
            fs::path p = pref;
            SDL_free(pref);
            return p;
        }
    }
    // A headless run starts from a clean store unless it is given one.
    std::string tmpl = (fs::temp_directory_path() / "tombik-sim-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw ContentError("cannot make a temporary data folder: " + tmpl);
    temp.path = tmpl;
    return temp.path;
}

GameApp::GameApp(GameAppConfig cfg)
    : cfg_(std::move(cfg)),
      trace_([this] {
          Trace t;  // ready before the store loads, so a corrupt-file warning reaches it
          t.setSink(cfg_.trace);
          return t;
      }()),
      resources_(contentRoots(cfg_.content)),
      settings_(dataFolder(cfg_, tempData_) / "settings.json", [this](const std::string& text) { log_.error(text); }) {
    registerAllComponents();
    const bool headless = cfg_.window == nullptr;
    SystemLanguage::setOverride(cfg_.options.language);
    SafeArea::set(cfg_.options.safeArea);
    SimulatedAds::configure(cfg_.options.ads, headless);
    WebLink::setHeadless(headless);
    if (!cfg_.settings.empty()) {
        for (auto& [k, v] : cfg_.settings) settings_.setInt(k, v);
        settings_.save();
    }
    hookTrace();

    // A window gets the sound device when there is one; otherwise the game plays on in silence.
    std::unique_ptr<AudioBackend> sound;
    if (!headless) {
        std::string why;
        sound = MixerAudioBackend::open(why);
        if (!sound) log_.info("no sound: " + why);
    }
    audio_ = std::make_unique<Audio>(std::move(sound));

    EngineConfig ec;
    ec.fallbackScene = "AnaMenu";
    ec.seed = cfg_.seed;
    ec.screenWidth = cfg_.screenWidth;
    ec.screenHeight = cfg_.screenHeight;
    engine_ = std::make_unique<Engine>(resources_, settings_, input_, log_, ec);
    SimulatedAds::instance().setInputGate(&inputGate_);
    physics_ = std::make_unique<PhysicsWorld>(*engine_);
    if (!headless) {
        render_ = std::make_unique<RenderSystem>(*engine_, cfg_.window);
    } else {
        render_ = std::make_unique<RenderSystem>(*engine_);
        render_->drawEveryFrame = false;  // headless, a picture is drawn only when one is asked for
    }
    engine_->addSystem(render_.get());
    engine_->addSystem(audio_.get());
    gate_.app = this;
    gate_.source = &inputGate_;
    engine_->setInputSource(&gate_);
    turnCard_ = std::make_unique<TurnCard>(*engine_);
    addLevelFlags(*engine_);
    addMenuFlags(*engine_);
}

GameApp::~GameApp() {
    // A player who quits keeps what the game stored since the last scheduled save.
    if (settings_.dirty()) settings_.save();
    turnCard_.reset();
    engine_->removeSystem(render_.get());
    render_.reset();
    physics_.reset();
    engine_.reset();
    SimulatedAds::instance().setInputGate(nullptr);
    audio_.reset();
    settings_.onWrite = nullptr;
    settings_.onSave = nullptr;
}

void GameApp::hookTrace() {
    settings_.onWrite = [this](const std::string& key, int value) {
        if (trace_.enabled()) trace_.event("store", {{"key", key}, {"value", value}});
    };
    settings_.onSave = [this] { trace_.event("save"); };
}

bool GameApp::start() {
    std::string name = cfg_.scene.empty() ? resources_.firstScene() : cfg_.scene;
    if (!resources_.hasScene(name)) {
        startError_ = "scene not found: \"" + name + "\"";
        return false;
    }
    engine_->loadSceneNow(name);
    startError_ = engine_->contentError();
    followFront();
    noteTimeScale();
    return startError_.empty();
}

void GameApp::tick(float dt) {
    // Away from the front the frame still runs, to read the input and to draw, but no time
    // passes in it: nothing moves, nothing is due, and no steps pile up for the return.
    engine_->tick(paused_ ? 0.f : dt);
    // After the frame, when a level that has just loaded has found its menus.
    if (pauseLevelDue_) pauseLevel();
    noteTimeScale();
}

void GameApp::Gate::poll(Input& in, long frame) {
    if (source) source->poll(in, frame);
    app->followFront();
    if (app->paused_) in.withhold();
}

void GameApp::setFocus(bool on) {
    input_.setFocus(on);
    followFront();
    noteTimeScale();
}

void GameApp::setBackground(bool on) {
    input_.setBackground(on);
    followFront();
    noteTimeScale();
}

void GameApp::followFront() {
    const bool upright = engine_->screenHeight() > engine_->screenWidth();
    turnCard_->show(upright);
    const bool away = !input_.hasFocus() || input_.inBackground() || upright;
    if (away == paused_) return;
    paused_ = away;
    if (!away) {
        audio_->resumeAll();
        return;
    }
    audio_->pauseAll();
    // A phone may end an app in the background without a word.
    if (settings_.dirty()) settings_.save();
    pauseLevelDue_ = true;
}

// A level in play opens its pause menu frozen, as its pause button does, so the player comes
// back to a game that waits to be resumed.
void GameApp::pauseLevel() {
    pauseLevelDue_ = false;
    Ref<SceneObject> k = engine_->find("Kontroller");
    KontrolerSc* level = k ? k->getComponent<KontrolerSc>().get() : nullptr;
    if (!level || level->MenuAcik || KontrolerSc::GamePaused) return;
    level->OyunuDondur();
    level->MenuAcik = true;
    engine_->time().timeScale = 0;
}

// Behaviours set the time scale directly; the trace notes each change once per frame.
void GameApp::noteTimeScale() {
    float ts = engine_->time().timeScale;
    if (ts != lastTimeScale_) {
        lastTimeScale_ = ts;
        if (trace_.enabled()) trace_.event("timescale", {{"value", ts}});
    }
}

void GameApp::resize(int width, int height) {
    engine_->setScreenSize(width, height);
    followFront();
    noteTimeScale();
}

std::optional<Vec2> GameApp::worldToScreen(Vec2 world) const {
    Ref<Camera> cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->worldToScreen(Vec3(world)).xy();
}

nlohmann::ordered_json GameApp::cameraJson() const {
    Ref<Camera> cam = Camera::main();
    if (!cam) return nullptr;
    Vec3 p = cam->transform().position();
    nlohmann::ordered_json j;
    j["position"] = nlohmann::ordered_json::array({p.x, p.y, p.z});
    j["size"] = cam->orthographicSize;
    return j;
}

bool GameApp::screenshot(const fs::path& file) { return render_->screenshot(file.string()); }

}  // namespace tb
