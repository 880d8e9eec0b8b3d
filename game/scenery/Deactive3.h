#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A hide on cue for scene wiring: `Baslat` (a button, an animation event) hides the object
// 3 or 4 whole seconds later, drawn at random.
class Deactive3 : public Behaviour {
public:
    static void describe(TypeBuilder<Deactive3>& t);

    void Baslat();

private:
    void Deaktif();
};

}  // namespace tb
