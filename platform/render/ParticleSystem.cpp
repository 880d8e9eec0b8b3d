/*
 * Simulates and draws particles in world space. Each frame the living ones age and move, expired
 * ones are removed, and only then does a playing effect emit, so freed places can be refilled at
 * once and new particles are first drawn at age zero. Bursts and the steady rate both go through
 * emit, which holds the cap. Stopping or finishing ends emission alone, and advancing goes on
 * until the last particle expires.
 */
#include "ParticleSystem.h"

#include <algorithm>

#include "../content/Resources.h"
#include "../core/Engine.h"
#include "../core/Transform.h"
#include "Painter.h"

namespace tb {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.field("sprite", &ParticleSystem::sprite).field("burst", &ParticleSystem::burst)
        .field("rate", &ParticleSystem::rate).field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop).field("playOnCreate", &ParticleSystem::playOnCreate)
        .field("lifetime", &ParticleSystem::lifetime).field("startSpeed", &ParticleSystem::startSpeed)
        .field("direction", &ParticleSystem::direction).field("spread", &ParticleSystem::spread)
        .field("radius", &ParticleSystem::radius).field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize).field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor).field("gravity", &ParticleSystem::gravity)
        .field("maxParticles", &ParticleSystem::maxParticles);
    describeSorting(t);
    t.method("Play", &ParticleSystem::play).method("Stop", &ParticleSystem::stop);
}

// Only grows the pool, so a lowered maxParticles keeps the memory and a negative one counts as
// zero.
void ParticleSystem::ensurePool() {
    size_t cap = size_t(std::max(maxParticles, 0));
    if (particles_.capacity() < cap) particles_.reserve(cap);
}

void ParticleSystem::onCreate() {
    ensurePool();
    random_ = engine().random();  // a copy: the game's own dice are not rolled
    if (!sprite) {
        try {
            sprite = engine().resources().sprite("daire");
        } catch (const ContentError&) {
            // Content without the dot sprite still shows its effects, as squares.
        }
    }
}

// Only the first enable may start the effect by itself; enabling it again resumes with the state
// it had. An earlier play or stop call overrides playOnCreate.
void ParticleSystem::onEnable() {
    show(*this);
    if (firstEnable_ && playOnCreate && !toldToPlayOrStop_) play();
    firstEnable_ = false;
}

// Restarts the cycle without clearing particles in flight, so they still count against
// maxParticles when the burst is emitted.
void ParticleSystem::play() {
    toldToPlayOrStop_ = true;
    ensurePool();
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    emit(burst);
}

void ParticleSystem::stop() {
    toldToPlayOrStop_ = true;
    playing_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    if (!object().inScene()) return;
    Random& rnd = random_;
    Vec2 origin = transform().position().xy();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // Half the spread falls on each side: direction 90 with spread 60 gives angles from 60 to
        // 120.
        float angle = direction + rnd.range(-0.5f, 0.5f) * spread;
        Vec2 dir = rotate({1, 0}, angle);
        Vec2 offset = radius > 0 ? rotate({radius * rnd.value(), 0}, rnd.range(0.f, 360.f)) : Vec2{};
        float speed = rnd.range(startSpeed.x, startSpeed.y);
        // The floor keeps life above zero, because draw divides age by it.
        float life = std::max(rnd.range(lifetime.x, lifetime.y), 1e-3f);
        particles_.push_back({origin + offset, dir * speed, 0, life});
    }
}

void ParticleSystem::onFrame() { advance(engine().time().deltaTime); }

void ParticleSystem::advance(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!playing_) return;

    float step = dt;
    cycleTime_ += dt;
    // A frame that crosses the cycle's end is split there. With duration 1, rate 8, cycleTime_
    // 0.75 and dt 0.5, the old cycle emits for 0.25 s (2 particles), then a looping effect bursts
    // and emits for the remaining 0.25 s (2 more).
    if (duration > 0 && cycleTime_ >= duration) {
        step -= cycleTime_ - duration;  // only the part of this frame inside the cycle emits
        emitDebt_ += rate * std::max(step, 0.f);
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        emit(n);
        if (!loop) {
            playing_ = false;
            return;
        }
        cycleTime_ -= duration;
        emit(burst);
        step = cycleTime_;
    }
    // The fraction is carried over so low rates survive short frames: rate 10 at dt 0.25 owes 2.5,
    // emits 2 and keeps 0.5, so the next such frame emits 3.
    emitDebt_ += rate * step;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    emit(n);
}

Bounds ParticleSystem::bounds() const {
    Vec2 origin = transform().position().xy();
    if (particles_.empty()) return {origin, {}};
    Vec2 mn = particles_[0].position, mx = mn;
    for (auto& p : particles_) {
        mn = {std::min(mn.x, p.position.x), std::min(mn.y, p.position.y)};
        mx = {std::max(mx.x, p.position.x), std::max(mx.y, p.position.y)};
    }
    // The larger of the two sizes pads the box, so it covers a particle at any age.
    float half = std::max(startSize, endSize) * 0.5f;
    return {(mn + mx) * 0.5f, (mx - mn) * 0.5f + Vec2{half, half}};
}

void ParticleSystem::draw(Painter& p) {
    SDL_Texture* tex = p.texture(sprite);
    for (auto& q : particles_) {
        float t = q.age / q.life;
        float half = lerp(startSize, endSize, t) * 0.5f;
        p.quad(q.position, {half, half}, tex, lerp(startColor, endColor, t));
    }
}

}  // namespace tb
