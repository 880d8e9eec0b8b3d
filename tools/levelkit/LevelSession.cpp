/*
 * Plays one scene without a window, in fixed steps, so that tools can press on it and read what
 * came of it. The constructor starts the app, run advances it, and touches reach it through a
 * ScriptedInput built from a recording or from queued lines. Those touches carry frame numbers, so
 * they are queued first and take effect as later frames run. Results are read from the live scene
 * and its flags, and errors from the trace the app writes.
 */
#include "LevelSession.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/common/GameApp.h"
#include "app/common/InputRecorder.h"
#include "app/common/ScriptedInput.h"
#include "Forked.h"
#include "game/gadgets/Yildizkopuk.h"
#include "game/level/TombikMainSc.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tb {

namespace {

// The intro's start button, where every recording presses it.
const Vec2 kStartButton{0, -1.62f};

}  // namespace

// The point lies speed / 4 units from the start, at an angle measured from the x axis towards
// positive y. From (0, 0), 90 degrees at speed 8 gives (0, 2).
Vec2 aimPoint(Vec2 from, float degrees, float speed) {
    const float r = degrees * 3.14159265f / 180.f, d = speed / 4.f;
    return {from.x + d * std::cos(r), from.y + d * std::sin(r)};
}

RecordingResult playRecording(const std::filesystem::path& content, const std::string& scene,
                              const std::filesystem::path& file) {
    auto text = inChild([&] {
        try {
            LevelSession s(content, scene);
            // Taken before the replay, since the throws are worked out as this count less the
            // balls left at the end.
            const int balls = s.state().ballsLeft;
            s.replay(file);
            s.run(45 * LevelSession::kFps);
            LevelState st = s.state();
            // Presses on a camera button throw nothing: the throws are the balls gone.
            return nlohmann::json{{"won", st.won && !st.lost}, {"stars", st.stars}, {"throws", balls - st.ballsLeft}}
                .dump();
        } catch (const std::exception& e) {
            // An exception cannot leave the child process, so its text is sent back under "error"
            // and thrown again by the parent.
            return nlohmann::json{{"error", e.what()}}.dump();
        }
    });
    auto j = nlohmann::json::parse(text, nullptr, false);
    // A child that dies before writing its result leaves text that does not parse, which tells a
    // crash from an error the session reported.
    if (!j.is_object()) throw std::runtime_error("the replay of " + file.string() + " crashed");
    if (j.contains("error")) throw std::runtime_error(j["error"].get<std::string>());
    RecordingResult r;
    r.won = j["won"];
    r.stars = j["stars"];
    r.throws = j["throws"];
    return r;
}

LevelSession::LevelSession(const std::filesystem::path& content, const std::string& scene, int screenWidth,
                           int screenHeight) {
    // Never a window or a sound device, whatever the machine has.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameAppConfig cfg;
    cfg.content = content;
    cfg.scene = scene;
    cfg.screenWidth = screenWidth;
    cfg.screenHeight = screenHeight;
    cfg.trace = &trace_;
    try {
        app_ = std::make_unique<GameApp>(cfg);
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
    app_->log().setQuiet(true);
    if (!app_->start()) throw std::runtime_error(app_->startError());
}

LevelSession::~LevelSession() = default;

long LevelSession::frame() const { return app_->engine().time().frameCount; }

void LevelSession::run(long frames) {
    // The step is 1 / kFps whatever the real clock says, so 3 * kFps frames are three seconds of
    // play.
    for (long i = 0; i < frames; ++i) app_->tick(1.f / kFps);
}

void LevelSession::startPlay() {
    run(4);
    if (app_->engine().flags().value("GamePaused", false)) queue({{5, kStartButton}, {6, kStartButton}});
    // Stops one frame short of kFirstThrowFrame, so a throwAt made next begins on that very frame.
    // If the session is already past it, the count is negative and run does nothing.
    run(kFirstThrowFrame - 1 - frame());
}

void LevelSession::use(std::unique_ptr<ScriptedInput> in) {
    // This destroys the previous input, whose raw pointer the app was given, so no tick may come
    // before setInputSource below. Touches of the old input not yet played are dropped with it.
    input_ = std::move(in);
    input_->setWorldToScreen([this](Vec2 w) { return app_->worldToScreen(w); });
    app_->setInputSource(input_.get());
}

void LevelSession::replay(const std::filesystem::path& file) {
    use(std::make_unique<ScriptedInput>(ScriptedInput::load(file)));
}

void LevelSession::throwAt(Vec2 world) {
    // The press starts on the next frame: at frame 99 it covers 100, 101 and 102, all at one
    // point. Nothing moves until the caller runs those frames.
    const long f = frame() + 1;
    queue({{f, world}, {f + 1, world}, {f + 2, world}});
}

void LevelSession::queue(const std::vector<std::pair<long, Vec2>>& touches) {
    static const char* kPhases[] = {"began", "moved", "ended"};
    std::string text;
    for (size_t i = 0; i < touches.size(); ++i) {
        // The last touch is always "ended", so two touches give began, ended and three give began,
        // moved, ended. kPhases has three entries, which is why a press is given as two or three
        // touches.
        const char* phase = i + 1 == touches.size() ? "ended" : kPhases[i];
        std::string line = InputRecorder::line(touches[i].first, "\"type\":\"touch\",\"phase\":\"" + std::string(phase) + "\"",
                                               touches[i].second);
        text += line + '\n';
        // Keeps the touches of all queue calls, while the input gets this call's alone. The move
        // must follow the append to text, as it empties line.
        lines_.push_back(std::move(line));
    }
    use(std::make_unique<ScriptedInput>(ScriptedInput::parse(text, "solver")));
}

// Waits for 20 still frames in a row, as a body can be still for a moment at the top of its
// flight. With minFrames 0 and nothing moving, it returns after 20 frames. Reaching maxFrames also
// returns, with no sign that the scene was still in motion.
void LevelSession::settle(long minFrames, long maxFrames) {
    constexpr long kQuietFrames = 20;
    long quiet = 0;
    for (long f = 0; f < maxFrames; ++f) {
        run(1);
        quiet = moving() ? 0 : quiet + 1;
        if (f >= minFrames && quiet >= kQuietFrames) return;
    }
}

Vec2 LevelSession::throwPoint() const {
    Ref<SceneObject> main = app_->engine().find("TombikMain");
    Ref<SceneObject> point = main ? main->transform().find("AtmaNoktasi") : Ref<SceneObject>();
    // A missing object gives a default point, not an error.
    if (!point) return {};
    Vec3 p = point->transform().position();
    return {p.x, p.y};
}

LevelState LevelSession::state() const {
    Engine& e = app_->engine();
    LevelState s;
    std::vector<SceneObject*> kotular;
    e.findAllWithTag("Kotu", kotular);
    s.badGuys = int(kotular.size());
    for (SceneObject* k : kotular) {
        Vec3 p = k->transform().position();
        s.badGuyPositions.emplace_back(k->name, Vec2{p.x, p.y});
    }
    // A scene that never had a bad guy therefore counts as won from its first frame. The loss is
    // read separately below, so both can be true, and playRecording tests both.
    s.won = s.badGuys == 0;
    s.stars = e.flags().value("ToplamYildiz", 0);
    for (auto& o : e.objects()) {
        if (!o->activeInHierarchy()) continue;
        if (o->getComponent<Yildizkopuk>()) s.starBubbles += o->name + " ";
        // Adds one per object that has a collider, however many colliders it carries.
        s.solids += o->tag != "KartopAktif" && o->tag != "temp" && o->getComponent<Collider2D>();
    }
    if (Ref<SceneObject> main = e.find("TombikMain"))
        if (auto m = main->getComponent<TombikMainSc>()) s.ballsLeft = m->TopSayisi;
    if (Ref<SceneObject> k = e.find("Kontroller"))
        if (Ref<SceneObject> lost = k->transform().find("LostMenu")) s.lost = lost->activeInHierarchy();
    return s;
}

bool LevelSession::moving(float threshold) const {
    // What has fallen far out of the view (a shield's pieces) may fall for ever; it plays no part.
    constexpr float kFarX = 15, kFarBelow = -10;
    for (auto& o : app_->engine().objects()) {
        if (!o->activeInHierarchy()) continue;
        const Vec3 p = o->transform().position();
        // The limit is on both sides and below, not above: a body at y = -12 is skipped, one at y
        // = 30 still counts.
        if (std::abs(p.x) > kFarX || p.y < kFarBelow) continue;
        if (auto body = o->getComponent<Rigidbody2D>())
            if (!body->isKinematic() && body->velocity().length() > threshold) return true;
    }
    return false;
}

// Reads a copy of the whole trace, so each call returns the errors since the start again, repeats
// included. Lines that are not JSON objects are passed over.
std::vector<std::string> LevelSession::errors() const {
    std::vector<std::string> out;
    std::istringstream in(trace_.str());
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("ev", "") == "error") out.push_back(j.value("text", ""));
    }
    return out;
}

}  // namespace tb
