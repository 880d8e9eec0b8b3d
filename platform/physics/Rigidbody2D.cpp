/*
 * Couples a transform and the designer's settings to a Box2D body, in both directions. Before a
 * step, sync pushes changed settings and a moved transform into the body; after it, writeBack
 * copies what Box2D moved into the transform. remember records both sides after an exchange, so
 * neither direction mistakes the other's work for a new change. Without a body, velocities wait in
 * the held fields, from which createBody starts the next one.
 */
#include "Rigidbody2D.h"

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include "../core/SceneObject.h"
#include "ContactEvents.h"
#include "PhysicsMath.h"
#include "PhysicsWorld.h"

namespace tb {

using physics::fromB2;
using physics::toB2;

namespace {
// Box2D cannot simulate a massless dynamic body.
constexpr float kMinMass = 1e-3f;
}  // namespace

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
    t.field("kinematic", &Rigidbody2D::kinematic)
        .field("gravityScale", &Rigidbody2D::gravityScale, Range{-1000, 1000})
        .field("mass", &Rigidbody2D::mass, Range{0, 1e6})
        .field("linearDamping", &Rigidbody2D::linearDamping, Range{0, 1000})
        .field("angularDamping", &Rigidbody2D::angularDamping, Range{0, 1000})
        .field("fixedRotation", &Rigidbody2D::fixedRotation);
}

Rigidbody2D::~Rigidbody2D() {
    // remove clears world_ through forget, so after onDestroy this does nothing.
    if (world_) world_->remove(*this);
}

void Rigidbody2D::onEnable() {
    if (!world_) {
        PhysicsWorld* w = PhysicsWorld::tryCurrent();
        // With no world running the component stays without a body, and a later enable tries
        // again.
        if (!w) return;
        w->add(*this);
    }
    // Without this the next syncAll could find its clocks unchanged and skip every body.
    ++world_->playChanges_;
    if (!body_) return;
    // Reactivated objects usually come back somewhere else (pools); enter the world there.
    pushTransform();
    body_->SetEnabled(true);
}

void Rigidbody2D::onDisable() {
    if (world_) ++world_->playChanges_;
    // The body is kept, just disabled, so enabling it again needs no new one.
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::onDestroy() {
    if (world_) world_->remove(*this);
}

void Rigidbody2D::dumpExtra(nlohmann::json& j) const {
    Vec2 v = velocity();
    j["velocity"] = {v.x, v.y};
    j["kinematic"] = kinematic;
}

// ---------------------------------------------------------------- run-time control

Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : heldVelocity_; }

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!body_) { heldVelocity_ = v; return; }
    applySettings();  // a kinematic flag written just before must not undo this velocity later
    body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : heldAngular_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    // Held in degrees; createBody converts to the radians Box2D works in.
    if (!body_) { heldAngular_ = degreesPerSecond; return; }
    applySettings();
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::setKinematic(bool on) {
    kinematic = on;
    if (body_) applySettings();
}

void Rigidbody2D::addForce(Vec2 force) {
    if (!body_) return;
    // Box2D ignores forces on a body that is not dynamic, so a pending switch from kinematic has
    // to go in first.
    applySettings();
    body_->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addTorque(float torque) {
    if (!body_) return;
    applySettings();
    body_->ApplyTorque(torque, true);
}

// ---------------------------------------------------------------- Box2D side

void Rigidbody2D::createBody(b2World& world) {
    b2BodyDef d;
    d.type = kinematic ? b2_kinematicBody : b2_dynamicBody;
    d.position = toB2(physics::worldXY(transform()));
    d.angle = transform().rotation() * kDeg2Rad;
    d.linearVelocity = toB2(heldVelocity_);
    d.angularVelocity = heldAngular_ * kDeg2Rad;
    d.linearDamping = linearDamping;
    d.angularDamping = angularDamping;
    d.fixedRotation = fixedRotation;
    d.gravityScale = gravityScale;
    d.enabled = false;  // onEnable lets it in
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.CreateBody(&d);
    // Makes writeBackAll look at this body after its first step, even if it is asleep by then.
    awakeAtWriteBack_ = true;
    appliedKinematic_ = kinematic;
    // The body was just placed from the transform, so the next sync has nothing to push.
    remember();
    refreshMass();
    appliedSettings_ = WatchedClock::now();
}

void Rigidbody2D::detachBody() {
    if (body_) {
        // Read while body_ is still set, as both getters go by it. The Box2D body is not destroyed
        // here; it goes with its old world.
        heldVelocity_ = velocity();
        heldAngular_ = angularVelocity();
    }
    body_ = nullptr;
}

void Rigidbody2D::forget() {
    body_ = nullptr;
    world_ = nullptr;
}

void Rigidbody2D::sync() {
    if (!body_) return;
    if (appliedSettings_ != WatchedClock::now()) applySettings();
    // A transform nobody touched since the last agreement is where the body already is.
    if (body_->IsEnabled() && transform().placementStamp() > syncedStamp_) pushTransform();
}

void Rigidbody2D::applySettings() {
    // Goes first because it also refreshes the mass, which the last check then need not repeat.
    if (kinematic != appliedKinematic_) applyType();
    if (gravityScale != body_->GetGravityScale()) {
        body_->SetGravityScale(gravityScale);
        body_->SetAwake(true);  // a resting body must feel its new gravity
    }
    if (linearDamping != body_->GetLinearDamping()) body_->SetLinearDamping(linearDamping);
    if (angularDamping != body_->GetAngularDamping()) body_->SetAngularDamping(angularDamping);
    if (fixedRotation != body_->IsFixedRotation()) {
        body_->SetFixedRotation(fixedRotation);
        // SetFixedRotation makes Box2D work the mass out again from the fixtures, which would lose
        // the designer's value.
        refreshMass();
    }
    if (mass != appliedMass_) refreshMass();
    appliedSettings_ = WatchedClock::now();
}

void Rigidbody2D::applyType() {
    {
        // Box2D drops the body's contacts on a type change; they are the same touches still.
        ContactEvents::Retouch same(world_->events());
        body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    }
    appliedKinematic_ = kinematic;
    // Velocity does not carry over: a falling body made kinematic would otherwise drift on at its
    // last speed.
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
    refreshMass();
}

void Rigidbody2D::pushTransform() {
    Vec2 p = physics::worldXY(transform());
    float r = transform().rotation();
    if (p == syncedPos_ && r == syncedRot_) {
        // Touched but not moved: the new stamp spares later syncs the comparison, and leaving out
        // SetTransform lets a resting body sleep on.
        syncedStamp_ = Transform::clock();
        return;
    }
    body_->SetTransform(toB2(p), r * kDeg2Rad);
    if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
    remember();
}

void Rigidbody2D::writeBack() {
    if (!body_ || !body_->IsEnabled()) return;
    awakeAtWriteBack_ = body_->IsAwake();
    b2Vec2 p = body_->GetPosition();
    float a = body_->GetAngle();
    // Compared with Box2D's own last numbers, as a trip through degrees and back could differ by
    // rounding.
    if (p == syncedB2Pos_ && a == syncedB2Angle_) return;
    // Only what moved is written, so a body that only slides keeps its rotation exactly.
    Transform& t = transform();
    if (p != syncedB2Pos_) t.setPosition({p.x, p.y, physics::worldPosition(t).z});
    if (a != syncedB2Angle_) t.setRotation(a * kRad2Deg);
    // Without this the next sync would take these writes for a move from outside and push them
    // back.
    remember();
}

void Rigidbody2D::remember() {
    // Read from the transform, not copied from the body: under a parent the value read can differ
    // slightly from the one written.
    syncedPos_ = physics::worldXY(transform());
    syncedRot_ = transform().rotation();
    syncedStamp_ = Transform::clock();
    syncedB2Pos_ = body_->GetPosition();
    syncedB2Angle_ = body_->GetAngle();
}

// The designer gives the mass; the colliders give its spread, so the inertia is theirs scaled.
void Rigidbody2D::refreshMass() {
    // Noted even when the body is not dynamic, or applySettings would come back here at each call;
    // applyType refreshes the mass when the body turns dynamic.
    appliedMass_ = mass;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float m = mass > kMinMass ? mass.get() : kMinMass;
    // Colliders giving mass 2 and inertia 0.5, with a set mass of 6, scale by 3 to inertia 1.5. A
    // set mass of 0 has become 0.001 by now.
    md.I = md.mass > 0 ? md.I * (m / md.mass) : 0;
    md.mass = m;
    body_->SetMassData(&md);
}

}  // namespace tb
