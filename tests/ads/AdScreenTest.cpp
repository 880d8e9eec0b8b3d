// Full-screen ads in the real game, as a player meets them: a video from the win menu, the
// interstitial after a win, and what a finger or the back key does while one is up.
#include <gtest/gtest.h>

#include "AdSession.h"

namespace {

using nlohmann::json;
using tbtest::AdSession;

// Nothing the game does for itself: a scene load, a stored value, a change of time scale.
std::vector<std::string> gameEffects(const std::vector<json>& events) {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e["ev"] == "scene" || e["ev"] == "store" || e["ev"] == "timescale" || e["ev"] == "save") out.push_back(e.dump());
    return out;
}

TEST(FullScreenAds, TheFirstPressOfTheVideoButtonPlaysItAndTheBonusLandsInThatLevel) {
    AdSession s;
    long menu = s.winFromTheMenu(1);
    s.tap(menu, s.play(menu).world("Kontroller/NextMenu/reeklamizle"));
    AdSession::Run r = s.play(menu + 120);
    EXPECT_GT(r.frameOf({{"ev", "ad"}, {"op", "reward_show"}}), 0) << "a press only asked for a video";
    EXPECT_EQ(r.frameOf({{"ev", "log"}, {"text", "reklam yok, uzak çağır"}}), -1);
    EXPECT_EQ(r.dump["scene"], "level1");
    EXPECT_EQ(r.field("TombikMain", "TombikMainSc", "TopSayisi"), 13) << "3 balls and the bonus of 10";
    EXPECT_EQ(r.dump["settings"]["RewardEkle"], 0);
}

// The pause button lies under the video's close button: that tap closes the video early.
TEST(FullScreenAds, ATapOnAGameButtonUnderTheVideoChangesNothing) {
    struct Row {
        const char* target;
        bool onTheCloseButton;
    };
    for (const Row& row : {Row{"Kontroller/NextMenu/home", false}, Row{"Kontroller/NextMenu/reeklamizle", false},
                           Row{"Kontroller/PauseButt", true}}) {
        SCOPED_TRACE(row.target);
        AdSession s;
        long menu = s.winFromTheMenu(1);
        AdSession::Run up = s.play(menu);
        s.tap(menu, up.world("Kontroller/NextMenu/reeklamizle"));
        s.tap(menu + 20, up.world(row.target));  // the headless video plays for a second
        AdSession::Run r = s.play(menu + 150);
        long shown = r.frameOf({{"ev", "ad"}, {"op", "reward_show"}});
        long closed = r.frameOf({{"ev", "ad"}, {"op", "reward_closed"}});
        ASSERT_GT(shown, 0);
        EXPECT_EQ(closed == menu + 22, row.onTheCloseButton);
        EXPECT_EQ(gameEffects(r.between(shown + 1, closed)), std::vector<std::string>{});
        EXPECT_EQ(r.frameOf({{"ev", "timescale"}, {"value", 0.0}}), -1) << "the level paused under the video";
        EXPECT_EQ(r.dump["scene"], "level1");
        EXPECT_EQ(r.field("TombikMain", "TombikMainSc", "TopSayisi"), row.onTheCloseButton ? 3 : 13);
        EXPECT_EQ(r.dump["settings"]["RewardEkle"], 0);
        int reloads = 0, shows = 0;
        for (auto& e : r.between(shown + 1, menu + 150)) {
            reloads += e["ev"] == "scene";
            shows += e["ev"] == "ad" && e["op"] == "reward_show";
        }
        EXPECT_EQ(reloads, 1) << "the level restarts once, when the video closes";
        EXPECT_EQ(shows, 0);
    }
}

TEST(FullScreenAds, TheBackKeyEndsTheVideoEarlyWithoutTheReward) {
    AdSession s;
    long menu = s.winFromTheMenu(1);
    s.tap(menu, s.play(menu).world("Kontroller/NextMenu/reeklamizle"));
    s.back(menu + 20);
    AdSession::Run r = s.play(menu + 150);
    long closed = r.frameOf({{"ev", "ad"}, {"op", "reward_closed"}});
    EXPECT_EQ(closed, menu + 20);
    EXPECT_EQ(r.frameOf({{"ev", "ad"}, {"op", "reward_earned"}}), -1);
    EXPECT_EQ(r.frameOf({{"ev", "timescale"}, {"value", 0.0}}), -1) << "the back key paused the level under the video";
    EXPECT_EQ(r.dump["scene"], "level1") << "closing a video restarts the level";
    EXPECT_EQ(r.field("TombikMain", "TombikMainSc", "TopSayisi"), 3);
}

// The interstitial after the win of level 2 has its close button over the pause button.
TEST(FullScreenAds, TheInterstitialTakesTheTapAndTheBackKeyThatCloseIt) {
    struct Row {
        const char* how;
        bool back;
    };
    for (const Row& row : {Row{"tap on the pause button", false}, Row{"back key", true}}) {
        SCOPED_TRACE(row.how);
        AdSession s;
        s.args = {"--set", "KaldigimLevel=2"};
        s.tap(10, json::array({0, 0}));
        long last = s.append("level2.win.jsonl", 12);
        long shown = s.play(last + 600).frameOf({{"ev", "ad"}, {"op", "inter_show"}});
        ASSERT_GT(shown, 0);
        AdSession::Run before = s.play(shown + 5);
        ASSERT_TRUE(before.active("SimulatedAds/AdScreen"));
        if (row.back)
            s.back(shown + 10);
        else
            s.tap(shown + 10, before.world("Kontroller/PauseButt"));
        EXPECT_FALSE(s.play(shown + 20).active("SimulatedAds/AdScreen")) << "the ad stayed up";
        AdSession::Run r = s.play(shown + 200);
        EXPECT_EQ(r.frameOf({{"ev", "timescale"}, {"value", 0.0}}), -1) << "the level paused under the ad";
        EXPECT_FALSE(r.active("Kontroller/PauseMenu"));
        EXPECT_TRUE(r.active("Kontroller/NextMenu")) << "the win menu came as without the ad";
    }
}

}  // namespace
