#include "UnderHud.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "Where.h"
#include "app/common/GameApp.h"
#include "game/gadgets/Yildizkopuk.h"
#include "game/level/KontrolerSc.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"
#include "tools/levelkit/LevelSession.h"

namespace tb {

namespace {

constexpr long kSeconds = 10;
// The pictures are round in square boxes: boxes that only touch at their corners leave both in
// sight. Deeper than this, a part of the picture is under the interface.
constexpr float kSlack = 0.1f;
// Everything the interface draws over the field is on this sorting layer.
const char* const kHudLayer = "Menuler";

struct Screen {
    const char* name;
    int width, height;
};
// The phone shapes from the common to the widest, and the tablet (whose view grows taller).
constexpr Screen kScreens[] = {{"16:9", 1280, 720}, {"20:9", 2400, 1080}, {"4:3", 1024, 768}};

struct Box {
    Vec2 lo{0, 0}, hi{0, 0};
    bool empty = true;
    void add(const Box& b) {
        lo = empty ? b.lo : Vec2{std::min(lo.x, b.lo.x), std::min(lo.y, b.lo.y)};
        hi = empty ? b.hi : Vec2{std::max(hi.x, b.hi.x), std::max(hi.y, b.hi.y)};
        empty = false;
    }
};

// Where a renderer is drawn, in world units, with the interface's shift and zoom.
Box drawn(const Renderer& r, const Camera& cam) {
    const Bounds b = r.bounds();
    Vec2 about;
    const float zoom = r.canvasZoom(cam, about);
    const Vec2 shift = r.canvasShift(cam);
    return {about + (b.min() + shift - about) * zoom, about + (b.max() + shift - about) * zoom, false};
}

// How far the boxes reach into each other: how far one must move to clear the other.
float depth(const Box& a, const Box& b) {
    return std::min(std::min(a.hi.x, b.hi.x) - std::max(a.lo.x, b.lo.x), std::min(a.hi.y, b.hi.y) - std::max(a.lo.y, b.lo.y));
}

// The bad guy or star bubble a picture belongs to, if any.
const SceneObject* watched(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->transform().parentObject())
        if (p->tag == "Kotu" || p->getComponent<Yildizkopuk>()) return p;
    return nullptr;
}

// A button is named by the object that takes the press, not by its picture.
std::string hudPiece(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->transform().parentObject())
        if (p->getComponent<Collider2D>()) return p->path();
    return o.path();
}

struct Cover {
    float depth = 0;
    Vec3 at;
    std::vector<std::string> screens;
};
// By the object's path and the piece of interface over it.
using Covers = std::map<std::pair<std::string, std::string>, Cover>;

void look(Engine& e, const Camera& cam, const char* screen, Covers& found) {
    std::vector<std::pair<std::string, Box>> hud;
    std::map<const SceneObject*, Box> pictures;
    for (auto& o : e.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            auto* r = dynamic_cast<const Renderer*>(c.get());
            if (!r || !c->isActiveAndEnabled()) continue;
            const Bounds b = r->bounds();
            if (b.extents.x <= 0 || b.extents.y <= 0) continue;  // nothing drawn yet (an empty label)
            if (r->sortingLayer == kHudLayer)
                hud.emplace_back(hudPiece(*o), drawn(*r, cam));
            else if (const SceneObject* w = watched(*o))
                pictures[w].add(drawn(*r, cam));
        }
    }
    for (auto& [o, box] : pictures)
        for (auto& [piece, over] : hud) {
            const float d = depth(box, over);
            if (d <= kSlack) continue;
            Cover& c = found[{o->path(), piece}];
            if (d > c.depth) {
                c.depth = d;
                c.at = o->transform().position();
            }
            if (std::find(c.screens.begin(), c.screens.end(), screen) == c.screens.end()) c.screens.push_back(screen);
        }
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (size_t i = 0; i < names.size(); ++i) s += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return s;
}

}  // namespace

std::vector<std::string> underHud(const std::filesystem::path& content, const std::string& scene) {
    Covers found;
    for (const Screen& screen : kScreens) {
        LevelSession s(content, scene, screen.width, screen.height);
        s.startPlay();
        s.app().render().render();  // a text label knows its size once it has been drawn
        for (long f = 0; f <= kSeconds * LevelSession::kFps; ++f) {
            Ref<Camera> cam = Camera::main();
            // The intro, a pause menu or a result menu covers the field: nothing to see there.
            if (cam && !KontrolerSc::GamePaused) look(s.app().engine(), *cam, screen.name, found);
            s.run(1);
        }
    }
    std::vector<std::string> out;
    for (auto& [key, c] : found) {
        char deep[32];
        std::snprintf(deep, sizeof deep, "%.2f", double(c.depth));
        out.push_back("warning: " + key.first + ": under the HUD's " + key.second + " on " + (c.screens.size() > 1 ? "" : "a ") +
                      joined(c.screens) + (c.screens.size() > 1 ? " screens" : " screen") + ", " + deep +
                      " units deep at " + at(c.at));
    }
    return out;
}

}  // namespace tb
