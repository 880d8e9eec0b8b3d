// The reward indicators and the remove-ads label in the game's own menus, run by tombik-sim.
#include <gtest/gtest.h>

#include "AdSession.h"
#include "game/ads/AdsRemover.h"

namespace {

using nlohmann::json;
using tbtest::AdSession;

struct Look {
    bool spinner, icon;
    bool operator==(const Look&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Look& l) { return o << "spinner " << l.spinner << ", icon " << l.icon; }
Look look(const AdSession::Run& r, const std::string& item) { return {r.active(item + "/rotater"), r.active(item + "/ikon")}; }

TEST(RewardIndicators, TheMainMenuVideoItemWaitsThenShowsTheVideoIsReady) {
    AdSession s;
    s.args = {"--ads", "slow"};
    AdSession::Run waiting = s.play(60);
    EXPECT_TRUE(look(waiting, "video").spinner);
    EXPECT_EQ(waiting.frameOf({{"ev", "ad"}, {"op", "reward_load"}}), 0) << "the menu asks for a video as it opens";
    AdSession::Run ready = s.play(300);
    EXPECT_EQ(look(ready, "video"), (Look{false, true}));
}

// The video the level asked for as it started is ready by the win, or never comes.
TEST(RewardIndicators, TheLevelMenusVideoButtonFollowsTheVideo) {
    struct Row {
        const char* ads;
        Look shown;
        const char* onPress;
    };
    for (const Row& row : {Row{"slow", {false, true}, "reeklam video yuklenmiş"},
                           Row{"never", {true, false}, "reklam yok, uzak çağır"}}) {
        SCOPED_TRACE(row.ads);
        AdSession s;
        s.args = {"--ads", row.ads};
        long menu = s.winFromTheMenu(1);
        AdSession::Run up = s.play(menu);
        EXPECT_EQ(look(up, "Kontroller/NextMenu/reeklamizle"), row.shown);
        s.tap(menu, up.world("Kontroller/NextMenu/reeklamizle"));
        EXPECT_GT(s.play(menu + 5).frameOf({{"ev", "log"}, {"text", row.onPress}}), 0);
    }
}

// The pause menu offers the video as the win and lose menus do: ten more balls in the level,
// started again.
TEST(RewardIndicators, ThePauseMenuVideoButtonRestartsTheLevelWithTenMoreBalls) {
    AdSession s;
    s.tap(10, s.play(5).world("play"));
    AdSession::Run intro = s.play(40);
    long level = intro.frameOf({{"ev", "scene"}, {"name", "level1"}});
    ASSERT_GT(level, 0);
    s.tap(level + 10, intro.world("Kontroller/OpenMenu/LevelBasla"));
    s.tap(level + 30, intro.world("Kontroller/PauseButt"));
    AdSession::Run paused = s.play(level + 50);
    ASSERT_TRUE(paused.active("Kontroller/PauseMenu"));
    EXPECT_EQ(look(paused, "Kontroller/PauseMenu/reeklamizle"), (Look{false, true}));
    s.tap(level + 60, paused.world("Kontroller/PauseMenu/reeklamizle"));
    AdSession::Run after = s.play(level + 300);
    EXPECT_GT(after.frameOf({{"ev", "ad"}, {"op", "reward_earned"}}), level + 60);
    EXPECT_EQ(after.dump["scene"], "level1");
    EXPECT_EQ(after.field("TombikMain", "TombikMainSc", "TopSayisi"), 3 + 10);
}

// The texts themselves are pinned by the label's own test; here the game's menus carry them,
// and a language the game has no text in reads the English one.
TEST(RemoveAdsLabel, SpeaksThePlayersLanguageOnBothMenus) {
    const std::string english = tb::AdsRemover::textFor("English");
    for (const char* scene : {"AnaMenu", "LevelSec"}) {
        for (const char* language : {"Turkish", "Arabic", "Chinese", "Russian", "English", "German"}) {
            SCOPED_TRACE(std::string(scene) + " " + language);
            AdSession s;
            s.args = {"--scene", scene, "--lang", language};
            AdSession::Run run = s.play(2);
            const auto* label = tbtest::dumpObject(run.dump, scene == std::string("AnaMenu") ? "RemoveAds" : "Main Camera/RemoveAds");
            ASSERT_TRUE(label);
            const char* own = tb::AdsRemover::textFor(language);
            EXPECT_EQ((*label)["components"][0]["text"], own ? own : english);
            EXPECT_TRUE((*label)["activeInHierarchy"].get<bool>());
        }
    }
}

// Beside the label on the level select, the same button as on the main menu.
TEST(RemoveAdsLabel, ItsButtonOnTheLevelSelectOpensWhatTheMainMenusDoes) {
    std::vector<json> links;
    for (const char* scene : {"AnaMenu", "LevelSec"}) {
        AdSession s;
        s.args = {"--scene", scene};
        s.tap(10, s.play(3).world(scene == std::string("AnaMenu") ? "NoAds" : "Main Camera/NoAds"));
        AdSession::Run r = s.play(30);
        for (auto& e : r.between(1, 30)) {
            EXPECT_NE(e["ev"], "scene") << scene;
            if (e["ev"] == "link") links.push_back(e["url"]);
        }
    }
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], links[1]);
}

}  // namespace
