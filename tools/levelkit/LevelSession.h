#pragma once
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace tb {

class GameApp;
class ScriptedInput;

// What a level shows at one moment, as a designer's tool reads it.
struct LevelState {
    int badGuys = 0;    // bad guys still in play
    int stars = 0;      // star bubbles popped
    int ballsLeft = 0;
    bool won = false;   // every bad guy is down
    bool lost = false;  // the lose menu is up
    std::vector<std::pair<std::string, Vec2>> badGuyPositions;
    std::string starBubbles;  // the names of the star bubbles still up, in scene order
    int solids = 0;           // pieces with a collider still in play, thrown balls aside

};

// One headless play of a level driven from code: throws toward world points, each kept as the
// lines of a recording that `tombik-sim --input` replays to the same frame.
class LevelSession {
public:
    static constexpr int kFps = 60;
    static constexpr long kFirstThrowFrame = 20;  // the recordings' first throw, after the intro

    // Throws std::runtime_error naming the content or scene fault.
    LevelSession(const std::filesystem::path& content, const std::string& scene, int screenWidth = 1280,
                 int screenHeight = 720);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    GameApp& app() { return *app_; }
    long frame() const;
    void run(long frames);
    // Presses the intro's start button when the level opens paused behind it, then waits for the
    // first throw's frame.
    void startPlay();
    // Plays a recording from the start of the level, as `tombik-sim --input` does. Throws
    // std::runtime_error for a file that is not a valid recording.
    void replay(const std::filesystem::path& file);
    // A throw toward `world`: began, moved and ended on it, from the next frame on.
    void throwAt(Vec2 world);
    // Plays on until nothing moves for a moment (at least `minFrames`, at most `maxFrames`).
    void settle(long minFrames = 60, long maxFrames = 480);
    // The throwing point "TombikMain/AtmaNoktasi".
    Vec2 throwPoint() const;
    LevelState state() const;
    bool moving(float threshold = 0.05f) const;
    // The recording so far, one JSON line per event.
    const std::vector<std::string>& recording() const { return lines_; }
    // The error lines logged since the level was loaded.
    std::vector<std::string> errors() const;

private:
    void use(std::unique_ptr<ScriptedInput> in);
    void queue(const std::vector<std::pair<long, Vec2>>& touches);

    std::ostringstream trace_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<ScriptedInput> input_;
    std::vector<std::string> lines_;
};

// What a recording does, played from a fresh start for as long as the level tests play it.
struct RecordingResult {
    bool won = false;
    int stars = 0, throws = 0;
};
RecordingResult playRecording(const std::filesystem::path& content, const std::string& scene,
                              const std::filesystem::path& file);

// The finger point that throws at `speed` (world units per second) along `degrees` from `from`.
Vec2 aimPoint(Vec2 from, float degrees, float speed);

}  // namespace tb
