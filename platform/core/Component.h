#pragma once
#include <nlohmann/json_fwd.hpp>

#include "Ref.h"

namespace tb {

class SceneObject;
class Transform;
struct ComponentType;

// Anything attached to a scene object. Engine parts (bodies, renderers, sources) use the
// lifecycle hooks; game logic derives from Behaviour, which adds the per-frame hooks.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    static const char* kindName() { return "component"; }

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    // The registered type; throws for a component whose class was never registered.
    const ComponentType& type() const;
    const char* typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool removed() const { return removed_; }
    bool isBehaviour() const { return isBehaviour_; }

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Extra run-time state for the dump (a body's velocity, a label's text).
    virtual void dumpExtra(nlohmann::json&) const {}

private:
    friend class Engine;
    friend class SceneObject;
    friend struct ComponentType;
    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // between onEnable and onDisable
    bool removed_ = false;
    bool isBehaviour_ = false;
};

}  // namespace tb
