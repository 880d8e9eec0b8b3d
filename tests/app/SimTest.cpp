// The headless runner, driven through its binary as tests and tools drive it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/SimRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ojson = nlohmann::ordered_json;

using tbtest::SimRun;

class SimTest : public ::testing::Test {
protected:
    // A small content folder of the tests' own, so the exact values expected here don't depend on
    // the game's levels.
    fs::path content = fs::path(TOMBIK_TEST_DIR) / "fixtures" / "content";
    tbtest::TempDir tmp;

    // Binary mode keeps the text byte for byte, line ends included, and the returned path can go
    // straight onto the command line.
    fs::path write(const std::string& name, const std::string& text) {
        fs::path p = tmp.path / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // Runs the program in the test's temporary folder. The content option goes in front of the
    // given arguments, so each test lists only what it is about.
    SimRun sim(std::vector<std::string> args, bool withContent = true) {
        if (withContent) args.insert(args.begin(), {"--content", content.string()});
        return tbtest::runSim(args, tmp.path);
    }

    // The result points into the dump passed in and is valid only while that dump lives; it is
    // null if no object has the path, which is why callers assert it before use.
    static const ojson* object(const ojson& dump, const std::string& path) { return tbtest::dumpObject(dump, path); }
};

TEST_F(SimTest, DumpHoldsTheSceneClockAndEveryObjectDepthFirst) {
    SimRun r = sim({"--scene", "fixture", "--seconds", "2", "--dump", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The ordered JSON type keeps keys as they were printed. The plain one sorts them by name, and
    // the check of the key order below would then say nothing about the output.
    ojson d = r.json();

    std::vector<std::string> keys;
    for (auto& [k, v] : d.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "frame", "time", "timeScale", "flags", "settings", "camera",
                                              "objects"}));
    EXPECT_EQ(d["scene"], "fixture");
    // Two seconds at 60 frames a second make 120 frames; the time is compared with a tolerance
    // because it is a sum of rounded steps.
    EXPECT_EQ(d["frame"], 120);
    EXPECT_NEAR(d["time"].get<double>(), 2.0, 1e-4);
    EXPECT_EQ(d["timeScale"], 1);
    EXPECT_TRUE(d["flags"].is_object());
    EXPECT_TRUE(d["settings"].is_object());

    EXPECT_EQ(d["camera"], (ojson{{"position", {0, 0, -10}}, {"size", 5}}));

    // Each parent comes just before its whole subtree: Crate1 and its Lid are listed before
    // Crate2. The inactive Hidden is listed as well, so a dump also shows what is switched off.
    std::vector<std::string> paths;
    for (auto& o : d["objects"]) paths.push_back(o["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Main Camera", "Ground", "Stack", "Stack/Crate1", "Stack/Crate1/Lid",
                                               "Stack/Crate2", "Stack/Crate2/Lid", "Stack/Hidden", "Ball", "Snow",
                                               "Title", "Beep"}));

    const ojson* lid = object(d, "Stack/Crate1/Lid");
    ASSERT_TRUE(lid);
    EXPECT_EQ((*lid)["name"], "Lid");
    EXPECT_EQ((*lid)["position"], ojson::array({3.0, -1.5, 0.0}));  // world placement, printed as authored
    EXPECT_EQ((*lid)["scale"], ojson::array({1.0, 0.2, 1.0}));      // local scale
    const ojson* crate = object(d, "Stack/Crate2");
    ASSERT_TRUE(crate);
    EXPECT_EQ((*crate)["tag"], "Kotu");
    EXPECT_EQ((*crate)["layer"], 9);
    EXPECT_EQ((*crate)["rotation"], 10);
    // Components are addressed by position, here and for the ball's body at index 1, so reordering
    // them in the fixture scene breaks these checks.
    const ojson& sprite = (*crate)["components"][0];
    EXPECT_EQ(sprite["type"], "SpriteRenderer");
    EXPECT_EQ(sprite["fields"]["sprite"], "kare");
    EXPECT_EQ(sprite["fields"]["order"], 1);
    const ojson* hidden = object(d, "Stack/Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_EQ((*hidden)["active"], false);
    // The object's own switch and the effective state are dumped separately; an object that is off
    // itself is off in the hierarchy whatever its parents are.
    EXPECT_EQ((*hidden)["activeInHierarchy"], false);

    // The ball fell under gravity and rests on the ground (top at -2.5) with its 0.5 radius.
    const ojson* ball = object(d, "Ball");
    ASSERT_TRUE(ball);
    EXPECT_NEAR((*ball)["position"][1].get<double>(), -2.0, 0.02);
    // The velocity and the kinematic flag sit on the component itself, beside its fields object
    // and not inside it.
    const ojson& body = (*ball)["components"][1];
    EXPECT_EQ(body["type"], "Rigidbody2D");
    EXPECT_EQ(body["kinematic"], false);
    EXPECT_NEAR(body["velocity"][1].get<double>(), 0.0, 0.05);
    const ojson* title = object(d, "Title");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["components"][0]["text"], "Tombik");

    // The shape readers of a dump can count on for every object: a list of components, each with a
    // type name and a fields object, even if that object is empty.
    for (auto& o : d["objects"]) {
        ASSERT_TRUE(o["components"].is_array()) << o["path"];
        for (auto& c : o["components"]) {
            EXPECT_TRUE(c["type"].is_string());
            EXPECT_TRUE(c["fields"].is_object());
        }
    }
}

TEST_F(SimTest, BadArgumentsAndBrokenContentExitTwoWithOneLineSayingWhy) {
    fs::path badInput = write("bad.jsonl", "{\"frame\":1,\"type\":\"back\"}\n{\"frame\":2,\"type\":\"touch\"}\n");
    // Arguments that must be refused, and the pieces of text that must all be in the message.
    // Giving neither length option and giving both are errors alike, and each message has to name
    // both options.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    } cases[] = {
        {{"--scene", "broken", "--frames", "1"}, {"scenes/broken.json", "line 3"}},
        {{"--scene", "fixture", "--frames", "1", "--bogus"}, {"--bogus"}},
        {{"--scene", "fixture"}, {"--frames", "--seconds"}},
        {{"--scene", "fixture", "--frames", "1", "--seconds", "1"}, {"--frames", "--seconds"}},
        {{"--scene", "fixture", "--frames", "1", "--set", "KaldigimLevel=three"}, {"--set"}},
        {{"--scene", "fixture", "--frames", "1", "--screen", "1280by720"}, {"--screen"}},
        {{"--scene", "fixture", "--frames", "1", "--ads", "sometimes"}, {"--ads"}},
        {{"--scene", "fixture", "--frames", "-5"}, {"--frames"}},
        {{"--scene", "nowhere", "--frames", "1"}, {"nowhere"}},
        {{"--scene", "fixture", "--frames", "1", "--input", badInput.string()}, {"bad.jsonl:2", "phase"}},
        {{"--scene", "fixture", "--frames", "1", "--input", (tmp.path / "missing.jsonl").string()}, {"missing.jsonl"}},
    };
    // The cases share one loop so that each is held to the same contract: exit code 2, and a
    // reason on standard error that is exactly one line long. The expectations don't stop the
    // loop, and the arguments are joined to show which case failed.
    for (auto& c : cases) {
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        SimRun r = sim(c.args);
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << "\n" << r.err;
        for (auto& m : c.mentions) EXPECT_NE(r.err.find(m), std::string::npos) << shown << "\n" << r.err;
    }
}

TEST_F(SimTest, SameSeedAndInputGiveByteIdenticalTraceAndDump) {
    fs::path input = write("input.jsonl",
                           "{\"frame\":3,\"type\":\"touch\",\"phase\":\"began\",\"finger\":0,\"x\":640,\"y\":360}\n"
                           "{\"frame\":4,\"type\":\"touch\",\"phase\":\"moved\",\"finger\":0,\"x\":600,\"y\":300}\n"
                           "{\"frame\":5,\"type\":\"touch\",\"phase\":\"ended\",\"finger\":0,\"x\":600,\"y\":300}\n"
                           "{\"frame\":6,\"type\":\"mouse\",\"action\":\"down\",\"x\":10,\"y\":20}\n"
                           "{\"frame\":7,\"type\":\"mouse\",\"action\":\"up\"}\n"
                           "{\"frame\":8,\"type\":\"back\"}\n");
    // One row for each run: the trace from its own file, then the dump from standard output. The
    // texts are kept raw, since parsing them first would hide differences in number format or key
    // order.
    std::string runs[2][2];
    for (int i = 0; i < 2; ++i) {
        fs::path trace = tmp.path / ("trace" + std::to_string(i));
        // Both runs get the same seed, input and settings; only the name of the trace file
        // differs, so the second cannot overwrite the first.
        SimRun r = sim({"--scene", "fixture", "--seconds", "3", "--seed", "7", "--input", input.string(), "--trace",
                        trace.string(), "--dump", "-", "--set", "Sesvar=1"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        runs[i][0] = tbtest::readFile(trace);
        runs[i][1] = r.out;
    }
    // The trace has to open with the scene load and then the sound, both in frame 0. The search is
    // anchored at position 0, so anything printed ahead of them fails.
    EXPECT_EQ(runs[0][0].rfind("{\"frame\":0,\"ev\":\"scene\",\"name\":\"fixture\"}\n"
                               "{\"frame\":0,\"ev\":\"sound\",\"clip\":\"bip\"}\n", 0), 0u)
        << runs[0][0];
    EXPECT_EQ(runs[0][0], runs[1][0]);
    EXPECT_EQ(runs[0][1], runs[1][1]);
    std::istringstream lines(runs[0][0]);
    std::string line;
    // Each line must be a complete JSON object on its own, so a tool can read the trace line by
    // line.
    while (std::getline(lines, line)) {
        json j = json::parse(line);
        EXPECT_TRUE(j["frame"].is_number_integer()) << line;
        EXPECT_TRUE(j["ev"].is_string()) << line;
    }
}

TEST_F(SimTest, SetValuesAreStoredBeforeTheSceneAndKeptInTheDataFolder) {
    fs::path data = tmp.path / "data";
    // One key is set twice, to 4 and then to 5, and the later value wins; the other shows that a
    // negative number is accepted. Comparing the whole settings object also proves that nothing
    // else was stored.
    SimRun first = sim({"--scene", "fixture", "--frames", "2", "--data", data.string(), "--dump", "-", "--set",
                        "KaldigimLevel=4", "--set", "level3star=-2", "--set", "KaldigimLevel=5"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.json()["settings"], (ojson{{"KaldigimLevel", 5}, {"level3star", -2}}));

    // The same data folder without any values set: the 5 can only come from what the first run
    // left on disk.
    SimRun again = sim({"--scene", "fixture", "--frames", "1", "--data", data.string(), "--dump", "-"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.json()["settings"]["KaldigimLevel"], 5);

    // Without --data every run starts from an empty store.
    SimRun fresh = sim({"--scene", "fixture", "--frames", "1", "--dump", "-"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_TRUE(fresh.json()["settings"].empty());
}

TEST_F(SimTest, ScreenshotShowsTheLastFrameThroughTheMainCamera) {
    fs::path png = tmp.path / "shot.png";
    SimRun r = sim({"--scene", "fixture", "--seconds", "1", "--screenshot", png.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    ASSERT_TRUE(raw) << IMG_GetError();
    // The loaded file may come in another pixel layout. Converting it to 32 bits a pixel lets one
    // read fetch a whole colour; the result is a new surface, so the loaded one can be freed at
    // once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    // The pitch is a row's length in bytes, so it is divided by 4 to count pixels and respects any
    // padding; the mask drops the alpha. Screen y grows downwards, so the ball at world (-3, -2)
    // is read at 640 - 216 = 424 and 360 + 144 = 504.
    auto rgb = [&](int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xffffff; };
    EXPECT_EQ(rgb(2, 700), 0xcfe3f2u);  // the camera's background
    // The ball rests at (-3, -2): 72 pixels a unit from the centre of the view.
    EXPECT_EQ(rgb(640 - 3 * 72, 360 + 2 * 72), 0x8cccffu);
    SDL_FreeSurface(s);
}

TEST_F(SimTest, FirstSceneOfTheProjectIsTheDefault) {
    // No scene is named on the command line, so the choice has to come from the content folder's
    // project.
    SimRun r = sim({"--frames", "1", "--dump", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.json()["scene"], "fixture");
}

}  // namespace
