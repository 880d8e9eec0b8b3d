/*
 * Turns Box2D's begin and end callbacks into queued events and, once the step is over, calls the
 * trigger and collision hooks on both colliders' sides. The callbacks store plain data and weak
 * pointers; deliver locks those pointers before it calls handlers, so a collider destroyed in
 * between is noticed. Touches broken inside a Retouch scope wait in held_, where BeginContact
 * looks first, so a re-made touch leaves no event. Clearing bumps a counter by which a delivery in
 * progress sees that its scene has gone.
 */
#include "ContactEvents.h"

#include <box2d/box2d.h>

#include <optional>

#include "../core/Behaviour.h"
#include "../core/Engine.h"
#include "Collider2D.h"
#include "Collision2D.h"
#include "PhysicsMath.h"
#include "Rigidbody2D.h"

namespace tb {

using physics::fromB2;

namespace {

// Needs the fixture's user data to hold the address of a Collider2D, as the cast takes it at its
// word.
Collider2D& colliderOf(b2Fixture* f) { return *reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

std::shared_ptr<Collider2D> lockCollider(const std::weak_ptr<Component>& w) {
    return std::static_pointer_cast<Collider2D>(w.lock());
}

// Runs f on every live behaviour of o that has the hook; stops when a handler takes o out of play.
template <class F>
void deliverTo(Engine& engine, SceneObject& o, const char* name, Behaviour::Hook hook, F&& f) {
    const auto& cs = o.components();
    size_t n = cs.size();  // behaviours added by a handler wait for the next event
    // The list may also shrink under a handler, hence the second bound.
    for (size_t i = 0; i < n && i < cs.size(); ++i) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        if (!cs[i]->isBehaviour()) continue;
        // This copy keeps the component alive while its own handler runs, even if the handler
        // removes it from the object.
        std::shared_ptr<Component> c = cs[i];
        auto* b = static_cast<Behaviour*>(c.get());
        if (!b->leavesOut(hook) && b->isActiveAndEnabled()) engine.guard(*b, name, [&] { f(*b); });
    }
}

// The collider's object hears it, and so does its body's object when that is another one.
// Both are held for the while: a handler may even load another scene at once.
template <class F>
void deliverToSide(Engine& engine, Collider2D& c, const char* name, Behaviour::Hook hook, F&& f) {
    std::shared_ptr<SceneObject> own = c.object().shared_from_this(), other;
    // The usual collider, on its body's own object, has no other side; only the rest need a search.
    if (!c.onItsBodysObject())
        if (auto rb = c.attachedRigidbody().lock(); rb && &rb->object() != own.get())
            other = rb->object().shared_from_this();
    // Both calls share f, so what it builds at the first handler serves the second object too.
    deliverTo(engine, *own, name, hook, f);
    if (other) deliverTo(engine, *other, name, hook, f);
}

Collision2D seenFrom(Collider2D& other, Vec2 relativeVelocity, Vec2 normal, int pointCount, const Vec2* points) {
    Collision2D c;
    c.collider = Ref<Collider2D>(std::static_pointer_cast<Collider2D>(other.shared_from_this()));
    c.object = other.object().ref();
    c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = relativeVelocity;
    c.contactCount = pointCount;
    // A Box2D manifold has at most two points, which is the size of contacts; they share one
    // normal.
    for (int i = 0; i < pointCount; ++i) c.contacts[i] = {points[i], normal};
    return c;
}

}  // namespace

ContactEvents::ContactEvents() {
    queue_.reserve(512);
    held_.reserve(64);
}

void ContactEvents::BeginContact(b2Contact* contact) {
    Collider2D& a = colliderOf(contact->GetFixtureA());
    Collider2D& b = colliderOf(contact->GetFixtureB());
    // Finding the pair also uses up its held entry, so a later touch of the same two counts as
    // new.
    if (retouched(&a, &b)) return;
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
        push(Kind::TriggerEnter, a, b);
        return;
    }
    push(Kind::CollisionEnter, a, b);
    Event& ev = queue_.back();
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    // The solver has not answered this contact yet, so these are still the velocities before
    // impact. With a moving at (3, 0) and b at rest this gives (-3, 0). Spin is left out.
    ev.relativeVelocity = fromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    ev.normal = fromB2(wm.normal);
    ev.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < ev.pointCount; ++i) ev.points[i] = fromB2(wm.points[i]);
}

void ContactEvents::EndContact(b2Contact* contact) {
    Collider2D& a = colliderOf(contact->GetFixtureA());
    Collider2D& b = colliderOf(contact->GetFixtureB());
    bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (retouching_ > 0) {
        // Solid pairs are held as well, though their parting raises no event: without the entry,
        // the re-made contact would be reported as a new collision.
        held_.push_back({&a, &b, a.weak_from_this(), b.weak_from_this(), sensor});
        return;
    }
    if (sensor) push(Kind::TriggerExit, a, b);
}

void ContactEvents::push(Kind kind, Collider2D& a, Collider2D& b) {
    Event ev;
    ev.kind = kind;
    ev.pa = &a;
    ev.pb = &b;
    ev.a = a.weak_from_this();
    ev.b = b.weak_from_this();
    queue_.push_back(std::move(ev));
}

bool ContactEvents::retouched(const Collider2D* a, const Collider2D* b) {
    for (size_t i = 0; i < held_.size(); ++i) {
        const Held& h = held_[i];
        // Box2D may name the two fixtures in the other order when it makes the contact again.
        if ((h.a == a && h.b == b) || (h.a == b && h.b == a)) {
            held_[i] = std::move(held_.back());
            held_.pop_back();
            return true;
        }
    }
    return false;
}

// Runs once per delivery and compacts held_ in place. A pair broken before a step counts 1 at the
// delivery after it and stays; at the next delivery it counts 2 and goes, with a trigger exit if
// it was a sensor pair. A touch made again in either step has already been taken out by retouched.
void ContactEvents::releaseHeld() {
    size_t kept = 0;
    for (size_t i = 0; i < held_.size(); ++i) {
        Held& h = held_[i];
        if (++h.stepsSeen < 2) {
            if (kept != i) held_[kept] = std::move(h);
            ++kept;
            continue;
        }
        if (!h.sensor) continue;
        Event ev;
        ev.kind = Kind::TriggerExit;
        ev.pa = h.a;
        ev.pb = h.b;
        ev.a = std::move(h.wa);
        ev.b = std::move(h.wb);
        queue_.push_back(std::move(ev));
    }
    held_.erase(held_.begin() + long(kept), held_.end());
}

void ContactEvents::clear() {
    queue_.clear();
    held_.clear();
    ++cleared_;
}

void ContactEvents::deliver(Engine& engine) {
    releaseHeld();  // pairs held back that did not touch again in time have parted
    // Handlers may add events (an object they deactivate leaves its triggers); they come in turn.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // A copy, because a handler can grow the queue or clear it, and either could leave a
        // reference dangling.
        Event ev = queue_[i];
        // deliverOne returns false before any handler has run, so index i still names this enter.
        if (!deliverOne(engine, ev) && ev.kind == Kind::TriggerEnter) cancelExitAfter(i);
    }
    queue_.clear();
}

// The exit of a pair whose enter nobody heard would only puzzle its handlers.
void ContactEvents::cancelExitAfter(size_t i) {
    const Event& enter = queue_[i];
    for (size_t j = i + 1; j < queue_.size(); ++j) {
        Event& ev = queue_[j];
        bool samePair = (ev.pa == enter.pa && ev.pb == enter.pb) || (ev.pa == enter.pb && ev.pb == enter.pa);
        if (ev.kind == Kind::TriggerExit && samePair) {
            // Marked, not erased, so that the indexes deliver walks by stay right. Stopping at the
            // first match gives each enter its own exit: in enter, exit, enter, exit, a skipped
            // first enter cancels the second event and leaves the fourth.
            ev.kind = Kind::Cancelled;
            return;
        }
    }
}

bool ContactEvents::deliverOne(Engine& engine, const Event& ev) {
    auto a = lockCollider(ev.a), b = lockCollider(ev.b);
    // A dead collider needs no cancelling: the pair's exit will fail to lock it too.
    if (!a || !b) return true;
    unsigned scene = cleared_;
    auto sameScene = [&] { return cleared_ == scene; };  // else b's object may be gone already
    switch (ev.kind) {
    case Kind::TriggerEnter:
        if (!a->inWorld() || !b->inWorld()) return false;
        deliverToSide(engine, *a, "onTriggerEnter", Behaviour::kTriggerEnterHook,
                      [&](Behaviour& h) { h.onTriggerEnter(*b); });
        if (sameScene())
            deliverToSide(engine, *b, "onTriggerEnter", Behaviour::kTriggerEnterHook,
                          [&](Behaviour& h) { h.onTriggerEnter(*a); });
        return true;
    // There is no inWorld check here, since leaving the world is itself a cause of exits.
    case Kind::TriggerExit:
        deliverToSide(engine, *a, "onTriggerExit", Behaviour::kTriggerExitHook,
                      [&](Behaviour& h) { h.onTriggerExit(*b); });
        if (sameScene())
            deliverToSide(engine, *b, "onTriggerExit", Behaviour::kTriggerExitHook,
                          [&](Behaviour& h) { h.onTriggerExit(*a); });
        return true;
    case Kind::CollisionEnter: {
        if (!a->inWorld() || !b->inWorld()) return false;
        // Made at the first handler that takes it.
        std::optional<Collision2D> forA, forB;
        deliverToSide(engine, *a, "onCollisionEnter", Behaviour::kCollisionEnterHook, [&](Behaviour& h) {
            // The stored values run from a to b, so a's view flips both signs: with b to the right
            // the normal is (1, 0), and a receives (-1, 0), pointing from b to a.
            if (!forA) forA = seenFrom(*b, ev.relativeVelocity, -ev.normal, ev.pointCount, ev.points);
            h.onCollisionEnter(*forA);
        });
        if (!sameScene()) return true;
        deliverToSide(engine, *b, "onCollisionEnter", Behaviour::kCollisionEnterHook, [&](Behaviour& h) {
            if (!forB) forB = seenFrom(*a, -ev.relativeVelocity, ev.normal, ev.pointCount, ev.points);
            h.onCollisionEnter(*forB);
        });
        return true;
    }
    case Kind::Cancelled:
        return true;
    }
    return true;
}

}  // namespace tb
