#pragma once
#include <vector>

#include "../content/Registry.h"
#include "../core/Component.h"
#include "../core/Math.h"
#include "../core/Ref.h"

namespace tb {

// An orthographic camera looking down +z from its position, which is the centre of the view.
// Screen points are pixels with the origin at the bottom-left; their z is a depth, the
// distance in front of the camera. Viewport points run from (0, 0) to (1, 1) across the view.
class Camera : public Component {
public:
    static const char* kindName() { return "camera"; }
    static void describe(TypeBuilder<Camera>& t) {
        t.field("orthographicSize", &Camera::orthographicSize)
            .field("minHalfWidth", &Camera::minHalfWidth)
            .field("backgroundColor", &Camera::backgroundColor);
    }

    float orthographicSize = 5;  // half the view's height, world units
    // On a screen narrower than this allows (a 4:3 tablet for a scene laid out for 16:9), the
    // view grows taller instead, so at least this much shows either side of the centre. 0: off.
    float minHalfWidth = 0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first live camera on an object tagged "MainCamera", else the first live camera.
    static Ref<Camera> main();

    int pixelWidth() const;   // the screen's size in pixels
    int pixelHeight() const;
    float aspect() const;
    float pixelsPerUnit() const;
    // Half the view's height as shown: the orthographic size, or more on a narrow screen.
    float viewSize() const;
    // Half the view's width and height in world units.
    Vec2 halfExtents() const;

    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 viewport) const;

    void onEnable() override;
    void onDisable() override;
    ~Camera() override;

private:
    static std::vector<Camera*>& liveCameras();
};

}  // namespace tb
