/*
 * Keeps one shared list of enabled cameras and converts between world, screen and viewport points.
 * The conversions share one scale, pixels per unit, worked out afresh from the engine's screen
 * size and the camera's view size, so a resize needs no notification. Viewport points go through
 * screen points, and the two directions undo each other.
 */
#include "Camera.h"

#include <algorithm>

#include "../core/Engine.h"
#include "../core/SceneObject.h"

namespace tb {

std::vector<Camera*>& Camera::liveCameras() {
    static std::vector<Camera*> list;
    return list;
}

void Camera::onEnable() {
    auto& l = liveCameras();
    // Enabling twice must not list a camera twice.
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Camera::onDisable() {
    auto& l = liveCameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// The list holds raw pointers, so a camera must leave it before it dies; removing one already gone
// does nothing.
Camera::~Camera() { onDisable(); }

Ref<Camera> Camera::main() {
    auto& l = liveCameras();
    auto it = std::find_if(l.begin(), l.end(), [](Camera* c) { return c->object().tag == "MainCamera"; });
    if (it == l.end()) it = l.begin();
    if (it == l.end()) return {};
    // Needs a camera owned by a shared_ptr.
    return Ref<Camera>(std::static_pointer_cast<Camera>((*it)->shared_from_this()));
}

int Camera::pixelWidth() const { return Engine::current().screenWidth(); }
int Camera::pixelHeight() const { return Engine::current().screenHeight(); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

// With size 5 and minHalfWidth 8, a 4:3 screen gives max(5, 6) = 6, while 16:9 gives max(5, 4.5) =
// 5.
float Camera::viewSize() const { return std::max(orthographicSize, minHalfWidth / aspect()); }

float Camera::pixelsPerUnit() const {
    // A zero or negative size would put the whole world on one pixel; keep it a tiny view instead.
    return float(pixelHeight()) / (2.f * std::max(viewSize(), 1e-4f));
}

Vec2 Camera::halfExtents() const {
    float ppu = pixelsPerUnit();
    return {pixelWidth() / (2.f * ppu), pixelHeight() / (2.f * ppu)};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + pixelWidth() * 0.5f, (world.y - c.y) * ppu + pixelHeight() * 0.5f, world.z - c.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - pixelWidth() * 0.5f) / ppu, c.y + (screen.y - pixelHeight() * 0.5f) / ppu, c.z + screen.z};
}

Vec3 Camera::worldToViewport(Vec3 world) const {
    Vec3 s = worldToScreen(world);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vec3 Camera::viewportToWorld(Vec3 viewport) const {
    return screenToWorld({viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z});
}

}  // namespace tb
