#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "../content/Registry.h"
#include "../core/Math.h"

namespace tb {

class Camera;
class Component;
class Painter;
class Resources;

// Something the render system draws: a sprite, a text label, a particle effect. It is a
// second base beside Component, so an effect can be a Behaviour and still be drawn;
// getComponent<Renderer>() finds whichever kind an object has.
class Renderer {
public:
    static const char* kindName() { return "renderer"; }
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    std::string sortingLayer = "Default";
    int order = 0;  // within the sorting layer; higher is drawn later, on top

    // Axis-aligned box of what is drawn, in world units.
    virtual Bounds bounds() const = 0;
    virtual void draw(Painter& p) = 0;

    // Drawing order of the sorting layer, looked up again only when the name changes.
    int layerOrder(const Resources& res);
    // Ties in layer and order go by creation, so the picture never depends on sort luck.
    uint64_t creationIndex() const { return creation_; }
    // Where the camera-space interface moves this renderer: zero for the world. Under a screen
    // anchor, positions count from the anchor's point of the view. Elsewhere they count from the
    // view's centre, and heights grow as much as the view is taller than the camera's size (a
    // narrow screen), so a bar laid out along the top stays along the top.
    Vec2 canvasShift(const Camera& cam) const;
    // How much larger the camera-space interface draws this renderer, and about which world
    // point (after the shift): its screen anchor's zoom about the anchor's point; 1 elsewhere.
    float canvasZoom(const Camera& cam, Vec2& about) const;

    // Renderers that are active and enabled, in the order they came alive.
    static const std::vector<Renderer*>& live();

    template <class T>
    static void describeSorting(TypeBuilder<T>& t) {
        t.template field<std::string>("sortingLayer", &T::sortingLayer).template field<int>("order", &T::order);
    }

protected:
    // Called from the component's onEnable / onDisable.
    void show(Component& self);
    void hide();
    // A label may sit on the interface by itself, without a canvas above it.
    virtual bool onCanvas() const { return false; }

private:
    Component* self_ = nullptr;
    uint64_t creation_;
    std::string cachedLayer_;
    const Resources* cachedFor_ = nullptr;
    int cachedOrder_ = 0;
};

}  // namespace tb
