#pragma once
#include <vector>

#include "../content/Assets.h"
#include "../content/Registry.h"
#include "../core/Behaviour.h"
#include "../core/Random.h"
#include "Renderer.h"

namespace tb {

// A particle effect: a burst at the start of each cycle and/or a steady rate, particles flying
// out from the object in a cone, pulled by their own gravity, changing size and colour over
// their life, drawn as the sprite. Particles live in the world once emitted, and run on
// scaled time. The pool is made when the effect is created; frames never allocate.
class ParticleSystem : public Behaviour, public Renderer {
public:
    static const char* kindName() { return "particle effect"; }
    static void describe(TypeBuilder<ParticleSystem>& t);

    SpriteRef sprite;         // none: the content's "daire", or plain squares
    int burst = 0;            // particles at the start of every cycle
    float rate = 10;          // particles per second while playing
    float duration = 1;       // seconds of one cycle
    bool loop = true;         // start a new cycle at the end of each one
    bool playOnCreate = true;
    Vec2 lifetime{1, 1};      // seconds, random in [x, y]
    Vec2 startSpeed{1, 2};    // world units per second, random in [x, y]
    float direction = 90;     // degrees, 90 = up
    float spread = 360;       // width of the cone, degrees
    float radius = 0;         // particles start anywhere in this circle around the object
    float startSize = 0.2f;   // world units across
    float endSize = 0.2f;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    Vec2 gravity{0, 0};       // world units per second squared
    int maxParticles = 100;

    void play();
    void stop();  // no more particles; those in flight live out their life
    void clear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    void emit(int count);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override { hide(); }
    void onFrame() override;

    Bounds bounds() const override;
    void draw(Painter& p) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life;
    };
    void ensurePool();
    void advance(float dt);
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool toldToPlayOrStop_ = false;  // then playOnCreate leaves the choice to whoever told it
    bool firstEnable_ = true;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    // Its own dice: an effect seen or not must never change what the game's generator deals
    // next (a level's random pieces, its bad guys' wake-up times).
    Random random_;
};

}  // namespace tb
