#include "Collider2D.h"

#include <box2d/box2d.h>

#include <limits>

#include "../core/Engine.h"
#include "../core/SceneObject.h"
#include "../services/Log.h"
#include "ContactEvents.h"
#include "PhysicsMath.h"
#include "PhysicsWorld.h"
#include "Rigidbody2D.h"

namespace tb {

using physics::toB2;

Collider2D::~Collider2D() {
    if (world_) world_->remove(*this);
}

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const { return object().getComponentInParent<Rigidbody2D>(); }

void Collider2D::onEnable() {
    if (!world_) {
        PhysicsWorld* w = PhysicsWorld::tryCurrent();
        if (!w) return;
        w->add(*this);
    }
    ++world_->playChanges_;
    sync();
}

void Collider2D::onDisable() {
    if (!world_) return;
    ++world_->playChanges_;
    leaveWorld();
}

void Collider2D::onDestroy() {
    if (world_) world_->remove(*this);
}

bool Collider2D::inWorld() const { return fixture_ && body_->IsEnabled() && isActiveAndEnabled(); }

Vec2 Collider2D::place(const Placement& p, Vec2 local) const {
    return p.position + rotate({local.x * p.scale.x, local.y * p.scale.y}, p.angle);
}

Bounds Collider2D::boundsOf(const Vec2* localPoints, size_t count) const {
    if (count == 0) return {physics::worldXY(transform()), {}};
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vec2 lo{inf, inf}, hi{-inf, -inf};
    for (size_t i = 0; i < count; ++i) {
        Vec2 w = transform().transformPoint(Vec3(localPoints[i] + offset)).xy();
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Collider2D::contentError(const std::string& what) const {
    if (world_) world_->engine().log().error(std::string(typeName()) + " on \"" + object().path() + "\": " + what);
}

// ---------------------------------------------------------------- keeping Box2D in step

// A collider on its body's own object sits still on the body however the body moves: only a new
// scale reshapes it. Any other follows its transform's whole placement.
uint64_t Collider2D::placementStamp() const {
    const Transform& t = object().transform();
    return onItsBodysObject() ? t.scaleStamp() : t.placementStamp();
}

bool Collider2D::onItsBodysObject() const { return host_ && &host_->object() == &object(); }

void Collider2D::sync() {
    if (!world_) return;
    if (!isActiveAndEnabled()) {
        leaveWorld();
        return;
    }
    bool moved = !settled_ || world_->bodiesVersion_ != settledBodies_ || placementStamp() > settledStamp_;
    // Unmoved with not one setting changed anywhere, the fixture is what the sync would make it.
    if (!moved && settledSettings_ == WatchedClock::now()) return;
    Placement p = placed_;
    if (moved) {
        // A body on the collider's own object is the nearest there can be; only others need a search.
        Rigidbody2D* host = onItsBodysObject() ? host_ : world_->hostFor(object());
        b2Body* target = host ? host->body_ : ownStaticBody();
        if (target != body_) {
            if (fixture_) {
                ContactEvents::Retouch same(world_->events());  // moving to another body is no new touch
                dropFixture();
            }
            body_ = target;
            host_ = host;
        }
        if (host) destroyOwnBody();
        p = placement(host);
        settled_ = true;
        settledStamp_ = Transform::clock();
        settledBodies_ = world_->bodiesVersion_;
    }
    bool geometry = takeGeometryChange();
    if (fixture_ && isTrigger != placedTrigger_) dropFixture();  // triggers and solids touch differently
    if (!fixture_)
        createFixture(p);
    else if (geometry || (moved && !(p == placed_)) || !(offset == placedOffset_))
        reshape(p);
    if (fixture_) updateMaterial();
    settledSettings_ = WatchedClock::now();
}

void Collider2D::leaveWorld() {
    settled_ = false;
    if (ownBody_) {
        if (ownBody_->IsEnabled()) ownBody_->SetEnabled(false);
        return;
    }
    // A fixture may wait on its body while that body is out of the world too (a whole
    // deactivated hierarchy); on a body that stays in, it has to go.
    if (fixture_ && host_ && host_->isActiveAndEnabled()) dropFixture();
}

Collider2D::Placement Collider2D::placement(const Rigidbody2D* host) const {
    Placement p;
    Vec3 s = transform().lossyScale();
    p.scale = {s.x, s.y};
    if (host && &host->object() != &object()) {
        const Transform& h = host->transform();
        float hr = h.rotation();
        p.position = rotate(physics::worldXY(transform()) - physics::worldXY(h), -hr);
        p.angle = transform().rotation() - hr;
    }
    return p;
}

b2Body* Collider2D::ownStaticBody() {
    Vec2 p = physics::worldXY(transform());
    float r = transform().rotation();
    if (!ownBody_) {
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = toB2(p);
        d.angle = r * kDeg2Rad;
        ownBody_ = world_->box2d().CreateBody(&d);
    } else if (p != ownPos_ || r != ownRot_) {
        ownBody_->SetTransform(toB2(p), r * kDeg2Rad);
    }
    ownPos_ = p;
    ownRot_ = r;
    if (!ownBody_->IsEnabled()) ownBody_->SetEnabled(true);
    return ownBody_;
}

void Collider2D::createFixture(const Placement& p) {
    placed_ = p;
    placedOffset_ = offset;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape& shape = isCircle() ? static_cast<b2Shape&>(circle) : polygon;
    if (!shapeInto(shape, p)) return;
    b2FixtureDef d;
    d.shape = &shape;
    d.density = 1;  // the body's mass setting scales it
    d.friction = friction;
    d.restitution = bounciness;
    d.isSensor = isTrigger;
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body_->CreateFixture(&d);
    placedFriction_ = friction;
    placedBounciness_ = bounciness;
    placedTrigger_ = isTrigger;
    placedLayer_ = object().layer;
    settleBody();
}

void Collider2D::reshape(const Placement& p) {
    placed_ = p;
    placedOffset_ = offset;
    // Reshaped in place, the touches it has stay touches: a melting ball inside a trigger stays in.
    if (!shapeInto(*fixture_->GetShape(), p)) {
        dropFixture();
        return;
    }
    // Box2D refreshes a fixture's bounding box only when its body moves.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    settleBody();
}

void Collider2D::settleBody() {
    if (host_) host_->refreshMass();
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Collider2D::updateMaterial() {
    if (friction != placedFriction_ || bounciness != placedBounciness_) {
        placedFriction_ = friction;
        placedBounciness_ = bounciness;
        fixture_->SetFriction(friction);
        fixture_->SetRestitution(bounciness);
        // Touches already made mixed the old values.
        for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == fixture_ || e->contact->GetFixtureB() == fixture_) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
    }
    if (object().layer != placedLayer_) {
        placedLayer_ = object().layer;
        fixture_->Refilter();
    }
}

void Collider2D::dropFixture() {
    if (!fixture_) return;
    body_->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (host_) host_->refreshMass();
}

void Collider2D::destroyOwnBody() {
    if (!ownBody_) return;
    if (body_ == ownBody_) {
        body_ = nullptr;
        fixture_ = nullptr;
    }
    world_->box2d().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

void Collider2D::loseBody() {
    settled_ = false;
    if (fixture_) body_->DestroyFixture(fixture_);
    fixture_ = nullptr;
    body_ = nullptr;
    host_ = nullptr;
}

void Collider2D::forget() {
    settled_ = false;
    host_ = nullptr;
    body_ = nullptr;
    ownBody_ = nullptr;
    fixture_ = nullptr;
}

}  // namespace tb
