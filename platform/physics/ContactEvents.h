#pragma once
#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <vector>

#include "../core/Math.h"

namespace tb {

class Collider2D;
class Component;
class Engine;

// Box2D reports touches while the world is in the middle of changing, where game code must not
// run. This gathers them and hands them to the behaviours of both sides after the step, where a
// handler may create, move, deactivate or destroy objects: an event whose collider has gone
// since is skipped, and an enter whose collider has left the world is skipped together with
// the exit that its leaving caused.
class ContactEvents : public b2ContactListener {
public:
    ContactEvents();

    // Touches that Box2D breaks inside this scope (a body changing type, a collider moving to
    // another body) are held back; if the same pair touches again within the next two steps
    // (Box2D finds a re-made contact at the end of one step and reports it in the next) nothing
    // is reported, otherwise the trigger exit is.
    class Retouch {
    public:
        explicit Retouch(ContactEvents& e) : e_(e) { ++e_.retouching_; }
        ~Retouch() { --e_.retouching_; }
        Retouch(const Retouch&) = delete;

    private:
        ContactEvents& e_;
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // After a step: every gathered event, including those that its handlers cause.
    void deliver(Engine& engine);
    void clear();

private:
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, Cancelled };
    struct Event {
        Kind kind;
        const Collider2D* pa;  // for telling pairs apart, never dereferenced
        const Collider2D* pb;
        std::weak_ptr<Component> a, b;
        Vec2 relativeVelocity;  // b's body minus a's
        Vec2 normal;            // from a towards b
        int pointCount = 0;
        Vec2 points[2];
    };
    struct Held {
        const Collider2D* a;
        const Collider2D* b;
        std::weak_ptr<Component> wa, wb;
        bool sensor;
        int stepsSeen = 0;
    };

    void push(Kind kind, Collider2D& a, Collider2D& b);
    bool retouched(const Collider2D* a, const Collider2D* b);
    void releaseHeld();
    // False for an enter skipped because a collider left the world since the step.
    bool deliverOne(Engine& engine, const Event& ev);
    void cancelExitAfter(size_t i);

    std::vector<Event> queue_;
    std::vector<Held> held_;
    int retouching_ = 0;
    unsigned cleared_ = 0;  // counts clear(): a handler that loads a scene at once ends the delivery
};

}  // namespace tb
