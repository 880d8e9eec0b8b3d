// Play allocates nothing: every recorded win (tests/levels/<scene>.win.jsonl, so a new level is
// covered as soon as its recording is there) replays in-process with no heap allocation in any
// frame after the level's first: throws, pops, blasts, gadgets, the win and its menu included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/Recycled.h"
#include "support/AllocationCounter.h"
#include "support/RecordedWin.h"

namespace {

namespace fs = std::filesystem;

class RecordedWinAllocation : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedWinAllocation, NoFrameAfterTheFirstTouchesTheHeap) {
    if (!tb::kRecycleComponents) GTEST_SKIP() << "components come from the heap in a sanitizer build";
    tbtest::RecordedWin run(GetParam());
    ASSERT_TRUE(run.started()) << run.error();
    std::string allocating;
    int frames = 0;
    for (long f = 2; f <= tbtest::RecordedWin::kFrames; ++f) {
        tbtest::AllocationCounter::start();
        run.tick();
        long n = tbtest::AllocationCounter::stop();
        if (n > 0 && ++frames <= 12) allocating += " frame " + std::to_string(f) + ": " + std::to_string(n) + ";";
    }
    EXPECT_EQ(frames, 0) << frames << " frames allocate:" << allocating;
    EXPECT_TRUE(run.won()) << "the recording wins, so the whole way to the win menu was counted";
}

INSTANTIATE_TEST_SUITE_P(Levels, RecordedWinAllocation, ::testing::ValuesIn(tbtest::RecordedWin::scenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
