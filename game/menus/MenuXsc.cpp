/*
 * Frames a menu panel with border pieces from a sprite sheet and, separately, can stretch an
 * object's sprite over the camera's view. Cercevele() first checks that the panel's sprite and the
 * named pieces exist, so a failure leaves no half-built frame. It then makes the piece objects
 * beside the panel, places the corners from the panel's world bounds, and stretches the edges and
 * lines them up with the corners. It does this once per instance, so later changes to the panel
 * are not followed.
 */
#include "MenuXsc.h"

#include <map>

#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Log.h"

namespace tb {

namespace {

// Four corners, then four edges. Cercevele() looks the pieces up by these exact names, and a sheet
// must hold all eight.
const char* const kParcalar[] = {"menu_solalt", "menu_sagalt", "menu_solust", "menu_sagust",
                                 "menu_alt",    "menu_ust",    "menu_sol",    "menu_sag"};

}  // namespace

void MenuXsc::describe(TypeBuilder<MenuXsc>& t) {
    t.field("Spriteismi", &MenuXsc::Spriteismi)
        .field("Yukseklik", &MenuXsc::Yukseklik)
        .method("ResizeSpriteToScreen", &MenuXsc::ResizeSpriteToScreen);
}

void MenuXsc::Cercevele() {
    if (cercevelendi_) return;
    // Set before the checks, so a failed attempt is logged once and not tried again on the next
    // call.
    cercevelendi_ = true;
    SpriteRenderer& panel = *object().getComponent<SpriteRenderer>();
    if (!panel.sprite) {
        engine().log().error("\"" + object().path() + "\" has no panel sprite to frame");
        return;
    }
    std::map<std::string, SpriteRef> sheet;
    // Keyed by sprite name; if two share a name, the later one replaces the earlier.
    for (SpriteRef s : engine().resources().sheet(Spriteismi)) sheet[s->name] = s;
    for (const char* name : kParcalar)
        if (!sheet.count(name)) {
            engine().log().error("\"" + Spriteismi + "\" has no frame piece \"" + name + "\"; \"" +
                                 object().path() + "\" stays unframed");
            return;
        }

    SceneObject* parent = transform().parentObject();
    std::map<std::string, Ref<SceneObject>> parca;
    for (auto& [name, sprite] : sheet) {
        Ref<SceneObject> go = engine().create(name);
        Ref<SpriteRenderer> sr = go->addComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->order = Yukseklik;
        sr->sortingLayer = "Menuler";
        go->transform().setPosition(transform().position());
        // The pieces become siblings of the panel, not children, so the panel's own scale does not
        // stretch them.
        go->transform().setParent(parent, true);
        parca[name] = go;
    }
    panel.order = Yukseklik + 1;

    const float p = panel.sprite->ppu;
    const Bounds b = panel.bounds();
    const float cx = b.center.x, cy = b.center.y, ex = b.extents.x, ey = b.extents.y;
    auto koy = [&](const char* name, float x, float y, float z) { parca[name]->transform().setPosition({x, y, z}); };
    auto yari = [&](const char* name) { return parca[name]->getComponent<SpriteRenderer>()->bounds().extents; };

    const Vec2 sa = yari("menu_solalt"), ga = yari("menu_sagalt"), su = yari("menu_solust"), gu = yari("menu_sagust");
    // A corner's centre lies its own half size beyond the panel's corner, so the two just touch:
    // with cx 0, ex 3 and sa.x 0.5, x is -3.5.
    koy("menu_solalt", cx - ex - sa.x, cy - ey - sa.y, 0);
    koy("menu_sagalt", cx + ex + ga.x, cy - ey - ga.y, 0);
    koy("menu_solust", cx - ex - su.x, cy + ey + su.y, 0);
    koy("menu_sagust", cx + ex + gu.x, cy + ey + gu.y, 0);

    // An edge piece is one pixel long at the panel's pixels per unit, so p times the panel's
    // size makes it exactly as long as the panel. The length is counted in world units, so the
    // scale of a menu the panel stands in is taken out of it.
    const Vec3 ust = parent ? parent->transform().lossyScale() : Vec3{1, 1, 1};
    const Vec3 alt = parca["menu_alt"]->transform().localScale();
    const Vec3 sol = parca["menu_sol"]->transform().localScale();
    // With p 100, ex 3 and a parent scale of 2, the scale is 300; a piece 0.01 units long then
    // measures 0.01 * 300 * 2 = 6, the panel's width. Only the long axis changes, so the thickness
    // stays.
    for (const char* name : {"menu_alt", "menu_ust"})
        parca[name]->transform().setLocalScale({p * 2 * ex / ust.x, alt.y, alt.z});
    for (const char* name : {"menu_sol", "menu_sag"})
        parca[name]->transform().setLocalScale({sol.x, p * 2 * ey / ust.y, sol.z});

    // Edges take their row or column from a corner's centre, so the corners must be placed by now.
    koy("menu_alt", cx, parca["menu_solalt"]->transform().position().y, 1);
    koy("menu_ust", cx, parca["menu_solust"]->transform().position().y, 1);
    koy("menu_sol", parca["menu_solalt"]->transform().position().x, cy, 1);
    koy("menu_sag", parca["menu_sagalt"]->transform().position().x, cy, 1);
}

void MenuXsc::ResizeSpriteToScreen() {
    SpriteRenderer& sr = *object().getComponent<SpriteRenderer>();
    const Camera& cam = *Camera::main();
    // Reset first, so that bounds() measures the unstretched sprite; otherwise a second call would
    // divide by the already stretched size.
    transform().setLocalScale({1, 1, 1});
    const Vec2 size = sr.bounds().size();
    // viewSize() counts as half the view's height: 5 on a 1920 by 1080 screen gives a height of 10
    // and a width of about 17.8.
    const float height = 2 * cam.viewSize();
    const float width = height / float(cam.pixelHeight()) * float(cam.pixelWidth());
    transform().setLocalScale({width / size.x, height / size.y, 1});
    const Vec3 c = cam.object().transform().position();
    transform().setPosition({c.x, c.y, 1});
}

}  // namespace tb
