// The desktop program on a virtual display, as CI runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(DesktopTest, RunsAGivenNumberOfFramesInAWindowAndQuits) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path game = TOMBIK_DESKTOP;
    ASSERT_TRUE(fs::exists(game)) << game;
    tbtest::TempDir tmp;
    fs::path content = fs::path(TOMBIK_TEST_DIR) / "fixtures" / "content";
    // The tests' own dummy video driver would leave the window nowhere; the game needs X here.
    std::string cmd = "cd '" + tmp.path.string() + "' && SDL_VIDEODRIVER=x11 xvfb-run -a '" + game.string() +
                      "' --frames 120 --content '" + content.string() + "' --data data >out.txt 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream out(tmp.path / "out.txt");
    std::stringstream said;
    said << out.rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << said.str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << cmd << "\n" << said.str();
}

}  // namespace
