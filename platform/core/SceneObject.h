#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "Ref.h"
#include "Transform.h"
#include "Watched.h"

namespace tb {

class Engine;
class SceneObject;

// A detached deep copy: every child, component and registered field; references inside the
// copied hierarchy point at the copies.
std::shared_ptr<SceneObject> cloneHierarchy(const SceneObject& original);

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    explicit SceneObject(std::string name = "GameObject");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    static const char* kindName() { return "scene object"; }

    std::string name;
    std::string tag = "Untagged";
    Watched<int> layer = 0;  // the physics refilters its shapes when it changes

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // "A/B/C" from the scene root.
    std::string path() const;
    bool destroyed() const { return destroyed_; }
    bool inScene() const { return engine_ != nullptr; }

    template <class T>
    Ref<T> getComponent() const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto p = std::dynamic_pointer_cast<T>(c)) return Ref<T>(p);
        return {};
    }
    template <class T>
    void getComponents(std::vector<Ref<T>>& out) const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto p = std::dynamic_pointer_cast<T>(c)) out.emplace_back(p);
    }
    // Room for n components, so that attaching up to that many later makes nothing new.
    void reserveComponents(size_t n) { components_.reserve(n); }
    // Attached switched off (it is created, not enabled): switching it on later in play makes
    // nothing new on the heap.
    template <class T>
    Ref<T> addComponentOff();
    // The T attached switched off, now switched on; a new T when none is off.
    template <class T>
    Ref<T> switchOn();
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> getComponentInParent() const;

    // Adds a component by its registered type (runs its creation hooks if active).
    template <class T>
    Ref<T> addComponent();
    Ref<Component> addComponent(const std::string& typeName);
    void removeComponent(Component& c);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }

private:
    friend class Engine;
    friend class Transform;
    friend class ContentLoader;
    friend class Component;
    friend std::shared_ptr<SceneObject> cloneHierarchy(const SceneObject&);
public:
    // Adds an already made component (loader, copies); runs its hooks if the object is live.
    void attach(std::shared_ptr<Component> c);
    // Makes a detached object the child of a detached parent and keeps it alive.
    static void adoptDetached(SceneObject& parent, std::shared_ptr<SceneObject> child);

private:

    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    Engine* engine_ = nullptr;
    uint64_t serial_ = 0;  // the order the scene took objects in, which the hooks follow
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool surviveLoads_ = false;
    // Children of a hierarchy that is not in a scene (templates, fresh copies) are kept alive here.
    std::vector<std::shared_ptr<SceneObject>> detachedChildren_;
};

template <class T>
Ref<T> SceneObject::getComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (auto r = getComponent<T>()) return r;
    for (SceneObject* c : transform_.children())
        if (auto r = c->getComponentInChildren<T>(includeInactive)) return r;
    return {};
}

template <class T>
Ref<T> SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->transform_.parentObject())
        if (auto r = o->getComponent<T>()) return r;
    return {};
}

}  // namespace tb

#include "../content/Registry.h"

template <class T>
tb::Ref<T> tb::SceneObject::addComponent() {
    auto c = Registry::instance().create<T>();
    attach(c);
    return Ref<T>(c);
}

template <class T>
tb::Ref<T> tb::SceneObject::addComponentOff() {
    auto c = Registry::instance().create<T>();
    c->setEnabled(false);
    attach(c);
    return Ref<T>(c);
}

template <class T>
tb::Ref<T> tb::SceneObject::switchOn() {
    for (auto& c : components_)
        if (!c->removed_ && !c->enabled())
            if (auto p = std::dynamic_pointer_cast<T>(c)) {
                p->setEnabled(true);
                return Ref<T>(p);
            }
    return addComponent<T>();
}
