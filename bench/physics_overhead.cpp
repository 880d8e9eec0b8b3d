// What the engine adds to the physics: the same pile of N boxes stepped 1,000 times (a) by a bare
// Box2D loop and (b) by the engine, where each box is a scene object with a body, a box collider
// and a behaviour with a step hook. Two cases: the awake pile falling onto a floor and settling,
// and the settled pile (stepped until every box sleeps, then measured), where the engine should
// cost next to nothing. Prints the median times of the repeats and their ratio.
// Usage: physics_overhead [repeats] [awake|settled]   (both piles without the second)
// Wall time on a busy machine wanders; bench/callgrind_overhead.sh counts the instructions of the
// measured loops alone (the CALLGRIND marks below), which repeat exactly.
#include <box2d/box2d.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(x)
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

namespace {

constexpr int kSteps = 1000;
constexpr int kMaxSettleSteps = 6000;
constexpr float kHalf = 0.25f;  // boxes of 0.5 x 0.5, mass 1
constexpr float kDt = tb::Time::kFixedStep;

// Columns of boxes with gaps between them; every other row shifted so the columns topple.
b2Vec2 startOf(int i, int columns) {
    int row = i / columns, col = i % columns;
    return {(float(col) - float(columns - 1) / 2) * 0.6f + float(row % 2) * 0.15f, 1.f + float(row) * 0.6f};
}

int columnsFor(int n) { return n <= 300 ? 20 : 40; }

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The measured loop, timed and marked for callgrind under the label.
template <class F>
double measured([[maybe_unused]] const std::string& label, F&& step) {
    auto t0 = Clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    for (int s = 0; s < kSteps; ++s) step();
    CALLGRIND_TOGGLE_COLLECT;
    double t = secondsSince(t0);
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    return t;
}

std::string labelOf(const char* side, int n, bool settled) {
    return std::string(side) + " " + std::to_string(n) + (settled ? " settled" : " awake");
}

bool anyAwake(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->IsAwake() && b->GetType() == b2_dynamicBody) return true;
    return false;
}

// Steps until the pile sleeps; both sides step the same pile the same number of times.
int settle(b2World& world, const std::function<void()>& step) {
    int n = 0;
    while (n < kMaxSettleSteps && anyAwake(world)) {
        step();
        ++n;
    }
    return n;
}

double bareBox2D(int n, bool settled, float& checksum) {
    b2World world({0, -9.81f});
    b2BodyDef groundDef;
    groundDef.position.Set(0, -0.5f);
    b2PolygonShape ground;
    ground.SetAsBox(50, 0.5f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &ground;
    groundFixture.friction = 0.4f;  // the collider's default
    world.CreateBody(&groundDef)->CreateFixture(&groundFixture);
    std::vector<b2Body*> boxes;
    b2PolygonShape shape;
    shape.SetAsBox(kHalf, kHalf);
    for (int i = 0; i < n; ++i) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position = startOf(i, columnsFor(n));
        d.angularDamping = 0.05f;
        b2FixtureDef f;
        f.shape = &shape;
        f.density = 1 / (4 * kHalf * kHalf);
        f.friction = 0.4f;
        b2Body* b = world.CreateBody(&d);
        b->CreateFixture(&f);
        boxes.push_back(b);
    }
    auto step = [&] { world.Step(kDt, 8, 3); };
    if (settled) settle(world, step);
    double t = measured(labelOf("box2d", n, settled), step);
    checksum = 0;
    for (b2Body* b : boxes) checksum += b->GetPosition().y;
    return t;
}

class StepCounter : public tb::Behaviour {
public:
    static void describe(tb::TypeBuilder<StepCounter>&) {}
    void onStep() override { ++steps; }
    long steps = 0;
};

double engineLoop(int n, bool settled, const std::filesystem::path& dir, float& checksum) {
    tb::Trace trace;
    tb::Log log(trace);
    log.setQuiet(true);
    tb::Resources resources({dir});
    tb::Settings settings(dir / "settings.json");
    tb::Input input;
    tb::Engine engine(resources, settings, input, log);
    tb::PhysicsWorld physics(engine);
    auto floor = engine.create("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->transform().setLocalScale({100, 1, 1});
    floor->addComponent<tb::BoxCollider2D>();
    std::vector<tb::SceneObject*> boxes;
    for (int i = 0; i < n; ++i) {
        // Built inactive and then woken, as the loader does, so Box2D gets the same shapes in the
        // same order as the bare loop and both runs simulate the very same pile.
        auto o = engine.create("Box");
        o->setActive(false);
        b2Vec2 p = startOf(i, columnsFor(n));
        o->transform().setPosition({p.x, p.y, 0});
        o->addComponent<tb::Rigidbody2D>();
        o->addComponent<tb::BoxCollider2D>()->size = {2 * kHalf, 2 * kHalf};
        o->addComponent<StepCounter>();
        o->setActive(true);
        boxes.push_back(o.get());
    }
    engine.tick(0);  // starts the behaviours; no step yet
    auto step = [&] { engine.tick(kDt); };
    int before = settled ? settle(physics.box2d(), step) : 0;
    double t = measured(labelOf("engine", n, settled), step);
    checksum = 0;
    for (auto* b : boxes) checksum += b->transform().position().y;
    if (boxes.empty() || boxes.front()->getComponent<StepCounter>()->steps != kSteps + before) {
        std::fprintf(stderr, "the engine did not step once per frame\n");
        std::exit(1);
    }
    return t;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    auto dir = std::filesystem::temp_directory_path() / ("tombik-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    tb::registerPhysicsComponents();
    tb::Registry::instance().add<StepCounter>("StepCounter");
    std::printf("%8s %6s %12s %12s %7s   %s\n", "pile", "boxes", "box2d (s)", "engine (s)", "ratio",
                "pile height sums");
    std::string only = argc > 2 ? argv[2] : "";
    for (bool settled : {false, true})
        for (int n : {300, 1000}) {
            if (!only.empty() && only != (settled ? "settled" : "awake")) continue;
            std::vector<double> bare, eng;
            float sumBare = 0, sumEngine = 0;
            for (int r = 0; r < repeats; ++r) {  // interleaved, so a slow spell hits both sides
                bare.push_back(bareBox2D(n, settled, sumBare));
                eng.push_back(engineLoop(n, settled, dir, sumEngine));
            }
            double b = median(bare), e = median(eng);
            std::printf("%8s %6d %12.4f %12.4f %7.3f   %.2f / %.2f\n", settled ? "settled" : "awake", n, b, e, e / b,
                        sumBare, sumEngine);
        }
    std::filesystem::remove_all(dir);
    return 0;
}
