// A watched setting ticks the settings clock on every change, whichever way it comes (a plain
// write, content loading, copying an object), and on nothing else: the physics skips its bodies
// while the clock stands still.
#include <gtest/gtest.h>

#include "platform/content/Registry.h"
#include "platform/core/Watched.h"

namespace {

using namespace tb;

struct Dial : Component {
    static void describe(TypeBuilder<Dial>& t) { t.field("level", &Dial::level, Range{0, 10}); }
    Watched<float> level = 1;
};

struct NoAssets : FieldIO {
    SpriteRef sprite(const std::string&) override { return {}; }
    ClipRef clip(const std::string&) override { return {}; }
    void deferObject(const std::string&, std::function<void(SceneObject*)>) override {}
};

TEST(WatchedTest, EveryChangeTicksTheClockAndNothingElseDoes) {
    Registry::instance().add<Dial>("WatchedDial");
    const FieldDesc& f = *Registry::instance().find("WatchedDial")->field("level");
    EXPECT_EQ(f.typeName, "float") << "content sees the plain value";
    EXPECT_EQ(f.defaultValue, 1);
    Dial a, b;
    NoAssets io;
    auto ticksOf = [](auto&& change) {
        uint64_t before = WatchedClock::now();
        change();
        return WatchedClock::now() - before;
    };

    EXPECT_EQ(ticksOf([&] { a.level = 1; }), 0u) << "the same value again";
    EXPECT_EQ(ticksOf([&] { a.level = 2; }), 1u);
    EXPECT_EQ(ticksOf([&] { f.set(a, 2, io); }), 0u);
    EXPECT_EQ(ticksOf([&] { f.set(a, 3.5, io); }), 1u) << "loaded from content";
    EXPECT_EQ(ticksOf([&] { EXPECT_THROW(f.set(a, 11, io), FieldError); }), 0u) << "a refused value";
    EXPECT_EQ(ticksOf([&] { f.copy(a, b, {}); }), 1u) << "copied with its object";
    EXPECT_EQ(ticksOf([&] { (void)float(b.level); (void)f.get(b); }), 0u) << "reads";
    EXPECT_FLOAT_EQ(b.level, 3.5f);
    EXPECT_EQ(f.get(a), 3.5);
}

}  // namespace
