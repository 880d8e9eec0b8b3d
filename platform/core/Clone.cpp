/*
 * Copies an object tree in two passes: cloneShape builds the objects and their bare components
 * depth first, then cloneHierarchy fills in the component fields.
 */
#include "../content/Registry.h"
#include "SceneObject.h"

namespace tb {

namespace {
std::shared_ptr<SceneObject> cloneShape(const SceneObject& src, RefMap& map,
                                        std::vector<std::pair<const Component*, Component*>>& comps) {
    auto o = std::make_shared<SceneObject>(src.name);
    o->tag = src.tag;
    o->layer = src.layer;
    o->setActive(src.activeSelf());
    Transform& t = o->transform();
    t.setLocalPosition(src.transform().localPosition());
    t.setLocalRotation(src.transform().localRotation());
    t.setLocalScale(src.transform().localScale());
    map[&src] = o.get();
    for (auto& c : src.components()) {
        if (c->removed()) continue;
        auto copy = c->type().instantiate();
        // Set before attach: without an owner the flag is simply stored and no hook runs.
        copy->setEnabled(c->enabled());
        comps.emplace_back(c.get(), copy.get());
        o->attach(copy);
    }
    for (SceneObject* child : src.transform().children()) {
        if (child->destroyed()) continue;
        auto cc = cloneShape(*child, map, comps);
        SceneObject::adoptDetached(*o, cc);
    }
    return o;
}
}  // namespace

std::shared_ptr<SceneObject> cloneHierarchy(const SceneObject& original) {
    RefMap map;
    std::vector<std::pair<const Component*, Component*>> comps;
    auto root = cloneShape(original, map, comps);
    // Fields wait until the whole tree is mapped, so a field that points at an object later in the
    // tree can already find its copy.
    for (auto& [src, dst] : comps)
        for (auto& f : src->type().fields) f.copy(*src, *dst, map);
    return root;
}

}  // namespace tb
