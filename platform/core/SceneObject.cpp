/*
 * Keeps an object's active flag and component list, and reports changes to the engine once the
 * object belongs to one. Without an engine the same calls change only the object itself.
 */
#include "SceneObject.h"

#include "Engine.h"

namespace tb {

SceneObject::SceneObject(std::string n) : name(std::move(n)), transform_(*this) {}
SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (engine_) engine_->activeChanged(*this);
}

std::string SceneObject::path() const {
    std::string p = name;
    for (const SceneObject* o = transform_.parentObject(); o; o = o->transform_.parentObject()) p = o->name + "/" + p;
    return p;
}

void SceneObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    if (!c->type_) c->type_ = Registry::instance().find(typeid(*c));
    components_.push_back(c);
    // Comes last, so the engine sees a component that already has its owner, type and place in the
    // list.
    if (engine_) engine_->componentAdded(*c);
}

Ref<Component> SceneObject::addComponent(const std::string& typeName) {
    const ComponentType* t = Registry::instance().find(typeName);
    if (!t) throw MissingRef("unknown component type " + typeName);
    auto c = t->instantiate();
    attach(c);
    return Ref<Component>(c);
}

void SceneObject::removeComponent(Component& c) {
    // Removing twice, or through the wrong object, does nothing.
    if (c.removed_ || c.owner_ != this) return;
    if (engine_)
        engine_->componentRemoved(c);
    else
        c.removed_ = true;
}

}  // namespace tb

namespace tb {
void SceneObject::adoptDetached(SceneObject& parent, std::shared_ptr<SceneObject> child) {
    child->transform().setParent(&parent, false);
    // The parent's transform lists children by raw pointer; this shared pointer is what owns the
    // child.
    parent.detachedChildren_.push_back(std::move(child));
}
}  // namespace tb
