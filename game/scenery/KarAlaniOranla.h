#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Sizes the snow area on its object to the view, on creation, before the snowfall reads it: the
// flakes then start just above the top edge and go just below the bottom on every screen shape.
// A scene that fits its camera to "KameraAyar" markers on start gets the view that fit will
// show, since the snowfall has read its area by then.
class KarAlaniOranla : public Behaviour {
public:
    float Pay = 0.6f;  // how far past each edge of the view the area reaches, world units

    static void describe(TypeBuilder<KarAlaniOranla>& t) { t.field("Pay", &KarAlaniOranla::Pay); }
    void onCreate() override;
};

}  // namespace tb
