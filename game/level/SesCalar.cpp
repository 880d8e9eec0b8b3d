#include "SesCalar.h"

#include <memory>

#include "KontrolerSc.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace tb {

namespace {

// A loop left playing by the scene that was just unloaded, for the new scene to take on.
struct Devir {
    ClipRef ses;
    float seviye = 0;
    int handle = -1;
};
Devir devir_;
// The listener that settles the hand-over, one for each engine: it lives as long as the engine's
// list of listeners does. A hand-over left by an engine that is gone (it ended with its scene
// playing) is no one's to take on or stop: its voice belonged to that engine's sound.
std::weak_ptr<int> dinleyici_;

}  // namespace

// A loop waits for the first frame: by then the scene's sound switch has read the stored choice.
void SesCalar::onStart() {
    basladi_ = true;
    if (!Dongu) cal();
}

void SesCalar::onEnable() {
    if (devralir()) {
        ses_ = devir_.handle;
        acik_ = true;
        devir_ = {};
        return;
    }
    if (basladi_ && !Dongu) cal();
}

bool SesCalar::devralir() const {
    return Dongu && SahnedenSahneye && devir_.handle >= 0 && !dinleyici_.expired() && devir_.ses == Ses &&
           devir_.seviye == Seviye && Audio::current().isPlaying(devir_.handle);
}

// Leaving with its scene, a loop marked to run on is handed over rather than stopped; the new
// scene's objects come alive before its load listeners run, so whatever none of them took on
// is stopped there.
void SesCalar::onDisable() {
    if (!SahnedenSahneye || !Dongu || !acik_ || !object().destroyed() || !Audio::current().isPlaying(ses_)) {
        sustur();
        return;
    }
    devriBirak();
    devir_ = {Ses, Seviye, ses_};
    acik_ = false;
    ses_ = -1;
    if (dinleyici_.expired()) {
        auto anahtar = std::make_shared<int>(0);
        dinleyici_ = anahtar;
        engine().addSceneLoadListener([anahtar](const std::string&) { devriBirak(); });
    }
}

void SesCalar::devriBirak() {
    if (devir_.handle >= 0 && !dinleyici_.expired()) Audio::current().stop(devir_.handle, devir_.ses, true);
    devir_ = {};
}

// A frozen level holds its sounds too: the plane hangs silent under the pause menu.
void SesCalar::onFrame() {
    if (!Dongu) return;
    const bool calsin = KontrolerSc::SesAcik && engine().time().timeScale > 0;
    if (calsin == acik_) return;
    if (calsin)
        cal();
    else
        sustur();
}

void SesCalar::cal() {
    if (!KontrolerSc::SesAcik || !Ses) return;
    if (Dongu) {
        acik_ = true;
        ses_ = Audio::current().play(Ses, true, Seviye);
    } else {
        Audio::current().playOneShot(Ses, transform().position(), Seviye);
    }
}

void SesCalar::sustur() {
    acik_ = false;
    if (ses_ < 0) return;
    Audio::current().stop(ses_, Ses, true);
    ses_ = -1;
}

}  // namespace tb
