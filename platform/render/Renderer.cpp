/*
 * Keeps the shared list of renderers to draw and places those on the camera-space interface.
 * Showing a renderer also stores its component, from which the shift and zoom find the enclosing
 * canvas and anchor; until then both leave it unmoved.
 */
#include "Renderer.h"

#include <algorithm>

#include "../content/Resources.h"
#include "../core/SceneObject.h"
#include "Camera.h"
#include "Canvas.h"
#include "ScreenAnchor.h"

namespace tb {

namespace {
std::vector<Renderer*>& liveList() {
    static std::vector<Renderer*> list = [] {
        std::vector<Renderer*> v;
        v.reserve(1024);
        return v;
    }();
    return list;
}
uint64_t gNextCreation = 0;
}  // namespace

Renderer::Renderer() : creation_(gNextCreation++) {}

Renderer::~Renderer() { hide(); }

const std::vector<Renderer*>& Renderer::live() { return liveList(); }

void Renderer::show(Component& self) {
    self_ = &self;
    auto& l = liveList();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

// Does nothing when the renderer is not listed, so the destructor can call it after a disable.
void Renderer::hide() {
    auto& l = liveList();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

int Renderer::layerOrder(const Resources& res) {
    // The cache holds for one name and one Resources object; a change of either looks the order up
    // again.
    if (cachedFor_ != &res || cachedLayer_ != sortingLayer) {
        cachedLayer_ = sortingLayer;
        cachedFor_ = &res;
        cachedOrder_ = res.sortingLayerOrder(sortingLayer);
    }
    return cachedOrder_;
}

Vec2 Renderer::canvasShift(const Camera& cam) const {
    if (!self_) return {};
    const SceneObject& o = self_->object();
    const Canvas* c = Canvas::enclosing(o);
    if (!c && !onCanvas()) return {};
    const Vec2 origin = c ? c->transform().position().xy() : Vec2{};
    if (const ScreenAnchor* a = ScreenAnchor::enclosing(o, c ? &c->object() : nullptr)) return a->point(cam) - origin;
    // With orthographicSize 5 and viewSize 7.5 the stretch is 1.5, so a height of 4 is raised by 2
    // to 6.
    const float stretch = cam.orthographicSize > 0 ? cam.viewSize() / cam.orthographicSize : 1.f;
    const float height = self_->transform().position().y - origin.y;
    return cam.transform().position().xy() - origin + Vec2{0, height * (stretch - 1)};
}

// Writes about only when an anchor is found; otherwise the caller's value stays and the zoom is 1.
float Renderer::canvasZoom(const Camera& cam, Vec2& about) const {
    if (!self_) return 1;
    const SceneObject& o = self_->object();
    const Canvas* c = Canvas::enclosing(o);
    if (!c && !onCanvas()) return 1;
    const ScreenAnchor* a = ScreenAnchor::enclosing(o, c ? &c->object() : nullptr);
    if (!a) return 1;
    about = a->point(cam);
    return a->zoom();
}

}  // namespace tb
