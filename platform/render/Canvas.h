#pragma once
#include "../content/Registry.h"
#include "../core/Component.h"

namespace tb {

// The interface layer. In camera space every renderer at or below this object is drawn
// relative to the main camera: its offset from this object becomes its offset from the
// view's centre, so the interface stays on screen wherever the camera goes.
class Canvas : public Component {
public:
    static void describe(TypeBuilder<Canvas>& t) { t.field("cameraSpace", &Canvas::cameraSpace); }
    bool cameraSpace = true;

    // The nearest live camera-space canvas on the object or above it, if any.
    static const Canvas* enclosing(const SceneObject& o);

    void onEnable() override { ++live_; }
    void onDisable() override { --live_; }

private:
    static inline int live_ = 0;  // lets the common case (no interface at all) skip the walk
};

}  // namespace tb
