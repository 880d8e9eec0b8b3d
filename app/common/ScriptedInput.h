#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace tb {

// The recorded input of a headless run: JSON lines of touches, mouse actions, back presses and
// the app losing and regaining the front (window focus, the background), each applied at the
// start of its frame in file order.
class ScriptedInput : public InputSource {
public:
    // Screen pixels of a world point through the main camera of this frame; nothing if there is none.
    using WorldToScreen = std::function<std::optional<Vec2>(Vec2)>;
    // Told about a line that cannot be applied at its frame.
    using ErrorSink = std::function<void(const std::string&)>;

    // Throws std::runtime_error "FILE:LINE: why" for a line that is not a valid input event.
    static ScriptedInput load(const std::filesystem::path& file);
    static ScriptedInput parse(const std::string& text, const std::string& fileName);

    void setWorldToScreen(WorldToScreen f) { worldToScreen_ = std::move(f); }
    void setErrorSink(ErrorSink f) { onError_ = std::move(f); }
    void poll(Input& in, long frame) override;
    size_t size() const { return events_.size(); }

private:
    enum class Kind { Touch, Mouse, Back, Focus, Background };
    enum class MouseAction { Down, Up, Move };
    struct Event {
        long frame = 0;
        int line = 0;
        Kind kind = Kind::Back;
        TouchPhase phase = TouchPhase::Began;
        MouseAction action = MouseAction::Move;
        int finger = 0;
        bool gained = false;  // focus and background lines: the front came back
        bool hasPosition = false, world = false;
        Vec2 position;
    };
    std::optional<Vec2> screenPosition(const Event& e);

    std::string fileName_;
    std::vector<Event> events_;
    size_t next_ = 0;
    WorldToScreen worldToScreen_;
    ErrorSink onError_;
};

}  // namespace tb
