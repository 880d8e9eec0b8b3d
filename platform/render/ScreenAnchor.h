#pragma once
#include "../content/Registry.h"
#include "../core/Behaviour.h"
#include "../core/Math.h"

namespace tb {

class Camera;

// Pins an object to a point of the view: a corner, the middle of an edge, the centre, given as
// a viewport point ([0, 1] is the top-left corner). On a camera-space canvas the object's
// position counts from that point, so a bar laid out along the top-left reaches the top-left
// on a screen of any shape. In the world the object keeps the distance from that point it had
// when play began, so a resized window or a moving camera take it along, and its size on
// screen when the camera zooms.
class ScreenAnchor : public Behaviour {
public:
    static const char* kindName() { return "screen anchor"; }
    static void describe(TypeBuilder<ScreenAnchor>& t) { t.field("anchor", &ScreenAnchor::anchor); }

    Vec2 anchor{0.5f, 0.5f};

    // The anchor's point of the view (of its safe part on a screen with a notch), in world units.
    Vec2 point(const Camera& cam) const;
    // The same of the whole view, as the object was laid out against.
    Vec2 wholePoint(const Camera& cam) const;
    // The nearest live anchor on the object or above it, up to and including `top` (all the
    // way up when it is null).
    static const ScreenAnchor* enclosing(const SceneObject& o, const SceneObject* top);

    // How far the camera has zoomed out since play began, window changes aside: the interface
    // under the anchor is drawn this much larger about its point, so it keeps its size on screen.
    float zoom() const { return zoom_; }

    void onEnable() override { ++live_; }
    void onDisable() override { --live_; }
    void onAfterFrame() override;

private:
    static inline int live_ = 0;  // lets a scene without anchors skip the walk
    bool pinned_ = false;
    Vec2 offset_, lastPoint_;
    float lastSize_ = 0, zoom_ = 1;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace tb
