/*
 * Loads scenes and templates from JSON and checks the objects, references and error texts that
 * come out. The good scenes are read from the fixture folder, while each broken one is written to
 * a temporary folder and loaded by an engine that has a fallback scene. loadSceneNow() switches
 * during the call, whereas loadScene() only accepts or refuses the name and the switch happens in
 * the next tick. The order tests rely on the shared Recorder journal, which the fixture empties
 * first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "TestBehaviours.h"
#include "support/EngineFixture.h"

using namespace tb;
using namespace tbtest;
using ::testing::HasSubstr;

namespace {

// TOMBIK_TEST_DIR is a macro that must be defined by the build.
std::filesystem::path coreContent() { return std::filesystem::path(TOMBIK_TEST_DIR) / "fixtures" / "core"; }

struct Scenes : ::testing::Test {
    EngineHarness h{coreContent()};
    Engine& e = *h.engine;
    void SetUp() override {
        registerTestComponents();
        Recorder::journal().clear();
    }
};

TEST_F(Scenes, TemplateInstanceWithOverrides) {
    ASSERT_TRUE(e.loadSceneNow("one")) << e.contentError();
    auto t = e.find("T1");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tag, "Kotu");
    EXPECT_EQ(t->layer, 9);
    EXPECT_EQ(t->transform().localScale(), (Vec3{2, 2, 1}));
    auto r = t->getComponent<Recorder>();
    EXPECT_EQ(r->label, "thing");
    EXPECT_EQ(r->count, 5) << "override wins over the template value";
    EXPECT_EQ(r->target.get(), t->transform().find("eye").get()) << "template-relative reference follows the copy";
    EXPECT_TRUE(t->transform().find("hat")->activeSelf());
    EXPECT_EQ(t->transform().childCount(), 3);
    EXPECT_EQ(t->transform().find("extra")->transform().localRotation(), 45);
    // An object outside the template can also refer into it, and it has to end up at the "eye" of
    // this instance.
    EXPECT_EQ(e.find("pointer")->getComponent<Recorder>()->target.get(), t->transform().find("eye").get());
    Vec3 eye = t->transform().find("eye")->transform().position();
    EXPECT_NEAR(eye.x, 3, 1e-5);
    EXPECT_NEAR(eye.y, 1.5, 1e-5);
}

TEST_F(Scenes, LoadReplacesAllButSurvivorsAndListenersRunBeforeStart) {
    ASSERT_TRUE(e.loadSceneNow("one"));
    e.surviveLoads(*e.find("keeper"));
    // The listener writes into the same journal as the hooks, so its place among them can be
    // compared.
    e.addSceneLoadListener([](const std::string& n) { Recorder::journal().push_back("listener:" + n); });
    e.tick(0.01f);
    Recorder::journal().clear();
    ASSERT_TRUE(e.loadScene("two"));
    e.tick(0.01f);
    EXPECT_EQ(e.sceneName(), "two");
    EXPECT_TRUE(e.find("keeper"));
    EXPECT_FALSE(e.find("T1"));
    auto& j = Recorder::journal();
    // An entry that is not there gives the size of the journal, which is how the check below sees
    // that start has not run yet. The journal is held by reference, so the same helper also sees
    // what the last tick adds.
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("thing:destroy"), pos("other:create"));
    EXPECT_LT(pos("other:enable"), pos("listener:two"));
    EXPECT_EQ(pos("other:start"), long(j.size())) << "start waits for the next frame";
    e.tick(0.01f);
    EXPECT_GT(pos("other:start"), pos("listener:two"));
}

// Both names are refused at once with one logged error each, the second because it would climb out
// of the scenes folder. Nothing is left waiting, so the tick changes no scene.
TEST_F(Scenes, UnknownSceneIsLoggedAndTheSceneStays) {
    ASSERT_TRUE(e.loadSceneNow("one"));
    EXPECT_FALSE(e.loadScene("nowhere"));
    EXPECT_FALSE(e.loadScene("../one"));
    e.tick(0.01f);
    EXPECT_EQ(e.sceneName(), "one");
    EXPECT_EQ(h.log.errorCount(), 2);
    EXPECT_THAT(h.trace(), HasSubstr("scene not found"));
}

// Each broken file must name the file, the object path and the field, and say what was expected.
struct BrokenCase {
    const char* json;
    std::vector<const char*> mustSay;
};

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, NamesFileObjectAndField) {
    registerTestComponents();
    TempDir dir;
    std::filesystem::create_directories(dir.path / "scenes");
    std::filesystem::copy(coreContent() / "templates", dir.path / "templates");
    // The stream is a temporary that is closed at the end of the statement, so the text is
    // completely on disk before the engine reads it.
    std::ofstream(dir.path / "scenes" / "bad.json") << GetParam().json;
    std::ofstream(dir.path / "scenes" / "AnaMenu.json") << R"({"objects":[{"name":"menu"}]})";
    EngineHarness h{dir.path};
    tb::EngineConfig cfg;
    // The harness engine was made without this fallback scene. It is destroyed before its
    // successor is built, as both work on the harness's own resources, settings, input and log.
    h.engine.reset();
    cfg.fallbackScene = "AnaMenu";
    h.engine = std::make_unique<Engine>(h.resources, h.settings, h.input, h.log, cfg);
    EXPECT_FALSE(h.engine->loadSceneNow("bad"));
    for (const char* s : GetParam().mustSay) EXPECT_THAT(h.engine->contentError(), HasSubstr(s));
    EXPECT_EQ(h.engine->sceneName(), "AnaMenu") << "a broken scene sends the player to the menu";
}

// Nested objects are reported by path: the bad field of "b" shows up as "a"/children[0] "b". The
// first case is not valid JSON at all, because of the comma before the closing brace, so it is
// reported by line instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContent,
    ::testing::Values(
        BrokenCase{"{\"objects\": [\n  {\"name\": \"a\",}\n]}", {"scenes/bad.json", "line 2"}},
        BrokenCase{R"({"objects":[{"name":"a","components":[{"type":"Nope"}]}]})", {"scenes/bad.json", "\"a\"", "unknown component type \"Nope\""}},
        BrokenCase{R"({"objects":[{"name":"a","children":[{"name":"b","components":[{"type":"Recorder","count":"x"}]}]}]})",
                   {"\"a\"/children[0] \"b\"", "Recorder", "field \"count\"", "expected int"}},
        BrokenCase{R"({"objects":[{"name":"a","components":[{"type":"Recorder","colour":1}]}]})", {"unknown field \"colour\""}},
        BrokenCase{R"({"objects":[{"template":"missing"}]})", {"template \"missing\"", "not found"}},
        BrokenCase{R"({"objects":[{"name":"a","components":[{"type":"Recorder","target":"no/such"}]}]})", {"field \"target\"", "no object at path \"no/such\""}},
        BrokenCase{R"({"objects":[{"name":"a","position":[1]}]})", {"field \"position\"", "expected [x, y]"}},
        BrokenCase{R"({"objects":[{"name":"a","layer":"Nowhere"}]})", {"field \"layer\""}},
        BrokenCase{R"({"objects":[{"template":"../templates/thing"}]})", {"not a valid resource name"}}));

// Slashes may separate folders, but empty parts, "..", a leading or trailing slash, backslashes
// and spaces are refused. "a/../../b" shows that ".." is caught in the middle of a name as well.
TEST(ResourceNames, NeverEscapeTheContentFolder) {
    for (const char* bad : {"", "..", "../x", "/etc/passwd", "a/../../b", "a//b", "a/", "x\\y", "a b"})
        EXPECT_FALSE(Resources::validName(bad)) << bad;
    for (const char* good : {"level1", "menu_sol", "ui/panel", "iceball-2"}) EXPECT_TRUE(Resources::validName(good)) << good;
}

}  // namespace
