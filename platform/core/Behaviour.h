#pragma once
#include <string>
#include <string_view>

#include "Component.h"
#include "Math.h"
#include "Routine.h"
#include "SceneObject.h"

namespace tb {

class Collider2D;
struct Collision2D;
class Engine;

// Base of all game logic. Hooks run only while the object is active in the hierarchy and
// the behaviour is enabled; whatever a hook throws is logged and the game goes on.
class Behaviour : public Component {
public:
    virtual void onFrame() {}
    virtual void onStep() {}
    virtual void onAfterFrame() {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}
    virtual void onCollisionEnter(const Collision2D&) {}

    // Timed calls of a registered method of this behaviour, on scaled time.
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float period);
    void cancelInvoke(const std::string& method);
    void cancelInvoke();
    bool isInvoking(const std::string& method) const;
    // Runs the routine now up to its first wait; it ends when the object is deactivated.
    void startRoutine(Routine r);
    void stopRoutines();

protected:
    Engine& engine() const;
    Ref<SceneObject> find(std::string_view name) const;
    Ref<SceneObject> findWithTag(std::string_view tag) const;
    void destroy(SceneObject& o) const;
};

}  // namespace tb
