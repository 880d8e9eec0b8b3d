#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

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
        EXPECT_TRUE(s.save());
    }
    Settings again(file);
    EXPECT_EQ(again.getInt("sonLevel"), 4);
    EXPECT_EQ(again.getInt("level3star"), -2);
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

TEST(SettingsTest, CorruptFileIsMovedAsideAndDefaultsUsed) {
    for (const char* junk : {"{\"a\": 1,", "[1,2]", "{\"a\": \"text\"}", "\x01\x02garbage"}) {
        TempDir d;
        auto file = d.path / "settings.json";
        std::ofstream(file) << junk;
        std::string warning;
        Settings s(d.path / "unused.json");
        s = Settings(d.path / "unused.json");
        Settings loaded(file);
        EXPECT_EQ(loaded.getInt("a"), 0) << junk;
        EXPECT_TRUE(std::filesystem::exists(d.path / "settings.json.corrupt")) << junk;
        loaded.setInt("a", 2);
        EXPECT_TRUE(loaded.save());
        EXPECT_EQ(Settings(file).getInt("a"), 2);
    }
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
