#pragma once
#include "platform/content/Assets.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A sound that comes with its object: once each time the object comes into play (a thrown
// snowball's whoosh), or, with `Dongu`, for as long as it is in play (a plane's engine, a menu's
// music). It follows the sound switch: a loop stops when sound goes off and starts again when it
// comes back on; it also stops while the game is frozen (time scale 0) and starts again after.
class SesCalar : public Behaviour {
public:
    static void describe(TypeBuilder<SesCalar>& t) {
        t.field("Ses", &SesCalar::Ses)
            .field("Dongu", &SesCalar::Dongu)
            .field("Seviye", &SesCalar::Seviye)
            .field("SahnedenSahneye", &SesCalar::SahnedenSahneye);
    }

    ClipRef Ses;
    bool Dongu = false;
    float Seviye = 1;
    // A loop that plays on into the next scene when that one has the same loop marked so (the
    // story's pages): the music does not start over at each page.
    bool SahnedenSahneye = false;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void cal();
    void sustur();
    bool devralir() const;
    static void devriBirak();
    // Copies made and parked by a pool come alive once before they are ever used; only an
    // object that has started is really in play.
    bool basladi_ = false;
    bool acik_ = false;  // the loop was started and not stopped since
    int ses_ = -1;
};

}  // namespace tb
