// A level's rating is its best: a win stores the stars it earned only when they beat what is
// stored, and progress is never lowered by replaying an earlier level.
#include <gtest/gtest.h>

#include "support/LevelRun.h"

namespace {

using tbtest::levelInput;
using tbtest::LevelRun;
using tbtest::playLevel;

struct Stored {
    int before, after;
};

class BestRating : public ::testing::TestWithParam<Stored> {};

// level2's recorded win pops one star bubble.
TEST_P(BestRating, AWinStoresItsStarsOnlyWhenTheyBeatTheStoredOnes) {
    const Stored s = GetParam();
    std::vector<std::string> set;
    if (s.before >= 0) set = {"--set", "level2star=" + std::to_string(s.before), "--set", "sonLevel=9"};
    LevelRun o = playLevel("level2", levelInput("level2", "win"), 45, set);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    ASSERT_EQ(o.dump["flags"]["ToplamYildiz"], 1);
    EXPECT_EQ(o.fullStars(), 1) << "the menu shows this win's stars, not the stored best";
    EXPECT_EQ(o.stored("level2star"), s.after);
    EXPECT_EQ(o.stored("sonLevel"), s.before >= 0 ? 9 : 3);
}

INSTANTIATE_TEST_SUITE_P(Level2, BestRating,
                         ::testing::Values(Stored{-1, 1}, Stored{0, 1}, Stored{1, 1}, Stored{2, 2}, Stored{3, 3}),
                         [](const ::testing::TestParamInfo<Stored>& i) {
                             return i.param.before < 0 ? std::string("Unplayed") : "Stored" + std::to_string(i.param.before);
                         });

}  // namespace
