#include "SesCalar.h"

#include "KontrolerSc.h"
#include "platform/audio/Audio.h"

namespace tb {

// A loop waits for the first frame: by then the scene's sound switch has read the stored choice.
void SesCalar::onStart() {
    basladi_ = true;
    if (!Dongu) cal();
}

void SesCalar::onEnable() {
    if (basladi_ && !Dongu) cal();
}

void SesCalar::onDisable() { sustur(); }

void SesCalar::onFrame() {
    if (!Dongu) return;
    if (KontrolerSc::SesAcik == acik_) return;
    if (KontrolerSc::SesAcik)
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
