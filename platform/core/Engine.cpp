/*
 * Runs the game frame by frame and holds the scene's objects. tick keeps a fixed order: input,
 * pending starts, fixed steps, frame hooks, timed calls, routines, after-frame hooks, drawing,
 * then the freeing of destroyed objects and a requested scene change. Hooks may destroy, cancel or
 * stop things while the lists are being walked, so such requests set a mark at once and the
 * entries are swept out later. Hooks run through guard, which turns a std::exception into a log
 * line.
 */
#include "Engine.h"

#include <algorithm>

#include "../content/ContentLoader.h"
#include "../content/Registry.h"
#include "../content/Resources.h"
#include "../input/Input.h"
#include "../services/Log.h"
#include "../store/Settings.h"
#include "Behaviour.h"

namespace tb {

namespace {
Engine* gCurrent = nullptr;
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

Engine& Engine::current() {
    if (!gCurrent) throw MissingRef("no engine is running");
    return *gCurrent;
}

Engine::Engine(Resources& res, Settings& settings, Input& input, Log& log, EngineConfig cfg)
    : resources_(res), settings_(settings), input_(input), log_(log), cfg_(std::move(cfg)), random_(cfg_.seed) {
    gCurrent = this;
    objects_.reserve(1024);
    roots_.reserve(1024);
    dying_.reserve(256);
    activeScratch_.reserve(256);
    pendingStart_.reserve(256);
    startBatch_.reserve(256);
    timedCalls_.reserve(256);
    routines_.reserve(256);
    Routine::warmUp(64);
    for (HookList* l : {&stepHooks_, &frameHooks_, &afterFrameHooks_}) l->members.reserve(1024);
    log_.trace().setFrameSource([this] { return time_.frameCount; });
}

// gCurrent stays set until the end because onDisable and onDestroy hooks still run here and may
// ask for Engine::current(). unloadScene spares objects that survive loads, so the loop after it
// frees those.
Engine::~Engine() {
    systems_.clear();  // systems may already be gone; their components tolerate that
    unloadScene();
    for (auto& o : objects_) freeObject(*o);
    objects_.clear();
    roots_.clear();
    compactRoutines();
    for (auto& r : routines_) r.h.destroy();
    log_.trace().setFrameSource(nullptr);
    if (gCurrent == this) gCurrent = nullptr;
}

void Engine::setScreenSize(int w, int h) {
    cfg_.screenWidth = std::max(1, w);
    cfg_.screenHeight = std::max(1, h);
}

// ---------------------------------------------------------------- objects

void Engine::registerObject(std::shared_ptr<SceneObject> o, SceneObject* parent) {
    o->engine_ = this;
    // Serials rise parent first, then children depth first, and later decide the hook order in
    // joinHookLists.
    o->serial_ = nextObjectSerial_++;
    objects_.push_back(o);
    if (parent) {
        if (o->transform_.parent_ != parent) o->transform_.setParent(parent, false);
    } else if (!o->transform_.parent_) {
        roots_.push_back(o);
    }
    // Children already know their parent, so a null parent here neither moves them nor lists them
    // as roots.
    for (SceneObject* c : o->transform_.children_) registerObject(c->shared_from_this(), nullptr);
    o->detachedChildren_.clear();
    for (auto& c : o->components_)
        if (!c->type_) c->type_ = Registry::instance().find(typeid(*c));
}

void Engine::adopt(std::shared_ptr<SceneObject> root, SceneObject* parent) {
    // Keep the children alive while ownership moves from the detached tree to the scene.
    std::vector<std::shared_ptr<SceneObject>> hold;
    hold.push_back(root);
    for (size_t i = 0; i < hold.size(); ++i)
        for (SceneObject* c : hold[i]->transform_.children_) hold.push_back(c->shared_from_this());
    for (auto& o : hold)
        for (auto& c : o->components_) c->isBehaviour_ = dynamic_cast<Behaviour*>(c.get()) != nullptr;
    registerObject(root, parent);
    refreshActive(*root, parent ? parent->activeInHierarchy_ : true);
}

Ref<SceneObject> Engine::create(const std::string& name, SceneObject* parent) {
    auto o = std::make_shared<SceneObject>(name);
    adopt(o, parent);
    return o->ref();
}

Ref<SceneObject> Engine::instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = cloneHierarchy(original);
    adopt(copy, parent);
    return copy->ref();
}

Ref<SceneObject> Engine::instantiateTemplate(const std::string& name) {
    auto proto = resources_.templateObject(name);
    return instantiate(*proto);
}

// Only marks the subtree; freeing waits for flushDestroyed. Until then the objects stay active in
// the hierarchy, which is why searches and hook loops test destroyed_ as well.
void Engine::destroy(SceneObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    destroyPending_ = true;
    for (SceneObject* c : o.transform_.children_) destroy(*c);
}

void Engine::destroy(Component& c) {
    if (c.owner_) c.owner_->removeComponent(c);
}

// Walks in registration order, so of two active objects with the same name the older one wins. No
// match gives an empty Ref.
Ref<SceneObject> Engine::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyed_ && o->name == name) return o->ref();
    return {};
}

Ref<SceneObject> Engine::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyed_ && o->tag == tag) return o->ref();
    return {};
}

void Engine::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyed_ && o->tag == tag) out.push_back(o.get());
}

std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> r;
    for (auto& o : roots_)
        if (!o->destroyed_) r.push_back(o.get());
    return r;
}

void Engine::surviveLoads(SceneObject& o) {
    // A survivor has to be a root, or the parent it hangs from would be freed with the scene.
    if (o.transform_.parent_) o.transform_.setParent(nullptr, true);
    o.surviveLoads_ = true;
}

// ---------------------------------------------------------------- lifecycle

void Engine::activeChanged(SceneObject& o) {
    SceneObject* p = o.transform_.parent_;
    refreshActive(o, p ? p->activeInHierarchy_ : true);
}

void Engine::collectActiveChanges(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && o.activeSelf_ && !o.destroyed_;
    // An unchanged object ends the walk, since its descendants depend only on its state and their
    // own flags. When a parent is turned off, a child that was already inactive is skipped with
    // its subtree.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    changed.push_back(&o);
    for (SceneObject* c : o.transform_.children_) collectActiveChanges(*c, now, changed);
}

// The whole subtree takes its new state first, then the hooks run in tree order, so a
// creation hook already sees its children active.
void Engine::refreshActive(SceneObject& o, bool parentActive) {
    // A hook may flip other objects and re-enter here. Each call works above its own base on the
    // shared stack and cuts back to it, so the outer call's entries stay put. Indices are used
    // because a nested call can move the storage.
    size_t base = activeScratch_.size();
    collectActiveChanges(o, parentActive, activeScratch_);
    for (size_t i = base; i < activeScratch_.size(); ++i) {
        SceneObject& x = *activeScratch_[i];
        bool now = x.activeInHierarchy_;
        for (size_t k = 0; k < x.components_.size(); ++k) {
            if (x.activeInHierarchy_ != now) break;  // a hook flipped the object again
            Component& c = *x.components_[k];
            if (now) {
                wake(c);
            } else {
                sleep(c);
                if (c.isBehaviour_) stopRoutines(static_cast<Behaviour&>(c));
            }
        }
    }
    activeScratch_.resize(base);
}

// onCreate runs once, on the first wake in an active object, even for a disabled component;
// onEnable also needs enabled_. Each flag is set before its hook, so re-entry does not run the
// hook twice.
void Engine::wake(Component& c) {
    if (c.removed_) return;
    SceneObject& o = *c.owner_;
    if (!c.created_) {
        c.created_ = true;
        guard(c, "onCreate", [&] { c.onCreate(); });
    }
    if (o.activeInHierarchy_ && c.enabled_ && !c.live_ && !c.removed_) {
        c.live_ = true;
        guard(c, "onEnable", [&] { c.onEnable(); });
        if (!c.started_) pendingStart_.push_back(c.weak_from_this());
    }
}

void Engine::sleep(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    guard(c, "onDisable", [&] { c.onDisable(); });
}

// Disabling stops the per-frame hooks but leaves routines and timed calls going; deactivating the
// object stops its routines too.
void Engine::setEnabled(Component& c, bool on) {
    c.enabled_ = on;
    if (!c.owner_->activeInHierarchy_) return;
    if (on)
        wake(c);
    else
        sleep(c);
}

void Engine::componentAdded(Component& c) {
    if (!c.type_) c.type_ = Registry::instance().find(typeid(c));
    c.isBehaviour_ = dynamic_cast<Behaviour*>(&c) != nullptr;
    if (c.owner_->activeInHierarchy_) wake(c);
}

// onDisable comes first, then onDestroy, which is skipped if onCreate never ran. removed_ leaves
// it to flushDestroyed to take the component out of lists that may be in use right now.
void Engine::componentRemoved(Component& c) {
    sleep(c);
    if (c.isBehaviour_) {
        stopRoutines(static_cast<Behaviour&>(c));
        cancelInvoke(static_cast<Behaviour&>(c), std::nullopt);
    }
    if (c.created_) guard(c, "onDestroy", [&] { c.onDestroy(); });
    c.removed_ = true;
    destroyPending_ = true;
}

void Engine::runPendingStarts() {
    // Starts queued by an onStart land in pendingStart_ and run in the next round. After 16 rounds
    // the rest wait for the next call, so a chain that keeps spawning cannot hold up the frame for
    // ever.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        startBatch_.swap(pendingStart_);
        for (auto& w : startBatch_) {
            auto c = w.lock();
            // A component disabled before its start is dropped here; wake queues it again when it
            // is next enabled.
            if (!c || c->started_ || !c->live_ || c->removed_ || !c->owner_ || c->owner_->destroyed_) continue;
            c->started_ = true;
            if (c->isBehaviour_) joinHookLists(static_cast<Behaviour&>(*c));
            guard(*c, "onStart", [&] { c->onStart(); });
        }
        startBatch_.clear();
    }
}

namespace {
// Whether a comes before b in the scene's hook order: object order, then component order.
bool hookOrder(const Behaviour* a, const Behaviour* b, uint64_t serialA, uint64_t serialB) {
    if (serialA != serialB) return serialA < serialB;
    for (auto& c : a->object().components()) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}
}  // namespace

// Inserting by binary search keeps each list in hook order without sorting. With serials 2, 5 and
// 9 listed, a later component of object 5 goes between 5 and 9.
void Engine::joinHookLists(Behaviour& b) {
    uint64_t serial = b.object().serial_;
    for (HookList* l : {&stepHooks_, &frameHooks_, &afterFrameHooks_}) {
        auto& m = l->members;
        // Mostly the newest object: it goes at the end.
        auto at = std::upper_bound(m.begin(), m.end(), &b, [&](const Behaviour* x, const Behaviour* y) {
            return hookOrder(x, y, x == &b ? serial : x->object().serial_, y == &b ? serial : y->object().serial_);
        });
        m.insert(at, &b);
    }
}

template <class F>
void Engine::forEachBehaviour(HookList& list, F&& f) {
    bool leftOut = false;
    // Hooks cannot start behaviours, so the list holds still while it runs.
    for (Behaviour* b : list.members) {
        if (!b->live_ || b->removed_) continue;
        SceneObject* o = b->owner_;
        if (!o->activeInHierarchy_ || o->destroyed_) continue;
        f(*b);
        // The base hook sets the mark on its first call. An override that calls the base version
        // marks itself too, and drops off the list after that pass.
        leftOut |= b->leavesOut(list.hook);
    }
    if (leftOut) std::erase_if(list.members, [&](Behaviour* b) { return b->leavesOut(list.hook); });
}

void Engine::hookFailed(Component& c, const char* hook, const char* what) {
    std::string path = c.owner_ ? c.owner_->path() : std::string("?");
    log_.error("error in scene \"" + sceneName_ + "\", object \"" + path + "\", " + c.typeName() + "." + hook +
               ": " + what);
}

// ---------------------------------------------------------------- frame

void Engine::tick(float dt) {
    inTick_ = true;
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    float scaled = dt * time_.timeScale;
    time_.time += scaled;
    time_.deltaTime = scaled;

    input_.beginFrame();
    if (inputSource_) inputSource_->poll(input_, time_.frameCount);
    runPendingStarts();

    stepAccumulator_ += scaled;
    int steps = 0;
    // The small tolerance keeps a frame of exactly one step from missing it through rounding. Time
    // short of a step carries over: a frame worth 2.5 steps runs 2 and keeps 0.5 for the next.
    while (stepAccumulator_ >= Time::kFixedStep - 1e-7 && steps < kMaxStepsPerFrame) {
        stepAccumulator_ -= Time::kFixedStep;
        ++steps;
        inStep_ = true;
        // Hooks that read deltaTime within a step get the step's length; the frame's own value is
        // put back after the loop.
        time_.deltaTime = time_.fixedDeltaTime;
        forEachBehaviour(stepHooks_, [&](Behaviour& b) { guard(b, "onStep", [&] { b.onStep(); }); });
        for (auto* s : systems_) s->physicsStep(time_.fixedDeltaTime);
        inStep_ = false;
        runPendingStarts();
    }
    if (steps == kMaxStepsPerFrame) stepAccumulator_ = 0;  // a long hitch: drop the backlog
    time_.deltaTime = scaled;

    // Objects created from here on get their onStart in the next tick, so they have no frame hook
    // before then.
    forEachBehaviour(frameHooks_, [&](Behaviour& b) { guard(b, "onFrame", [&] { b.onFrame(); }); });
    runTimedCalls();
    runRoutines();
    forEachBehaviour(afterFrameHooks_, [&](Behaviour& b) { guard(b, "onAfterFrame", [&] { b.onAfterFrame(); }); });
    settings_.flushIfDue(time_.unscaledTime);
    for (auto* s : systems_) s->draw();
    flushDestroyed();
    if (!pendingScene_.empty()) {
        std::string name;
        // Taken out first: an onCreate in the new scene may ask for yet another scene, and that
        // request has to stay for the end of the next frame.
        name.swap(pendingScene_);
        performSceneLoad(name);
    }
    noteBrokenFile();
    inTick_ = false;
}

void Engine::removeSystem(EngineSystem* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

void Engine::quit() {
    quit_ = true;
    log_.trace().event("quit");
}

// ---------------------------------------------------------------- timed calls and routines

void Engine::invoke(Behaviour& b, std::string_view method, float delay, float period, bool repeating) {
    // Looked up now, so a wrong name throws at the caller and not when the call is due. A delay of
    // 0 asked for in onFrame still runs in the same frame, as timed calls follow the frame hooks.
    const MethodDesc* m = b.type().method(method);
    if (!m) throw MissingRef("no method \"" + std::string(method) + "\" on " + b.typeName());
    timedCalls_.push_back({b.weak_from_this(), m, time_.time + delay, period, repeating});
}

// Entries are cleared and not erased, because runTimedCalls may be walking the vector; it drops
// cleared ones at its end.
void Engine::cancelInvoke(Behaviour& b, std::optional<std::string_view> method) {
    for (auto& t : timedCalls_)
        if (t.method && t.target.lock().get() == &b && (!method || t.method->name == *method)) t.method = nullptr;
}

bool Engine::isInvoking(const Behaviour& b, std::string_view method) const {
    for (auto& t : timedCalls_)
        if (t.method && t.target.lock().get() == &b && t.method->name == method) return true;
    return false;
}

void Engine::runTimedCalls() {
    size_t n = timedCalls_.size();
    for (size_t i = 0; i < n; ++i) {
        // A repeating call catches up: due 1.0, period 0.25 and time 1.6 give runs for 1.0, 1.25
        // and 1.5, leaving due at 1.75. One entry gets at most 64 runs in a pass.
        for (int guardCount = 0; guardCount < 64; ++guardCount) {
            TimedCall& t = timedCalls_[i];
            if (!t.method || t.due > time_.time + 1e-5) break;
            auto c = t.target.lock();
            if (!c || c->removed_) { timedCalls_[i].method = nullptr; break; }
            const MethodDesc* m = t.method;
            // The entry is settled before the call, so a cancelInvoke from inside the method
            // holds. t is not used after the call, which may add entries and move the vector. The
            // floor of 1e-4 keeps due moving for a period of 0.
            if (t.repeating)
                t.due += std::max(t.period, 1e-4f);
            else
                t.method = nullptr;
            guard(*c, m->name.c_str(), [&] { m->call(*c); });
        }
    }
    timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(), [](const TimedCall& t) { return !t.method; }),
                      timedCalls_.end());
}

void Engine::startRoutine(Behaviour& b, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    // Listed before it first runs, so that stopRoutines called from inside the routine finds it.
    routines_.push_back({b.weak_from_this(), h});
    guard(b, "routine", [&] { h.resume(); });
    if (h.done())
        for (auto& rr : routines_)
            if (rr.h == h) rr.dead = true;
}

// Only marks: the caller may be the routine itself, and destroying a coroutine while it runs is
// undefined. compactRoutines destroys it later.
void Engine::stopRoutines(Behaviour& b) {
    for (auto& r : routines_)
        if (!r.dead && r.owner.lock().get() == &b) r.dead = true;
}

void Engine::runRoutines() {
    // A routine started during this pass has already run to its first wait, so it is left for the
    // next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        auto owner = routines_[i].owner.lock();
        Routine::Handle h = routines_[i].h;
        if (!owner || owner->removed_ || !owner->owner_->activeInHierarchy_) { routines_[i].dead = true; continue; }
        if (h.promise().wakeAt > time_.time + 1e-5) continue;
        guard(*owner, "routine", [&] { h.resume(); });
        if (h.done()) routines_[i].dead = true;
    }
}

void Engine::compactRoutines() {
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](RunningRoutine& r) {
        if (!r.dead) return false;
        r.h.destroy();
        return true;
    });
    routines_.erase(it, routines_.end());
}

// ---------------------------------------------------------------- destruction and scenes

void Engine::freeObject(SceneObject& o) {
    // In an active object the live components all get onDisable before the first onDestroy runs.
    if (o.activeInHierarchy_) {
        o.activeInHierarchy_ = false;
        for (auto& c : o.components_) {
            sleep(*c);
            if (c->isBehaviour_) stopRoutines(static_cast<Behaviour&>(*c));
        }
    }
    for (auto& c : o.components_)
        if (!c->removed_) {
            if (c->isBehaviour_) cancelInvoke(static_cast<Behaviour&>(*c), std::nullopt);
            if (c->created_) guard(*c, "onDestroy", [&] { c->onDestroy(); });
            c->removed_ = true;
        }
}

void Engine::flushDestroyed() {
    // Comes ahead of the early return because routines also finish in frames where nothing is
    // destroyed. The second call at the end takes those that freeObject has just stopped.
    compactRoutines();
    if (!destroyPending_) return;
    destroyPending_ = false;
    // These lists hold raw pointers, so they must let go before the components are released below.
    for (HookList* l : {&stepHooks_, &frameHooks_, &afterFrameHooks_})
        std::erase_if(l->members, [](Behaviour* b) { return b->removed_ || b->owner_->destroyed_; });
    for (auto& o : objects_) {
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->removed_; }), cs.end());
    }
    for (auto& o : objects_)
        if (o->destroyed_) dying_.push_back(o);
    if (dying_.empty()) return;
    // The hooks run before any unlinking, so an onDestroy still finds its parent and children in
    // place.
    for (auto& o : dying_) freeObject(*o);
    for (auto& o : dying_) {
        if (SceneObject* p = o->transform_.parent_; p && !p->destroyed_) {
            auto& sib = p->transform_.children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
        }
        o->engine_ = nullptr;
    }
    auto dead = [](auto& o) { return o->destroyed_; };
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), dead), objects_.end());
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), dead), roots_.end());
    dying_.clear();
    compactRoutines();
}

bool Engine::loadScene(const std::string& name) {
    if (!resources_.hasScene(name)) {
        log_.error("scene not found: \"" + name + "\"");
        return false;
    }
    pendingScene_ = name;
    return true;
}

bool Engine::loadSceneNow(const std::string& name) {
    if (!resources_.hasScene(name)) {
        log_.error("scene not found: \"" + name + "\"");
        return false;
    }
    // Inside a frame the running hooks still hold the old objects: wait for the frame's end.
    if (inTick_) {
        pendingScene_ = name;
        return true;
    }
    performSceneLoad(name);
    // False also when the fallback scene came up instead, as contentError_ keeps the first
    // failure.
    return contentError_.empty();
}

void Engine::unloadScene() {
    for (auto& o : objects_) {
        bool survives = false;
        // A mark on any ancestor spares the object, so a survivor keeps its whole subtree.
        for (SceneObject* p = o.get(); p; p = p->transform_.parent_) survives |= p->surviveLoads_;
        if (!survives) o->destroyed_ = true;
    }
    destroyPending_ = true;
    flushDestroyed();
    for (auto* s : systems_) s->onSceneUnload();
}

// The new scene is read before the old one is unloaded, so if neither it nor the fallback can be
// read, the current scene plays on.
void Engine::performSceneLoad(const std::string& name) {
    std::vector<std::shared_ptr<SceneObject>> roots;
    std::string sceneToLoad = name;
    contentError_.clear();
    try {
        roots = ContentLoader(resources_).loadScene(name);
    } catch (const std::exception& e) {
        contentError_ = e.what();
        log_.error(contentError_);
        if (cfg_.fallbackScene.empty() || cfg_.fallbackScene == name) return;
        try {
            roots = ContentLoader(resources_).loadScene(cfg_.fallbackScene);
            sceneToLoad = cfg_.fallbackScene;
        } catch (const std::exception& e2) {
            log_.error(e2.what());
            return;
        }
    }
    unloadScene();
    stepAccumulator_ = 0;
    sceneName_ = sceneToLoad;
    log_.trace().event("scene", {{"name", sceneName_}});
    for (auto& r : roots) adopt(r, nullptr);
    for (auto& o : objects_) o->transform_.keepRoomForChild();
    for (auto* s : systems_) s->onSceneLoaded();
    for (size_t i = 0; i < loadListeners_.size(); ++i) {
        // Copied, so that a listener may remove itself or add others while it runs.
        auto fn = loadListeners_[i].second;
        try {
            fn(sceneName_);
        } catch (const std::exception& e) {
            log_.error(std::string("error in a scene-load listener: ") + e.what());
        }
    }
    noteBrokenFile();
}

// A content file a behaviour reads for itself (an animation, the ads or links settings) that
// turns out broken is a broken scene too: its line is logged where it was met, and the game
// goes back to the menu.
void Engine::noteBrokenFile() {
    std::string broken = resources_.takeFileError();
    if (broken.empty()) return;
    // performSceneLoad ends by calling back here; not loading the fallback from within itself is
    // what stops the recursion.
    if (!cfg_.fallbackScene.empty() && sceneName_ != cfg_.fallbackScene) performSceneLoad(cfg_.fallbackScene);
    // Written last because the fallback load clears contentError_; if the fallback failed as well,
    // its own error is kept.
    if (contentError_.empty()) contentError_ = broken;
}

int Engine::addSceneLoadListener(std::function<void(const std::string&)> fn) {
    loadListeners_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

void Engine::removeSceneLoadListener(int id) {
    loadListeners_.erase(std::remove_if(loadListeners_.begin(), loadListeners_.end(),
                                        [id](auto& l) { return l.first == id; }),
                         loadListeners_.end());
}

// Registering a name again replaces its getter, so the list holds one entry per name.
void Engine::addFlag(const std::string& name, std::function<nlohmann::json()> get) {
    for (auto& f : flags_)
        if (f.first == name) { f.second = std::move(get); return; }
    flags_.emplace_back(name, std::move(get));
}

nlohmann::json Engine::flags() const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [n, f] : flags_) j[n] = f();
    return j;
}

}  // namespace tb
