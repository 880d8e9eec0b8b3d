// The smallest inputs that once crashed, hung or silently misled the game, each kept as it was
// found by the monkey and fuzz runs (tests/reliability/chaos.py). They run through the real
// runner, so the sanitizer build checks them too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/SimRunner.h"

namespace {

namespace fs = std::filesystem;
using tbtest::SimRun;

// A copy of the game's content with one file replaced.
class BrokenGameContent : public ::testing::Test {
protected:
    // Must stay above content, whose initialiser reads tmp.path: members are built in the order
    // they are declared.
    tbtest::TempDir tmp;
    fs::path content = tmp.path / "content";

    void SetUp() override {
        fs::copy(TOMBIK_CONTENT_DIR, content, fs::copy_options::recursive);
    }
    // Creates missing folders, so a case may add a new file as well as overwrite one. Binary mode
    // keeps the bytes as given, which the broken UTF-8 and the PNG with its zero bytes depend on.
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((content / file).parent_path());
        std::ofstream(content / file, std::ios::binary) << text;
    }
    // Puts the content and data folders in front of the test's own arguments. The data folder lies
    // in tmp, so runs within one test share their stored settings while separate tests do not.
    SimRun sim(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", content.string(), "--data", (tmp.path / "data").string()});
        return tbtest::runSim(args, tmp.path);
    }
    // Drops the newlines at the end, then takes what follows the last one left: "a\nb\n\n" becomes
    // "a\nb" and gives "b". Where no newline is found, npos + 1 wraps to 0, so a single line comes
    // back whole and an empty text stays empty.
    static std::string lastLine(const std::string& text) {
        std::string t = text.substr(0, text.find_last_not_of('\n') + 1);
        return t.substr(t.find_last_of('\n') + 1);
    }
};

// Closes as many levels as it opens, so the text is well formed and only its depth is at fault:
// nested("[", "", "]", 3) gives "[[[]]]".
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// The camera comes first and is followed by a comma, so objects must hold at least one object, or
// several with commas between them; an empty string would leave a trailing comma and break the
// JSON itself.
std::string scene(const std::string& objects) {
    return R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}, )" + objects + "]}";
}

// One broken file: its path is relative to the content folder, and text replaces the whole of it.
// An empty scene means that the run gets no --scene argument.
struct Case {
    const char* what;
    const char* file;
    std::string text;
    const char* scene;
    std::vector<std::string> said;  // the one line names all of these
};

TEST_F(BrokenGameContent, EachBrokenFileEndsTheRunWithOneLineNamingIt) {
    // The numbers sit just past a type's range: 1e999 exceeds a double, 1e39 a float (about
    // 3.4e38), and 4294967296 is 2^32, which cut to 32 bits would pass as 0. The PNG gives its
    // length of 16, 8 bytes of signature, 4 of chunk length and 4 of chunk name, because its zero
    // bytes would otherwise end the string early.
    const std::vector<Case> cases = {
        {"first scene a number", "project.json", R"({"firstScene": 5})", "", {"project.json", "firstScene"}},
        {"first scene a bool", "project.json", R"({"firstScene": true})", "", {"project.json", "firstScene"}},
        {"sorting layers not a list", "project.json", R"({"sortingLayers": {"a": 1}})", "AnaMenu",
         {"project.json", "sortingLayers"}},
        {"a layer name a number", "project.json", R"({"layers": {"8": 8}})", "AnaMenu", {"project.json", "layers"}},
        {"a sprite entry not an object", "sprites/sprites.json", R"({"sprites": {"panel": 3}})", "AnaMenu",
         {"sprites.json", "sprite \"panel\""}},
        {"a number beyond a double", "scenes/broken.json", scene(R"({"name": "a", "rotation": 1e999})"), "broken",
         {"scenes/broken.json"}},
        {"broken UTF-8 in a template", "templates/BadGuy1.json", "{\"name\": \"\xff\xfe\"}", "level1",
         {"templates/BadGuy1.json", "UTF-8"}},
        {"a position beyond a float", "scenes/broken.json", scene(R"({"name": "a", "position": [1e39, 0]})"),
         "broken", {"scenes/broken.json", "\"a\"", "position"}},
        {"negative damping", "scenes/broken.json",
         scene(R"({"name": "a", "components": [{"type": "Rigidbody2D", "linearDamping": -1}]})"), "broken",
         {"scenes/broken.json", "Rigidbody2D", "linearDamping"}},
        {"huge damping", "scenes/broken.json",
         scene(R"({"name": "a", "components": [{"type": "Rigidbody2D", "angularDamping": 1e30}]})"), "broken",
         {"Rigidbody2D", "angularDamping"}},
        {"huge radius", "scenes/broken.json",
         scene(R"({"name": "a", "components": [{"type": "CircleCollider2D", "radius": 1e30}]})"), "broken",
         {"CircleCollider2D", "radius"}},
        {"negative radius", "scenes/broken.json",
         scene(R"({"name": "a", "components": [{"type": "CircleCollider2D", "radius": -2}]})"), "broken",
         {"CircleCollider2D", "radius"}},
        {"huge box", "scenes/broken.json",
         scene(R"({"name": "a", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1e30, 1]}]})"),
         "broken", {"BoxCollider2D", "size"}},
        {"an int beyond int", "scenes/broken.json", scene(R"({"template": "TombikMain", "components": [{"type": "TombikMainSc", "TopSayisi": 4294967296}]})"),
         "broken", {"TombikMainSc", "TopSayisi"}},
        {"children nested thousands deep", "scenes/broken.json",
         scene(nested(R"({"name": "d", "children": [)", R"({"name": "d"})", "]}", 3000)), "broken",
         {"scenes/broken.json", "nested"}},
        {"an array nested 100000 deep", "scenes/broken.json", nested("[", "", "]", 100000), "broken",
         {"scenes/broken.json", "nested deeper"}},
        {"a folder named project.json", "project.json/inner", "{}", "AnaMenu", {"project.json", "not a file"}},
        {"ads.json of the wrong type, met in the first scene", "ads.json", "[1]", "AnaMenu", {"ads.json"}},
        {"ads.json broken, met in the first scene", "ads.json", "{", "AnaMenu", {"ads.json", "broken JSON"}},
        {"a broken PNG", "sprites/panel.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "garbage", "AnaMenu",
         {"sprite \"panel\""}},
        {"an animation broken", "animations/Tombik.json", "{\"states\": 3", "level1", {"animations/Tombik.json"}},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // Each case starts from a whole copy, so damage from the one before cannot answer for it.
        // The old tree has to go first: the copy has no overwrite option and throws on a file that
        // already exists.
        fs::remove_all(content, ec);
        fs::copy(TOMBIK_CONTENT_DIR, content, fs::copy_options::recursive);
        // A folder cannot be created where a file of that name stands, so the real project.json
        // makes way before write creates the folder.
        if (std::string(c.file).find("project.json/") == 0) fs::remove(content / "project.json");
        write(c.file, c.text);
        // The trace takes every error line too, broken text and all.
        std::vector<std::string> args = {"--frames", "5", "--trace", (tmp.path / "trace.jsonl").string()};
        // Without --scene the start is left to firstScene in project.json, the very value the
        // cases with an empty scene break.
        if (*c.scene) args.insert(args.end(), {"--scene", c.scene});
        SimRun r = sim(args);
        EXPECT_EQ(r.exitCode, 2) << c.what << "\n" << r.err;
        std::string line = lastLine(r.err);
        // With a start position of 0, rfind tries only the beginning of the line, so this asks for
        // a prefix. Earlier lines on stderr are allowed; the last one must carry the message.
        EXPECT_EQ(line.rfind("tombik-sim: ", 0), 0u) << c.what << ": " << line;
        for (auto& s : c.said) EXPECT_NE(line.find(s), std::string::npos) << c.what << ": " << line;
        EXPECT_EQ(r.err.find("libpng"), std::string::npos) << c.what << ": only our line, not the library's";
    }
}

// Valid JSON of the wrong shape was once only a log line: the hero stood frozen and the run
// passed. Now the level still loads with that one line naming the hero's animator, and the file
// ends the run like any other broken file (the game goes back to the menu).
TEST_F(BrokenGameContent, AnimationOfTheWrongShapeIsABrokenFile) {
    struct Shape {
        const char* what;
        std::string text;
        std::vector<std::string> said;
    };
    const std::vector<Shape> shapes = {
        {"a list for the whole file", "[1, 2]", {"expected an object"}},
        {"states an object, not a list", R"({"states": {"bekle": {"frames": ["tombik"]}}})", {"\"states\"", "a list"}},
        {"a state without its name", R"({"states": [{"frames": ["tombik"]}]})", {"state 0", "\"name\""}},
        {"fps a string", R"({"states": [{"name": "bekle", "frames": ["tombik"], "fps": "10"}]})",
         {"state \"bekle\"", "\"fps\"", "a number"}},
        {"frames one name, not a list", R"({"states": [{"name": "bekle", "frames": "tombik"}]})", {"\"frames\""}},
        {"a transition without \"to\"", R"({"states": [{"name": "bekle"}], "transitions": [{"from": "bekle", "atEnd": true}]})",
         {"transition 0", "\"to\""}},
        {"a parameter kind a number", R"({"parameters": {"mutlu": 1}, "states": [{"name": "bekle"}]})",
         {"\"parameters\"", "\"mutlu\""}},
    };
    for (const Shape& c : shapes) {
        SCOPED_TRACE(c.what);
        // No fresh copy is needed here: every shape replaces the same file, and opening it for
        // writing drops the previous text.
        write("animations/Tombik.json", c.text);
        const fs::path trace = tmp.path / "trace.jsonl";
        SimRun r = sim({"--scene", "level1", "--frames", "5", "--trace", trace.string()});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        const std::string line = lastLine(r.err);
        EXPECT_EQ(line.rfind("tombik-sim: animations/Tombik.json: ", 0), 0u) << line;
        for (auto& s : c.said) EXPECT_NE(line.find(s), std::string::npos) << line;

        std::vector<std::string> seen;  // the scenes and the errors, in order
        std::istringstream in(tbtest::readFile(trace));
        for (std::string l; std::getline(in, l);) {
            const auto e = nlohmann::json::parse(l);
            if (e["ev"] == "scene") seen.push_back("scene " + e["name"].get<std::string>());
            // The hero's animator error is shortened to a fixed label because its wording differs
            // by shape. Any other error keeps its text, so an unexpected one shows up readably in
            // the failed comparison.
            if (e["ev"] == "error") seen.push_back(e["text"].get<std::string>().find("object \"Tombik\", Animator") != std::string::npos
                                                       ? "the hero's animator"
                                                       : e["text"].get<std::string>());
        }
        // Comparing the whole list checks order and number at once: the level loads, a single
        // error names the animator, and the menu follows. A second error or a missing return to
        // the menu fails.
        EXPECT_EQ(seen, (std::vector<std::string>{"scene level1", "the hero's animator", "scene AnaMenu"}));
    }
}

// 200,000 components once took the loader quadratic time.
TEST_F(BrokenGameContent, HugeComponentListIsRefusedAtOnce) {
    std::string list;
    for (int i = 0; i < 200000; ++i) list += std::string(i ? "," : "") + R"({"type": "Bulutlar"})";
    write("scenes/broken.json", scene(R"({"name": "a", "components": [)" + list + "]}"));
    SimRun r = sim({"--scene", "broken", "--frames", "5"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(lastLine(r.err).find("components"), std::string::npos) << r.err;
}

// A component listed twice in one instance sets its list of references twice; the first list's
// waiting references once bound into the freed storage (a use-after-free under the sanitizers).
TEST_F(BrokenGameContent, ComponentGivenTwiceInAnInstanceKeepsTheLastValue) {
    write("scenes/twice.json",
          scene(R"({"name": "p"}, {"template": "Bulut", "name": "b", "components": [)"
                R"({"type": "Bulutlar", "Buluts": ["p"]}, {"type": "Bulutlar", "Buluts": ["p", "p", "p", "p", "p"]}]})"));
    SimRun r = sim({"--scene", "twice", "--frames", "5", "--dump", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = r.json();
    const auto* b = tbtest::dumpObject(dump, "b");
    ASSERT_TRUE(b);
    for (auto& c : (*b)["components"])
        if (c["type"] == "Bulutlar") {
            // One entry would mean that the first list won, six that the two were joined.
            EXPECT_EQ(c["fields"]["Buluts"].size(), 5u);
        }
}

class RunnerInput : public ::testing::Test {
protected:
    tbtest::TempDir tmp;
    // Passes the arguments on as they stand, without the --content and --data that the fixture
    // above adds, so a test names those itself where they matter.
    SimRun sim(std::vector<std::string> args) { return tbtest::runSim(args, tmp.path); }
    int scripts = 0;
    // Numbers the files in1.jsonl, in2.jsonl and so on. The table of cases is built in full before
    // the first run, so a shared name would leave every case reading the last script.
    std::string script(const std::string& line) {
        fs::path p = tmp.path / ("in" + std::to_string(++scripts) + ".jsonl");
        std::ofstream(p) << line << "\n";
        return p.string();
    }
};

TEST_F(RunnerInput, BadValuesAreOneLineAndExitTwo) {
    struct Bad {
        std::vector<std::string> args;
        std::string said;
    };
    // Made before the runs so that the path exists and is refused for being a folder, not for
    // being absent.
    fs::create_directories(tmp.path / "folder");
    const std::vector<Bad> cases = {
        {{"--input", script(R"({"frame": 1, "type": "touch", "phase": "began", "x": 1e300, "y": 5})")}, "\"x\""},
        {{"--input", script(R"({"frame": 1, "type": "touch", "phase": "began", "world": [0, 1e300]})")}, "\"world\""},
        {{"--input", script(R"({"frame": 1, "type": "touch", "phase": "began", "finger": 4294967296, "x": 1, "y": 1})")},
         "\"finger\""},
        {{"--input", script(R"({"frame": 4294967296, "type": "back"})")}, "\"frame\""},
        {{"--input", (tmp.path / "folder").string()}, "not a file"},
        {{"--scene", ""}, "--scene"},
        {{"--content", "/no/such"}, "/no/such"},
    };
    for (const Bad& b : cases) {
        std::vector<std::string> args = b.args;
        args.insert(args.end(), {"--frames", "10"});
        SimRun r = sim(args);
        EXPECT_EQ(r.exitCode, 2) << b.said << "\n" << r.err;
        // Stricter than the checks on broken content: the whole of stderr must be a single line,
        // with nothing logged before it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(b.said), std::string::npos) << r.err;
    }
}

// Stored values at the ends of int: bonus balls, star totals and a level with no scene.
TEST_F(RunnerInput, ExtremeStoredValuesPlayOn) {
    SimRun balls = sim({"--scene", "level1", "--set", "RewardEkle=2147483647", "--set", "level1star=2147483647",
                        "--frames", "30", "--dump", "-"});
    ASSERT_EQ(balls.exitCode, 0) << balls.err;
    // The stored bonus is used up when the level starts, so it reads 0 afterwards even when it
    // began at the largest int.
    EXPECT_EQ(balls.json()["settings"]["RewardEkle"], 0);

    SimRun stars = sim({"--scene", "LevelSec", "--set", "level1star=2147483647", "--set", "level2star=2147483647",
                        "--frames", "30", "--dump", "-"});
    ASSERT_EQ(stars.exitCode, 0) << stars.err;
    // The two values add up to 4294967294, which would wrap to -2 in 32 bits; the total has to
    // stop at the largest int instead.
    EXPECT_EQ(stars.json()["settings"]["Tumyildizlar"], 2147483647);
}

TEST_F(RunnerInput, StoredLevelWithNoSceneStartsTheFirstLevel) {
    // A first run only finds out where the play button stands, so the tap in the second run
    // follows the button if the menu's layout changes.
    SimRun menu = sim({"--scene", "AnaMenu", "--frames", "5", "--dump", "-"});
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    const auto dump = menu.json();
    const auto* play = tbtest::dumpObject(dump, "play");
    ASSERT_TRUE(play);
    const auto& p = (*play)["position"];
    // The stream is a temporary that closes at the end of this statement, so the script is
    // completely on disk before the second run reads it.
    std::ofstream(tmp.path / "tap.jsonl")
        << nlohmann::json{{"frame", 20}, {"type", "touch"}, {"phase", "began"}, {"finger", 0}, {"world", {p[0], p[1]}}}.dump()
        << "\n"
        << nlohmann::json{{"frame", 22}, {"type", "touch"}, {"phase", "ended"}, {"finger", 0}, {"world", {p[0], p[1]}}}.dump()
        << "\n";
    SimRun r = sim({"--scene", "AnaMenu", "--set", "KaldigimLevel=2147483647", "--input", (tmp.path / "tap.jsonl").string(),
                    "--frames", "60", "--dump", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.json()["scene"], "level1");
}

// The store cannot write: the game still starts, plays and says so once.
TEST_F(RunnerInput, UnwritableDataFolderIsToldOnceAndTheGamePlays) {
    std::ofstream(tmp.path / "afile") << "x";
    // Two ways to make saving fail: a data path that is a plain file, so no folder can be there,
    // and a data folder in which settings.json is itself a folder and cannot be opened for
    // writing.
    fs::create_directories(tmp.path / "data" / "settings.json");
    for (fs::path data : {tmp.path / "afile", tmp.path / "data"}) {
        SimRun r = sim({"--scene", "level1", "--data", data.string(), "--seconds", "10"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Counts the message by searching on from one past each hit. Zero would mean the failure
        // was hidden, two or more that it was repeated.
        size_t told = 0;
        for (size_t at = r.err.find("cannot save settings"); at != std::string::npos;
             at = r.err.find("cannot save settings", at + 1))
            ++told;
        EXPECT_EQ(told, 1u) << r.err;
    }
}

}  // namespace
