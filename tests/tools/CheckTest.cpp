// The level checker finds each fault of a broken level, one line naming the file and the object,
// and stays silent (exit 0) over the shipped content, which a ctest entry of its own checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/SimRunner.h"

namespace {

namespace fs = std::filesystem;
using tbtest::readFile;
using tbtest::runProgram;
using tbtest::TempDir;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The output is these lines, in this order, each starting with its expected text.
void expectLinesStartingWith(const std::string& out, const std::vector<std::string>& expected) {
    auto got = lines(out);
    ASSERT_EQ(got.size(), expected.size()) << out;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].rfind(expected[i], 0), 0u) << got[i];
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
    return s;
}

// The game's content with the broken levels of tests/tools/fixtures added, and a throwing rig
// whose throwing point was renamed.
struct BrokenContent {
    TempDir tmp;
    fs::path content = tmp.path / "content";
    BrokenContent() {
        fs::copy(TOMBIK_CONTENT_DIR, content, fs::copy_options::recursive);
        for (auto& f : fs::directory_iterator(fs::path(TOMBIK_TEST_DIR) / "tools" / "fixtures"))
            fs::copy_file(f.path(), content / "scenes" / f.path().filename());
        std::string rig = readFile(content / "templates" / "TombikMain.json");
        rig = replaceAll(replaceAll(rig, "AtmaNoktasi", "AtmaNoktasiEski"), "\"name\": \"TombikMain\"",
                         "\"name\": \"TombikMainKirik\"");
        std::ofstream(content / "templates" / "TombikMainKirik.json") << rig;
    }
};

TEST(LevelCheck, EachFaultOfABrokenLevelIsOneLineNamingFileAndObject) {
    BrokenContent c;
    auto r = runProgram(TOMBIK_CHECK, {"--content", c.content.string(), "level901", "level902"}, c.tmp.path);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::string f901 = (c.content / "scenes" / "level901.json").string() + ": ";
    const std::string f902 = (c.content / "scenes" / "level902.json").string() + ": ";
    const std::vector<std::string> expected = {
        f901 + "key \"position\" twice in \"Yildiz1\"",
        f901 + "TombikMain: no child \"AtmaNoktasi\"",
        f901 + "2 star bubbles, not 3",
        f901 + "Kotu1: outside the view of a 16:9 screen",
        f901 + "Yigin1: moved from",
        f901 + "Yigin2: moved from",
        f901 + "Yigin3: moved from",
        f901 + "Kotu1: moved from",
        f901 + "Kotu2: down within 10 s with no throw",
        f902 + "scenes/level902.json: objects[5] \"Bomba1\", component Bomba, field \"PatlamaGO\": no object at path \"Hicbiryer\"",
    };
    auto got = lines(r.out);
    ASSERT_EQ(got.size(), expected.size()) << r.out;
    for (auto& want : expected) {
        int n = 0;
        for (auto& l : got) n += l.rfind(want, 0) == 0;
        EXPECT_EQ(n, 1) << want << "\n-- got:\n" << r.out;
    }
}

// A field wider than the screen is seen as far as the camera-step buttons slide the view, or as
// far as the look-out button fits it; a bad guy beyond that is still a fault.
TEST(LevelCheck, ASlidingOrFittedViewSeesAsFarAsItReaches) {
    BrokenContent c;
    auto r = runProgram(TOMBIK_CHECK, {"--content", c.content.string(), "level903", "level904"}, c.tmp.path);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    std::vector<std::string> expected;
    for (const char* scene : {"level903", "level904"})
        for (const char* screen : {"4:3", "16:9"})
            expected.push_back((c.content / "scenes" / (std::string(scene) + ".json")).string() +
                               ": Kotu3: outside the view of a " + screen + " screen");
    expectLinesStartingWith(r.out, expected);
}

// What the head-up display covers is a warning: a line of its own that leaves the exit code to
// the faults. It is found on the screen shape where it happens (the ball counter and the pause
// button keep to the corners, so each shape covers other ground), with the lift carrying the
// bad guy under the pause button only seconds after the start, and not in the same level laid
// out clear of it.
TEST(LevelCheck, WhatTheHudCoversIsAWarningForEachScreenItHappensOn) {
    BrokenContent c;
    auto r = runProgram(TOMBIK_CHECK, {"--content", c.content.string(), "level905", "level906"}, c.tmp.path);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    const std::string f905 = (c.content / "scenes" / "level905.json").string() + ": warning: ";
    const std::vector<std::string> expected = {
        f905 + "Kotu2: under the HUD's Kontroller/PauseButt on a 16:9 screen, ",
        f905 + "Yildiz1: under the HUD's TombikMain/Canvas/Image/TopText on a 16:9 screen, ",
        f905 + "Yildiz1: under the HUD's TombikMain/topsayar on a 16:9 screen, ",
        f905 + "Yildiz3: under the HUD's Kontroller/PauseButt on a 20:9 screen, ",
    };
    expectLinesStartingWith(r.out, expected);
    EXPECT_NE(r.out.find("16:9 screen, 0.50 units deep at (7."), std::string::npos)
        << "how deep at most, and where the lift had carried it (it starts at x 6): " << r.out;
}

TEST(LevelCheck, BadArgumentsExitTwoWithAReason) {
    TempDir tmp;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"}, {"nosuchscene"}, {"../level1"},
                                                 {"--content", (tmp.path / "none").string()}, {"--content"}}) {
        auto r = runProgram(TOMBIK_CHECK, args, tmp.path);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("tombik-check: "), std::string::npos) << r.err;
    }
}

}  // namespace
