#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace tb {

class GameApp;

// Records the player's touches and clicks, so a designer can play a level to record its win.
// F5 starts and stops; the recording is the JSON lines `tombik-sim --input` replays (world units,
// frames of 1/60 s counted from the level's load), written to "recordings" in the player's data
// folder when it stops or the level is left. Everything else passes through from `inner`.
class InputRecorder : public InputSource {
public:
    InputRecorder(GameApp& app, InputSource& inner);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // One line of a recording: `fields` are the event's own ("type", "phase", ...).
    static std::string line(long frame, const std::string& fields, Vec2 world);

    void poll(Input& in, long frame) override;
    void toggle();
    bool recording() const { return on_; }
    // The file of the last recording written.
    const std::filesystem::path& lastFile() const { return file_; }

private:
    void note(const std::string& fields, Vec2 screen);
    void stop();

    GameApp& app_;
    InputSource& inner_;
    int listener_ = 0;
    bool on_ = false, f5Held_ = false;
    double loadTime_ = 0;
    std::string scene_;
    Vec2 lastMouse_;
    std::vector<std::string> lines_;
    std::filesystem::path file_;
};

}  // namespace tb
