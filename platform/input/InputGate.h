#pragma once
#include <array>

#include "Input.h"

namespace tb {

// Stands between the input source and the game. While a full-screen layer holds it closed (an
// ad on show), nothing the player does reaches the game: its touches end as canceled, a held
// mouse button lets go without a release, the back key stays unseen. A press that began
// under the layer stays hidden until it ends, so its release never lands on the game either.
// The layer reads what the player did through player().
class InputGate : public InputSource {
public:
    void setSource(InputSource* s) { source_ = s; }
    void poll(Input& game, long frame) override;

    void close() { closed_ = true; }
    void open() { closed_ = false; }
    bool closed() const { return closed_; }
    // This frame's touches, mouse and back key as the player gave them, gate or not.
    const Input& player() const { return player_; }

private:
    bool hidden(int finger) const;
    void hide(int finger);
    void unhide(int finger);
    void passMouse(Input& game);

    InputSource* source_ = nullptr;
    Input player_;
    bool closed_ = false;
    std::array<int, Input::kMaxTouches> hidden_{};
    int hiddenCount_ = 0;
    bool mouseHidden_ = false;
    bool focus_ = true, background_ = false;  // as last reported by the source
};

}  // namespace tb
