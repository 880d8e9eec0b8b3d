#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/store/Settings.h"
#include "support/EngineFixture.h"

using namespace tb;
using tbtest::TempDir;

namespace {

TEST(SettingsTest, UnwrittenKeyReadsZeroAndSavedValuesComeBack) {
    TempDir d;
    auto file = d.path / "settings.json";
    {
        Settings s(file);
        EXPECT_EQ(s.getInt("sonLevel"), 0);
        s.setInt("sonLevel", 4);
        s.setInt("level3star", -2);
        EXPECT_TRUE(s.dirty());
        s.save();
    }  // the store waits for its writer on the way out
    Settings again(file);
    EXPECT_EQ(again.getInt("sonLevel"), 4);
    EXPECT_EQ(again.getInt("level3star"), -2);
}

// The file is written by hand, not by the JSON library: keys that need escaping, many keys
// (past the room kept for new ones) and the extremes of int read back the same, and the text is
// what the library itself would write.
TEST(SettingsTest, AnyKeyAndValueReadBackAsWritten) {
    TempDir d;
    auto file = d.path / "settings.json";
    const std::vector<std::pair<std::string, int>> rows = {
        {"quote\"d", 1}, {"back\\slash", -1}, {"line\nbreak", 7}, {std::string("nul\0in", 6), 3},
        {"\x01\x1f\t\r\b\f", 9}, {"t\xc3\xbcrk\xc3\xa7" "e", 12}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"", 5}};
    nlohmann::json expected = nlohmann::json::object();
    {
        Settings s(file);
        for (auto& [k, v] : rows) s.setInt(k, v), expected[k] = v;
        for (int i = 0; i < 60; ++i) s.setInt("key" + std::to_string(i), i), expected["key" + std::to_string(i)] = i;
        s.save();
    }
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, expected.dump(1) + "\n");
    Settings again(file);
    for (auto& [k, v] : rows) EXPECT_EQ(again.getInt(k), v) << k;
    EXPECT_EQ(again.getInt("key59"), 59);
}

// The level tools play a level on and fork copies of the game to try throws: a copy has no
// writer thread, so it writes its saves itself, and neither waits for the other.
TEST(SettingsTest, AForkedCopySavesOnItsOwnAndQuits) {
    TempDir d;
    auto file = d.path / "settings.json";
    Settings s(file);
    s.setInt("sonLevel", 4);
    s.save();  // the writer thread is running from here on
    ASSERT_TRUE(s.waitForWrites());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        s.setInt("sonLevel", 5);
        s.save();
        const bool ok = s.waitForWrites();
        s.save();
        _exit(ok && Settings(file).getInt("sonLevel") == 5 ? 0 : 1);
    }
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(child, &status, WNOHANG) == 0; ++i) ::usleep(50000);
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the forked copy hung on its save";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    s.setInt("sonLevel", 6);
    s.save();
    EXPECT_TRUE(s.waitForWrites()) << "the parent's writer goes on";
    EXPECT_EQ(Settings(file).getInt("sonLevel"), 6);
}

TEST(SettingsTest, WritesWaitForTheScheduleUnlessSavedAtOnce) {
    TempDir d;
    Settings s(d.path / "settings.json");
    int saves = 0;
    s.onSave = [&] { ++saves; };
    s.setInt("a", 1);
    s.flushIfDue(10.0, 2.0);
    s.flushIfDue(11.5, 2.0);
    EXPECT_EQ(saves, 0);
    s.flushIfDue(12.0, 2.0);
    EXPECT_EQ(saves, 1);
    s.flushIfDue(20.0, 2.0);
    EXPECT_EQ(saves, 1) << "nothing new to save";
}

std::vector<std::string> asideCopies(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt") != std::string::npos) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SettingsTest, CorruptFileIsSetAsideAndDefaultsUsed) {
    for (const char* junk : {"{\"a\": 1,", "[1,2]", "\x01\x02garbage", "{\"a\": 1}{"}) {
        TempDir d;
        auto file = d.path / "settings.json";
        std::ofstream(file) << junk;
        std::vector<std::string> warnings;
        Settings loaded(file, [&](const std::string& w) { warnings.push_back(w); });
        EXPECT_EQ(loaded.getInt("a"), 0) << junk;
        EXPECT_EQ(warnings.size(), 1u) << junk;
        EXPECT_EQ(asideCopies(d.path), std::vector<std::string>{"settings.json.corrupt"}) << junk;
        loaded.setInt("a", 2);
        loaded.save();
        EXPECT_TRUE(loaded.waitForWrites());
        EXPECT_EQ(Settings(file).getInt("a"), 2);
    }
}

// Each bad value costs its own key only; the copies set aside never replace one another.
TEST(SettingsTest, BadValuesAreDroppedOneByOneAndEveryCopyIsKept) {
    TempDir d;
    auto file = d.path / "settings.json";
    const std::string stored =
        R"({"sonLevel": 7, "level3star": 3, "RewardEkle": "ten", "level4star": 2.5, "Sesvar": true,)"
        R"( "KaldigimLevel": 4294967296, "level5star": -2147483649, "HikayeOk": 2147483647})";
    for (int round = 0; round < 3; ++round) {
        std::ofstream(file) << stored;
        std::vector<std::string> warnings;
        Settings s(file, [&](const std::string& w) { warnings.push_back(w); });
        EXPECT_EQ(s.all(), (std::map<std::string, int>{{"sonLevel", 7}, {"level3star", 3}, {"HikayeOk", 2147483647}}));
        ASSERT_EQ(warnings.size(), 1u);
        for (const char* key : {"RewardEkle", "level4star", "Sesvar", "KaldigimLevel", "level5star"})
            EXPECT_NE(warnings[0].find(key), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(asideCopies(d.path),
              (std::vector<std::string>{"settings.json.corrupt", "settings.json.corrupt.1", "settings.json.corrupt.2"}));
    std::ifstream first(d.path / "settings.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), stored);
}

// A store that cannot be written (the data path is a file, a folder sits where the file goes, the
// disk is full) still starts, keeps every value in memory and on the disk as it was, says so once
// and tries again on its schedule rather than every frame.
TEST(SettingsTest, FailedSaveLosesNothingAndIsToldOnce) {
    TempDir d;
    std::ofstream(d.path / "notafolder") << "x";
    std::filesystem::create_directories(d.path / "folder.json" / "inside");
    for (auto file : {d.path / "notafolder" / "settings.json", d.path / "folder.json"}) {
        std::vector<std::string> warnings;
        Settings s(file, [&](const std::string& w) { warnings.push_back(w); });
        int saves = 0;
        s.onSave = [&] { ++saves; };
        s.setInt("sonLevel", 5);
        double t = 0;
        for (; t < 10; t += 1.0 / 60) s.flushIfDue(t, 2.0), s.waitForWrites();
        EXPECT_EQ(s.getInt("sonLevel"), 5) << file;
        EXPECT_TRUE(s.dirty()) << file;
        EXPECT_GE(saves, 2) << file;
        EXPECT_LE(saves, 6) << "a failed save is tried again on the schedule, not every frame: " << file;
        size_t told = 0;
        for (auto& w : warnings) told += w.find("cannot save settings") != std::string::npos;
        EXPECT_EQ(told, 1u) << file;
    }
}

// A real full disk: the child may write no more than a few bytes (RLIMIT_FSIZE), so every write of
// the settings fails in write() as on a full device; the file on the disk keeps its old values.
TEST(SettingsTest, FullDiskKeepsTheStoredFile) {
    TempDir d;
    auto file = d.path / "settings.json";
    {
        Settings s(file);
        s.setInt("sonLevel", 9);
        s.setInt("level1star", 3);
        s.save();
    }
    const std::string before = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{8, 8};
        setrlimit(RLIMIT_FSIZE, &lim);
        int warned = 0;
        Settings s(file, [&](const std::string& w) { warned += w.find("cannot save") != std::string::npos; });
        s.setInt("sonLevel", 10);
        s.save();
        bool ok = s.waitForWrites();
        _exit(!ok && warned == 1 && s.dirty() && s.getInt("sonLevel") == 10 && s.getInt("level1star") == 3 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    EXPECT_FALSE(std::filesystem::exists(d.path / "settings.json.tmp"));
}

// A process that saves in a loop is killed at random moments; the file must always load and
// hold either the value before or after the write in progress.
TEST(SettingsTest, SurvivesKillAtAnyMoment) {
    TempDir d;
    auto file = d.path / "settings.json";
    std::mt19937 rng(12345);
    int lastSeen = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Settings s(file);
            for (int v = s.getInt("counter") + 1;; ++v) {
                s.setInt("counter", v);
                s.setInt("mirror", v);
                s.save();
            }
        }
        usleep(std::uniform_int_distribution<int>(200, 3000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        bool warned = false;
        Settings s(file);
        s.onWarning = [&](const std::string&) { warned = true; };
        s.load();
        ASSERT_FALSE(warned) << "round " << round;
        ASSERT_FALSE(std::filesystem::exists(d.path / "settings.json.corrupt")) << "round " << round;
        int v = s.getInt("counter");
        ASSERT_EQ(v, s.getInt("mirror"));
        ASSERT_GE(v, lastSeen) << "a saved value was lost";
        lastSeen = v;
    }
    EXPECT_GT(lastSeen, 0);
}

}  // namespace
