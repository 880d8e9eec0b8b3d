/*
 * Builds the small worlds the physics tests run in and records the contact calls made there. A
 * test makes a PhysicsScene, adds objects with object, ball or box, lets steps tick the engine,
 * and reads the transforms or a ContactLog afterwards.
 */
#include "PhysicsScene.h"

#include "platform/physics/PhysicsRegistration.h"

namespace tbtest {

using namespace tb;

void ContactLog::onTriggerEnter(Collider2D& other) {
    ++enters;
    if (keepNames) events.push_back("enter " + other.object().name);
}

void ContactLog::onTriggerExit(Collider2D& other) {
    ++exits;
    if (keepNames) events.push_back("exit " + other.object().name);
}

void ContactLog::onCollisionEnter(const Collision2D& c) {
    ++hits;
    // A copy, since tests read it after the step; a later hit overwrites it.
    lastHit = c;
    if (keepNames) events.push_back("hit " + c.object->name);
}

namespace {
std::filesystem::path fixtureContent() { return std::filesystem::path(TOMBIK_TEST_DIR) / "physics" / "fixtures"; }
}  // namespace

// The engine and world members are built before this body runs; the component types are registered
// here, before a test can create objects through the scene.
PhysicsScene::PhysicsScene() : h(fixtureContent()) {
    registerPhysicsComponents();
    Registry::instance().add<ContactLog>("ContactLog");
}

Ref<SceneObject> PhysicsScene::object(const std::string& name, Vec2 pos, Vec2 scale, int layer) {
    auto o = engine.create(name);
    o->layer = layer;
    o->transform().setPosition(pos);
    o->transform().setLocalScale({scale.x, scale.y, 1});
    return o;
}

Ref<Rigidbody2D> PhysicsScene::ball(const std::string& name, Vec2 pos, float radius, int layer) {
    auto o = object(name, pos, {1, 1}, layer);
    auto rb = o->addComponent<Rigidbody2D>();
    o->addComponent<CircleCollider2D>()->radius = radius;
    return rb;
}

Ref<BoxCollider2D> PhysicsScene::box(const std::string& name, Vec2 pos, Vec2 scale, bool trigger, int layer) {
    auto c = object(name, pos, scale, layer)->addComponent<BoxCollider2D>();
    c->isTrigger = trigger;
    return c;
}

void PhysicsScene::steps(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kStep);
}

}  // namespace tbtest
