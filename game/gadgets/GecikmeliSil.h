#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Destroys its object `Sure` seconds after it starts: a piece that breaks off lasts a moment,
// whatever becomes of the gadget it broke from.
class GecikmeliSil : public Behaviour {
public:
    float Sure = 3;

    static void describe(TypeBuilder<GecikmeliSil>& t);
    void onStart() override;

private:
    void Sil();
};

}  // namespace tb
