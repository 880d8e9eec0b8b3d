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
    // The hooks a behaviour may leave out. The engine visits a behaviour per hook until it finds
    // the hook left out (the base version marks it), so a scene of resting objects costs nothing.
    enum Hook : unsigned { kFrameHook = 1, kStepHook = 2, kAfterFrameHook = 4, kTriggerEnterHook = 8,
                           kTriggerExitHook = 16, kCollisionEnterHook = 32 };
    virtual void onFrame() { unused_ |= kFrameHook; }
    virtual void onStep() { unused_ |= kStepHook; }
    virtual void onAfterFrame() { unused_ |= kAfterFrameHook; }
    virtual void onTriggerEnter(Collider2D&) { unused_ |= kTriggerEnterHook; }
    virtual void onTriggerExit(Collider2D&) { unused_ |= kTriggerExitHook; }
    virtual void onCollisionEnter(const Collision2D&) { unused_ |= kCollisionEnterHook; }
    bool leavesOut(Hook h) const { return (unused_ & h) != 0; }

    // Timed calls of a registered method of this behaviour, on scaled time.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float period);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    // Runs the routine now up to its first wait; it ends when the object is deactivated.
    void startRoutine(Routine r);
    void stopRoutines();

protected:
    Engine& engine() const;
    Ref<SceneObject> find(std::string_view name) const;
    Ref<SceneObject> findWithTag(std::string_view tag) const;
    void destroy(SceneObject& o) const;

private:
    unsigned unused_ = 0;
};

}  // namespace tb
