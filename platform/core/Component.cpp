/*
 * Answers type and state questions for a component, and routes enabling through the engine once
 * its object belongs to one.
 */
#include "Component.h"

#include "../content/Registry.h"
#include "Engine.h"
#include "SceneObject.h"

namespace tb {

Transform& Component::transform() const { return owner_->transform(); }
const ComponentType& Component::type() const {
    if (!type_) throw MissingRef(std::string("unregistered component type ") + typeid(*this).name());
    return *type_;
}

// Unlike type(), this does not throw, so an error report can still name an unregistered component.
const char* Component::typeName() const { return type_ ? type_->name.c_str() : "Component"; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    if (owner_ && owner_->engine_)
        owner_->engine_->setEnabled(*this, on);
    else
        enabled_ = on;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace tb
