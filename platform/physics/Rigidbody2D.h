#pragma once
#include <box2d/b2_math.h>

#include "../content/Registry.h"
#include "../core/Component.h"
#include "../core/Math.h"
#include "../core/Watched.h"

class b2Body;
class b2World;

namespace tb {

class PhysicsWorld;

// A dynamic or kinematic body in the scene's physics world. Colliders on its object and on
// descendants without a body of their own make up its shape. The body and the transform stay
// in step: a moved transform moves the body before the next physics step, and each step
// writes the body's placement back into the transform.
class Rigidbody2D : public Component {
public:
    static const char* kindName() { return "2D rigid body"; }
    static void describe(TypeBuilder<Rigidbody2D>& t);
    ~Rigidbody2D() override;

    // Designer settings; a change made at run time takes effect before the next physics step.
    Watched<bool> kinematic = false;
    Watched<float> gravityScale = 1;  // negative: the body falls upwards
    Watched<float> mass = 1;
    Watched<float> linearDamping = 0;
    Watched<float> angularDamping = 0.05f;
    Watched<bool> fixedRotation = false;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, positive counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    bool isKinematic() const { return kinematic; }
    // Made kinematic the body stops and holds its place (it still moves by a velocity set
    // afterwards); made dynamic again it falls from rest. A kinematic body touches only dynamic
    // bodies: static colliders and their triggers do not notice it.
    void setKinematic(bool on);
    // Force and torque act during the coming physics step only.
    void addForce(Vec2 force);
    void addTorque(float torque);  // positive turns counter-clockwise

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void dumpExtra(nlohmann::json& j) const override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void createBody(b2World& world);
    // Keeps the velocity for a body made again later (a new scene's world).
    void detachBody();
    void forget();
    // Before a step: settings and a moved transform into Box2D.
    void sync();
    void applySettings();
    void applyType();
    void pushTransform();
    // After a step: the body's placement into the transform.
    void writeBack();
    void refreshMass();
    void remember();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool appliedKinematic_ = false;
    float appliedMass_ = 0;
    uint64_t appliedSettings_ = 0;  // the settings clock when Box2D last got every setting
    bool awakeAtWriteBack_ = true;  // whether Box2D had it awake after the last step
    // Velocity held while there is no Box2D body.
    Vec2 heldVelocity_;
    float heldAngular_ = 0;
    // The placement both sides had when they last agreed; a difference shows who moved.
    Vec2 syncedPos_;
    float syncedRot_ = 0;
    uint64_t syncedStamp_ = 0;  // the transform's placement stamp when syncedPos_ was right
    b2Vec2 syncedB2Pos_{0, 0};
    float syncedB2Angle_ = 0;
};

}  // namespace tb
