/*
 * Runs a state machine on its object once per frame: time moves on, due events are called, the
 * pose is written out, and then at most one transition is taken. Setting a parameter only stores a
 * value for transition() to read, while play() and onEnable() switch state at once. State changes
 * go through enter(), which raises entries_; the steps of a frame compare that count after events,
 * since an event may change the state or disable the object under them.
 */
#include "Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "../content/Resources.h"
#include "../core/Engine.h"

namespace tb {

namespace {
// A frame longer than this many cycles of a looping clip skips the events of the extra cycles.
constexpr int kMaxWraps = 4;
}  // namespace

void Animator::preloadScene(Engine& engine) {
    for (auto& o : engine.objects())
        for (auto& c : o->components())
            if (auto* a = dynamic_cast<Animator*>(c.get()); a && !c->removed()) a->ready();
}

bool Animator::ready() {
    if (controller == loaded_) return ctrl_ != nullptr;
    // Noted before the load is tried, so a controller that fails is reported once, not on every
    // frame; a change of the field brings the next attempt.
    loaded_ = controller;
    ctrl_.reset();
    state_ = -1;
    if (controller.empty()) return false;
    try {
        ctrl_ = AnimatorController::load(engine().resources(), controller);
    } catch (const ContentError& e) {
        engine().hookFailed(*this, "controller", e.what());
        return false;
    }
    // One slot per parameter, at its index in the controller; triggers and bools share the list.
    values_.assign(ctrl_->parameters.size(), false);
    return true;
}

// Without a controller the call is dropped quietly, as ready() has already reported a failed load.
int Animator::param(std::string_view name, AnimatorController::Kind kind, const char* op) {
    if (!ready()) return -1;
    int p = ctrl_->parameter(name);
    if (p < 0 || ctrl_->parameters[size_t(p)].kind != kind) {
        const char* what = kind == AnimatorController::Kind::Trigger ? "trigger" : "bool";
        engine().hookFailed(*this, op, ("no " + std::string(what) + " \"" + std::string(name) + "\" in " + ctrl_->file).c_str());
        return -1;
    }
    return p;
}

void Animator::setTrigger(std::string_view name) {
    int p = param(name, AnimatorController::Kind::Trigger, "setTrigger");
    if (p >= 0) values_[size_t(p)] = true;
}

void Animator::resetTrigger(std::string_view name) {
    int p = param(name, AnimatorController::Kind::Trigger, "resetTrigger");
    if (p >= 0) values_[size_t(p)] = false;
}

void Animator::setBool(std::string_view name, bool value) {
    int p = param(name, AnimatorController::Kind::Bool, "setBool");
    if (p >= 0) values_[size_t(p)] = value;
}

// Being const, this cannot load the controller and answers false until one is there. The kind is
// not checked, so a pending trigger reads as true.
bool Animator::getBool(std::string_view name) const {
    if (!ctrl_) return false;
    int p = ctrl_->parameter(name);
    return p >= 0 && values_[size_t(p)];
}

void Animator::play(std::string_view state) {
    if (!ready()) return;
    int s = ctrl_->state(state);
    if (s < 0) {
        engine().hookFailed(*this, "play", ("no state \"" + std::string(state) + "\" in " + ctrl_->file).c_str());
        return;
    }
    enter(s);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return ctrl_ && state_ >= 0 ? ctrl_->states[size_t(state_)].name : none;
}

void Animator::onEnable() {
    if (!ready()) return;
    values_.assign(values_.size(), false);
    enter(ctrl_->start);
}

void Animator::onAfterFrame() {
    if (!ready()) return;
    if (state_ < 0) enter(ctrl_->start);  // the controller was swapped while running
    float dt = engine().time().deltaTime * speed;
    // Written this way round, the test also stops a NaN step.
    if (!(dt > 0)) return;
    unsigned entry = entries_;
    advance(dt);
    // enter() has already shown the new state's pose; going on could let a transition leave that
    // state in the frame it began.
    if (entries_ != entry || !isActiveAndEnabled()) return;  // an event took over
    applyPose();
    transition();
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    atEnd_ = false;
    fresh_ = true;
    // Re-entering the same state counts too, so an event that restarts its own state still ends
    // the pass in progress.
    ++entries_;
    applyPose();
}

void Animator::advance(float dt) {
    const AnimationClip& c = ctrl_->states[size_t(state_)].clip;
    unsigned entry = entries_;
    float from = time_;
    bool includeFrom = fresh_;
    fresh_ = false;
    // A looping clip of length 0 also comes here, since subtracting zero would never finish a
    // cycle. After the end, from and time_ both equal length, so an event there is not repeated.
    if (!c.loop || c.length <= 0) {
        time_ = std::min(from + dt, c.length);
        atEnd_ = time_ >= c.length;
        fireEvents(from, time_, includeFrom);
        return;
    }
    atEnd_ = false;
    float to = from + dt;
    // Each pass plays one cycle to its end. With length 1, from = 0.9 and dt = 0.3, it fires the
    // events after 0.9 up to 1 and leaves to = 0.2; the call below then fires those from 0 to 0.2,
    // both included.
    for (int wraps = 0; to >= c.length && wraps < kMaxWraps; ++wraps) {
        time_ = c.length;
        fireEvents(from, c.length, includeFrom);
        if (entries_ != entry || !isActiveAndEnabled()) return;
        atEnd_ = true;
        to -= c.length;
        from = 0;
        includeFrom = true;
    }
    // With length 1 and to = 6.5, four passes leave 2.5 and fmod gives 0.5, so two cycles go by
    // without events.
    if (to >= c.length) to = std::fmod(to, c.length);
    time_ = to;
    fireEvents(from, to, includeFrom);
}

void Animator::fireEvents(float from, float to, bool includeFrom) {
    const AnimationClip& c = ctrl_->states[size_t(state_)].clip;
    unsigned entry = entries_;
    for (const AnimationEvent& e : c.events) {
        if (e.time > to) break;
        // An event at 0.2 fires in the frame that reaches 0.2; the next frame starts from there
        // and must not repeat it. includeFrom lifts this at the start of a state or cycle.
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        callEvent(e.method);
        if (entries_ != entry || !isActiveAndEnabled()) return;
    }
}

void Animator::callEvent(const std::string& method) {
    bool received = false;
    const auto& parts = object().components();
    // By index: a method may add components to the object while we walk it.
    for (size_t i = 0; i < parts.size(); ++i) {
        // This copy keeps the component alive while its method runs, even if the method removes
        // it.
        std::shared_ptr<Component> c = parts[i];
        if (c.get() == this || c->removed() || !c->enabled() || !dynamic_cast<Behaviour*>(c.get())) continue;
        const MethodDesc* m = c->type().method(method);
        if (!m) continue;
        received = true;
        engine().guard(*c, m->name.c_str(), [&] { m->call(*c); });
    }
    if (!received)
        engine().hookFailed(*this, "event",
                            ("no behaviour of the object has a method \"" + method + "\" (state \"" + currentState() +
                             "\" of " + ctrl_->file + ")").c_str());
}

void Animator::applyPose() {
    const AnimationClip& c = ctrl_->states[size_t(state_)].clip;
    Transform& t = transform();
    if (!c.position.empty()) t.setLocalPosition(AnimationClip::sample(c.position, time_));
    if (!c.rotation.empty()) t.setLocalRotation(AnimationClip::sample(c.rotation, time_));
    if (!c.scale.empty()) t.setLocalScale(AnimationClip::sample(c.scale, time_));
    if (c.frames.empty() && c.color.empty()) return;
    // Looked up again while none is found, so a renderer added later is picked up.
    if (!renderer_) renderer_ = object().getComponent<SpriteRenderer>();
    SpriteRenderer* r = renderer_.get();
    if (!r) return;
    if (!c.frames.empty()) r->sprite = c.frameAt(time_);
    if (!c.color.empty()) r->color = AnimationClip::sample(c.color, time_);
}

void Animator::transition() {
    using T = AnimatorController::Transition;
    for (const T& tr : ctrl_->transitions) {
        if (tr.from != T::kAny && tr.from != state_) continue;
        if (tr.atEnd && !atEnd_) continue;
        if (tr.trigger >= 0 && !values_[size_t(tr.trigger)]) continue;
        bool holds = true;
        for (auto& w : tr.when) holds = holds && values_[size_t(w.parameter)] == w.value;
        if (!holds) continue;
        // Without this, a lasting "when" condition would restart the clip on every frame.
        if (tr.from == T::kAny && tr.to == state_ && tr.trigger < 0) continue;
        // Only the trigger of the transition taken is cleared; others stay pending.
        if (tr.trigger >= 0) values_[size_t(tr.trigger)] = false;
        enter(tr.to);
        return;
    }
}

void Animator::dumpExtra(nlohmann::json& out) const { out["state"] = currentState(); }

}  // namespace tb
