// The desktop program on a virtual display, as CI runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/SimRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Asks the shell and goes by its exit code. The name is pasted in unquoted, so pass plain program
// names only.
bool have(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0; }

// Runs a shell script on a fresh virtual display; its output lands in out.txt.
int onDisplay(const fs::path& dir, const std::string& script, std::string& said) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the shell starts it. The cd makes relative names such as data and trace.jsonl land in
    // the test's own directory.
    std::ofstream(dir / "run.sh") << "set -u\ncd '" << dir.string() << "'\n" << script;
    // With -a xvfb-run picks a free display number, so tests running side by side do not collide.
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x800x24' bash '" + (dir / "run.sh").string() + "' >'" +
                      (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    said = tbtest::readFile(dir / "out.txt");
    // std::system returns a wait status, not an exit code. A shell ended by a signal has no exit
    // code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopTest, RunsAGivenNumberOfFramesInAWindowAndQuits) {
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path game = TOMBIK_DESKTOP;
    ASSERT_TRUE(fs::exists(game)) << game;
    tbtest::TempDir tmp;
    fs::path content = fs::path(TOMBIK_TEST_DIR) / "fixtures" / "content";
    // The tests' own dummy video driver would leave the window nowhere; the game needs X here.
    std::string said;
    // The game is the script's last command, so rc is the game's own exit code.
    int rc = onDisplay(tmp.path,
                       "SDL_VIDEODRIVER=x11 '" + game.string() + "' --frames 120 --content '" + content.string() +
                           "' --data data\n",
                       said);
    EXPECT_EQ(rc, 0) << said;
}

TEST(DesktopTest, HelpSaysHowToStartItWithoutOpeningAWindow) {
    ASSERT_TRUE(fs::exists(TOMBIK_DESKTOP));
    tbtest::TempDir tmp;
    // Started directly, without the virtual display. Input comes from /dev/null, so the program
    // cannot sit waiting on a terminal.
    int status = std::system(("'" + std::string(TOMBIK_DESKTOP) + "' --help >'" + (tmp.path / "help.txt").string() +
                              "' 2>&1 </dev/null")
                                 .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string help = tbtest::readFile(tmp.path / "help.txt");
    for (const char* s : {"usage: tombik", "--scene", "--frames", "--data", "F11", "F12"})
        EXPECT_NE(help.find(s), std::string::npos) << s << " in\n" << help;
}

// A window manager takes the window to the taskbar and back and makes it fullscreen; away
// from the front the level stops, its pause menu opens and its music holds.
TEST(DesktopTest, MinimizedTheLevelStopsAndF11FillsTheScreen) {
    for (const char* tool : {"xvfb-run", "xdotool", "openbox"})
        if (!have(tool)) GTEST_SKIP() << tool << " is not installed";
    tbtest::TempDir tmp;
    constexpr double kAway = 3;
    std::string said;
    // The script takes its start time before it launches the game and its end time after the game
    // has quit, so "ran" covers start-up, play and the time away. The search with --sync waits for
    // the window to appear, and the sleeps give the game time to react to each step. The lines
    // beginning with window, screen, quit and ran are what the checks below read.
    int rc = onDisplay(tmp.path,
                       "openbox >/dev/null 2>&1 & sleep 1\n"
                       "start=$(date +%s%N)\n"
                       "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '" + std::string(TOMBIK_DESKTOP) +
                           "' --scene ilkLevel --data data --trace trace.jsonl --dump dump.json >game.txt 2>&1 &\n"
                           "game=$!\n"
                           "win=$(xdotool search --sync --onlyvisible --name '^Tombik$' | head -1)\n"
                           "xdotool windowactivate --sync $win; sleep 0.5\n"
                           "xdotool windowminimize --sync $win; sleep " + std::to_string(kAway) + "\n"
                           "xdotool windowactivate --sync $win; sleep 0.5\n"
                           "xdotool key F11; sleep 1\n"
                           "echo window $(xdotool getwindowgeometry $win | sed -n 's/.*Geometry: //p')\n"
                           "echo screen $(xdotool getdisplaygeometry | tr ' ' x)\n"
                           "kill -TERM $game; wait $game; echo quit $?\n"
                           "echo ran $(( ($(date +%s%N) - start) / 1000000 ))\n",
                       said);
    // The last command is an echo, so this only says that the script got through. The game's own
    // exit code comes in the "quit" line.
    ASSERT_EQ(rc, 0) << said;
    // Gives the rest of the line after the first "key " in the output, or nothing if the key is
    // absent. For "quit 0" and the key "quit" it gives "0".
    auto value = [&](const std::string& key) {
        size_t at = said.find(key + " ");
        if (at == std::string::npos) return std::string();
        return said.substr(at + key.size() + 1, said.find('\n', at) - at - key.size() - 1);
    };
    EXPECT_EQ(value("quit"), "0") << said << tbtest::readFile(tmp.path / "game.txt");
    EXPECT_EQ(value("window"), value("screen")) << "F11 fills the screen\n" << said;

    std::vector<std::string> ops;
    std::istringstream trace(tbtest::readFile(tmp.path / "trace.jsonl"));
    for (std::string line; std::getline(trace, line);) {
        json e = json::parse(line);
        if (e["ev"] == "music") ops.push_back(e["op"]);
    }
    // Minimizing pauses, coming back resumes and the TERM signal stops. Only the order is
    // compared, because the frame numbers vary in a run on real time.
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "pause", "resume", "stop"}));

    json dump = json::parse(tbtest::readFile(tmp.path / "dump.json"));
    // A missing value becomes 0 so that stod does not throw. The limit below is then -2.75, which
    // fails the check. A run of 8000 ms would allow a level time below 5.25 s.
    const double ran = std::stod(value("ran").empty() ? "0" : value("ran")) / 1000;  // milliseconds
    EXPECT_LT(dump["time"].get<double>(), ran - kAway + 0.25)
        << "the level's clock stood still while the window was away";
    // The window is in front again by now, yet the level stays frozen: coming back does not close
    // the pause menu.
    EXPECT_EQ(dump["timeScale"], 0);
    // Stays false if the dump has no such object, so a missing menu fails as a hidden one does.
    bool menuUp = false;
    for (auto& o : dump["objects"])
        if (o["path"] == "Kontroller/PauseMenu") menuUp = o["activeInHierarchy"];
    EXPECT_TRUE(menuUp) << "the level waits behind its pause menu";
}

}  // namespace
