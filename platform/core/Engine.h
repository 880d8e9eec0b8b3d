#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Behaviour.h"
#include "Random.h"
#include "Ref.h"
#include "Routine.h"
#include "SceneObject.h"
#include "Time.h"

namespace tb {

class Input;
class InputSource;
class Settings;
class Resources;
class Log;
class Trace;
struct MethodDesc;

// A part of the engine that the frame loop drives (physics, drawing, sound).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void physicsStep(float /*dt*/) {}
    virtual void draw() {}
    virtual void onSceneUnload() {}
    // The new scene's objects are in place (and its content read).
    virtual void onSceneLoaded() {}
};

struct EngineConfig {
    std::string fallbackScene;  // where a broken scene sends the player
    uint64_t seed = 1;
    int screenWidth = 1280, screenHeight = 720;
};

// The running game: the objects of the loaded scene, the frame loop, timed calls and
// routines, scene loading. One exists at a time and is reachable as Engine::current().
class Engine {
public:
    Engine(Resources& res, Settings& settings, Input& input, Log& log, EngineConfig cfg = {});
    ~Engine();
    Engine(const Engine&) = delete;
    static Engine& current();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Settings& settings() { return settings_; }
    Resources& resources() { return resources_; }
    Log& log() { return log_; }
    int screenWidth() const { return cfg_.screenWidth; }
    int screenHeight() const { return cfg_.screenHeight; }
    void setScreenSize(int w, int h);

    // --- objects
    Ref<SceneObject> create(const std::string& name, SceneObject* parent = nullptr);
    // Copies a hierarchy (a scene object or a template prototype) into the scene.
    Ref<SceneObject> instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    Ref<SceneObject> instantiateTemplate(const std::string& name);
    void destroy(SceneObject& o);
    void destroy(Component& c);
    Ref<SceneObject> find(std::string_view name) const;
    Ref<SceneObject> findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> roots() const;
    void surviveLoads(SceneObject& o);
    // Puts a detached hierarchy (built by the loader) into the scene and wakes it.
    void adopt(std::shared_ptr<SceneObject> root, SceneObject* parent = nullptr);

    // --- scenes
    const std::string& sceneName() const { return sceneName_; }
    // Asks for a scene at the end of this frame; an unknown name is logged and ignored.
    bool loadScene(const std::string& name);
    // Loads at once (start-up and tests); inside a frame it waits for the frame's end like
    // loadScene. Returns false with a logged error on failure.
    bool loadSceneNow(const std::string& name);
    int addSceneLoadListener(std::function<void(const std::string&)> fn);
    void removeSceneLoadListener(int id);
    // Set when the last scene load hit broken content: the file, the object and the field.
    const std::string& contentError() const { return contentError_; }

    // --- frame
    void tick(float unscaledDt);
    // Polled at the start of every frame, before any hook.
    void setInputSource(InputSource* s) { inputSource_ = s; }
    void addSystem(EngineSystem* s) { systems_.push_back(s); }
    void removeSystem(EngineSystem* s);
    bool inPhysicsStep() const { return inStep_; }
    void quit();
    bool quitRequested() const { return quit_; }

    // --- timed calls and routines (used through Behaviour)
    void invoke(Behaviour& b, std::string_view method, float delay, float period, bool repeating);
    // Without a method name: every timed call of b.
    void cancelInvoke(Behaviour& b, std::optional<std::string_view> method);
    bool isInvoking(const Behaviour& b, std::string_view method) const;
    void startRoutine(Behaviour& b, Routine r);
    void stopRoutines(Behaviour& b);

    // Game-wide values shown in the dump ("flags").
    void addFlag(const std::string& name, std::function<nlohmann::json()> get);
    nlohmann::json flags() const;

    // Runs one hook; a throw becomes one logged error naming scene, object, behaviour and hook.
    template <class F>
    void guard(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            hookFailed(c, hook, e.what());
        }
    }
    void hookFailed(Component& c, const char* hook, const char* what);

    // Lifecycle plumbing for SceneObject.
    void activeChanged(SceneObject& o);
    void componentAdded(Component& c);
    void componentRemoved(Component& c);
    void setEnabled(Component& c, bool on);

private:
    friend class Transform;
    struct TimedCall {
        std::weak_ptr<Component> target;
        const MethodDesc* method;
        double due;
        float period;
        bool repeating;
    };
    struct RunningRoutine {
        std::weak_ptr<Component> owner;
        Routine::Handle h;
        bool dead = false;
    };

    void refreshActive(SceneObject& o, bool parentActive);
    void collectActiveChanges(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed);
    void compactRoutines();
    void wake(Component& c);
    void sleep(Component& c);
    void runPendingStarts();
    void runTimedCalls();
    void runRoutines();
    void flushDestroyed();
    void performSceneLoad(const std::string& name);
    void unloadScene();
    void freeObject(SceneObject& o);
    void registerObject(std::shared_ptr<SceneObject> o, SceneObject* parent);
    // Behaviours that have started, per frame hook, in the scene's object order and each object's
    // component order; one found leaving its hook out drops off that list.
    struct HookList {
        Behaviour::Hook hook;
        std::vector<Behaviour*> members;
    };
    void joinHookLists(Behaviour& b);
    template <class F>
    void forEachBehaviour(HookList& list, F&& f);

    Resources& resources_;
    Settings& settings_;
    Input& input_;
    Log& log_;
    EngineConfig cfg_;
    Time time_;
    Random random_;
    double stepAccumulator_ = 0;
    bool inStep_ = false;
    bool inTick_ = false;
    bool quit_ = false;

    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::shared_ptr<SceneObject>> dying_;  // kept so that its room is reused
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::weak_ptr<Component>> startBatch_;
    InputSource* inputSource_ = nullptr;
    std::vector<SceneObject*> activeScratch_;
    bool destroyPending_ = false;
    std::vector<TimedCall> timedCalls_;
    std::vector<RunningRoutine> routines_;
    std::vector<EngineSystem*> systems_;
    HookList stepHooks_{Behaviour::kStepHook, {}}, frameHooks_{Behaviour::kFrameHook, {}},
        afterFrameHooks_{Behaviour::kAfterFrameHook, {}};
    uint64_t nextObjectSerial_ = 1;

    std::string sceneName_;
    std::string pendingScene_;
    std::string contentError_;
    void noteBrokenFile();
    std::vector<std::pair<int, std::function<void(const std::string&)>>> loadListeners_;
    int nextListenerId_ = 1;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> flags_;
};

inline Engine& engine() { return Engine::current(); }

}  // namespace tb
