/*
 * Turns the touches and mouse drags that reach the game into JSON lines. poll lets the inner
 * source fill the Input first, then looks at F5 and hands what changed in the frame to note, which
 * converts it to world units and keeps it in lines_. The lines stay in memory until stop writes
 * them, on F5, on a scene load or in the destructor. The GameApp and the inner source are held by
 * reference, so both must outlive the recorder.
 */
#include "InputRecorder.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "GameApp.h"
#include "platform/render/Camera.h"

namespace tb {

namespace {

constexpr int kFps = 60;  // the headless runner's frame rate, which replays the recording

// Null stands for a finger that merely rests; poll writes no line for it.
const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
        case TouchPhase::Stationary: break;
    }
    return nullptr;
}

// Four decimals, the last zeros dropped: a tenth of a millimetre of a world unit.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", double(v));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The zeros are stripped no further than the point: 10.0000 becomes "10." and then "10", not
    // "1".
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 prints as -0.0000 and shrinks to "-0".
    return s == "-0" ? "0" : s;
}

}  // namespace

std::string InputRecorder::line(long frame, const std::string& fields, Vec2 world) {
    return "{\"frame\":" + std::to_string(frame) + "," + fields + ",\"world\":[" + number(world.x) + "," +
           number(world.y) + "]}";
}

InputRecorder::InputRecorder(GameApp& app, InputSource& inner) : app_(app), inner_(inner) {
    listener_ = app_.engine().addSceneLoadListener([this](const std::string& scene) {
        // The running recording is closed before scene_ changes, so its file carries the name of
        // the level it was played in.
        if (on_) stop();
        scene_ = scene;
        loadTime_ = app_.engine().time().unscaledTime;
    });
    scene_ = app_.engine().sceneName();
}

InputRecorder::~InputRecorder() {
    if (on_) stop();
    app_.engine().removeSceneLoadListener(listener_);
}

void InputRecorder::toggle() {
    if (on_) {
        stop();
        return;
    }
    on_ = true;
    lines_.clear();
    app_.log().info("recording the input of " + scene_ + " (F5 stops)");
}

void InputRecorder::poll(Input& in, long frame) {
    inner_.poll(in, frame);
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const bool f5 = keys && keys[SDL_SCANCODE_F5];
    // Acts on the press alone; without f5Held_ a held key would start and stop the recording on
    // alternate frames.
    if (f5 && !f5Held_) toggle();
    f5Held_ = f5;
    if (!on_) return;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.touch(i);
        if (const char* phase = phaseName(t.phase))
            note("\"type\":\"touch\",\"phase\":\"" + std::string(phase) + "\",\"finger\":" + std::to_string(t.fingerId),
                 t.position);
    }
    // Fingers take precedence: a frame with touches records no mouse event.
    if (in.touchCount() > 0) return;
    const Vec2 m = in.mousePosition();
    if (in.mouseDown()) note("\"type\":\"mouse\",\"action\":\"down\"", m);
    else if (in.mouseUp()) note("\"type\":\"mouse\",\"action\":\"up\"", m);
    else if (in.mouseHeld() && (m.x != lastMouse_.x || m.y != lastMouse_.y)) note("\"type\":\"mouse\",\"action\":\"move\"", m);
    lastMouse_ = m;
}

// The frame is the time since the level's load at the runner's rate, so a throw made on a
// fast or slow screen lands on the same physics step when replayed.
void InputRecorder::note(const std::string& fields, Vec2 screen) {
    Ref<Camera> cam = Camera::main();
    if (!cam) return;
    const Vec3 w = cam->screenToWorld({screen.x, screen.y, 0});
    // An event 1.5 s after the load gets frame 90; one after 0.005 s rounds to 0 and is raised to
    // 1.
    const long frame = std::max(1L, std::lround((app_.engine().time().unscaledTime - loadTime_) * kFps));
    lines_.push_back(line(frame, fields, {w.x, w.y}));
}

void InputRecorder::stop() {
    on_ = false;
    const std::filesystem::path folder = app_.settings().file().parent_path() / "recordings";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Takes the first free number, so earlier recordings of the same scene are kept.
    for (int n = 1;; ++n) {
        file_ = folder / (scene_ + "-" + std::to_string(n) + ".jsonl");
        if (!std::filesystem::exists(file_, ec)) break;
    }
    std::ofstream out(file_, std::ios::trunc);
    for (auto& l : lines_) out << l << '\n';
    // Pushes the buffered lines out before the stream is tested, so a failed write is reported
    // too, as is a folder that could not be made.
    out.flush();
    if (out)
        app_.log().info("recorded " + std::to_string(lines_.size()) + " events of " + scene_ + " to " + file_.string());
    else
        app_.log().error("cannot write the recording " + file_.string());
}

}  // namespace tb
