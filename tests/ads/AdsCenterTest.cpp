// The ad manager across scene loads and through the reward, over the simulated network.
#include <gtest/gtest.h>

#include <set>

#include "AdsHarness.h"
#include "BonusProbe.h"
#include "game/ads/AdsCenter.h"
#include "game/level/KontrolerSc.h"
#include "platform/ads/AdsConfig.h"
#include "platform/ads/SimulatedAdsView.h"
#include "platform/content/Resources.h"
#include "platform/store/Settings.h"

namespace {

using tb::AdsCenter;
using tbtest::AdsHarness;
using Ops = std::vector<std::string>;

// On level1 the interstitial is requested twice, and the second request first destroys the earlier
// one; on AnaMenu there is a single request and nothing to destroy. Neither row has a banner_hide,
// although later loads of a level do hide the banner.
TEST(AdsCenter, FirstSceneLoadLeavesTheBannerToTheManagersStart) {
    struct Row {
        const char* scene;
        Ops ops;
    };
    const Row rows[] = {
        {"AnaMenu", {"scene:AnaMenu", "banner_create", "banner_show", "inter_load"}},
        {"level1", {"scene:level1", "inter_load", "banner_create", "banner_show", "inter_destroy", "inter_load"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        AdsHarness a;
        a.load(r.scene);
        a.h.frames(3);
        EXPECT_EQ(a.ops(), r.ops);
    }
}

// The ids come from the fixture content and appear in the order of the requests. The scene brings
// the banner and the interstitial by itself, but the video needs the explicit call.
TEST(AdsCenter, UsesTheProductionUnitsUnlessTheTestSwitchIsOn) {
    AdsHarness a;
    a.load("AnaMenu");
    a.h.frames(1);
    AdsCenter::instance->RewardLoadUzak();
    std::vector<std::string> units;
    for (auto& e : a.events())
        if (e.contains("unit")) units.push_back(e["unit"]);
    EXPECT_EQ(units, (Ops{"prod-banner", "prod-inter", "prod-reward"}));
}

// The rows run in order on one engine, each scene replacing the one before, so the manager and its
// banner have to live through all of them. ilkLevel is the case apart: it hides the banner like a
// level but fetches no interstitial.
TEST(AdsCenter, InterstitialForEveryLevelLoadAndBannerOnlyOnTheMenus) {
    struct Row {
        const char* scene;
        bool interstitial;
        const char* banner;
    };
    const Row rows[] = {
        {"level1", true, "banner_hide"},   {"level1", true, "banner_hide"},  // a reload fetches a fresh one too
        {"LevelSec", false, "banner_show"}, {"ilkLevel", false, "banner_hide"},
        {"level12", true, "banner_hide"},  {"AnaMenu", false, "banner_show"},
    };
    AdsHarness a;
    a.load("AnaMenu");
    a.h.frames(2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        size_t m = a.mark();
        a.load(r.scene);
        a.h.frames(2);
        // Every scene holds its own copy of the manager; only the first one answers.
        EXPECT_EQ(a.count("inter_load", m), r.interstitial ? 1 : 0);
        EXPECT_EQ(a.count("inter_destroy", m), r.interstitial ? 1 : 0);
        EXPECT_EQ(a.count(r.banner, m), 1);
        // With the check above, this proves that the opposite banner call was not made.
        EXPECT_EQ(a.count("banner_show", m) + a.count("banner_hide", m), 1);
    }
    EXPECT_EQ(a.count("banner_create"), 1);
}

TEST(AdsCenter, ASecondManagerRemovesItself) {
    AdsHarness a;
    a.load("AnaMenu");
    a.h.frames(2);
    AdsCenter* first = AdsCenter::instance;
    a.load("LevelSec");
    a.h.frames(1);
    // Counting objects alone would also pass if the newcomer had replaced the first manager, so
    // the pointer is compared too.
    EXPECT_EQ(AdsCenter::instance, first);
    EXPECT_EQ(a.objectsNamed("AdsCenter"), 1);
    EXPECT_EQ(a.count("banner_create"), 1);
}

// With loading set to "never" no ad arrives, so each call finds everything missing. The three
// steps depend on their order: ReklamCache does nothing until a video has been requested once, and
// RewardGoster makes that request. No frames run in between, so the ops come straight from the
// calls.
TEST(AdsCenter, TopUpAndShowRequestWhatIsMissing) {
    AdsHarness a("never");
    a.load("AnaMenu");
    a.h.frames(2);
    AdsCenter& ads = *AdsCenter::instance;

    size_t m = a.mark();
    ads.ReklamCache();  // no video was ever asked for: not even the missing interstitial is fetched
    EXPECT_EQ(a.ops(m), Ops{});

    m = a.mark();
    ads.RewardGoster();  // nothing to show: a video is asked for instead
    EXPECT_EQ(a.ops(m), Ops{"reward_load"});

    m = a.mark();
    ads.ReklamCache();
    EXPECT_EQ(a.ops(m), (Ops{"inter_destroy", "inter_load", "reward_load"}));
}

TEST(AdsCenter, TopUpLeavesLoadedAdsAlone) {
    AdsHarness a;
    a.load("AnaMenu");
    a.h.frames(1);
    AdsCenter::instance->RewardLoadUzak();
    // The frame lets the requested video arrive. Without it the top-up would meet an ad still on
    // its way instead of a loaded one.
    a.h.frames(1);
    size_t m = a.mark();
    AdsCenter::instance->ReklamCache();
    EXPECT_EQ(a.ops(m), Ops{});
}

// Starts each test in level1 with a video loaded and the game paused at time scale 0, so the
// reload after the video has to work while game time stands still.
struct RewardedLevel : ::testing::Test {
    AdsHarness a;
    void SetUp() override {
        a.load("level1");
        a.h.frames(2);
        AdsCenter::instance->RewardLoadUzak();
        a.h.frames(1);
        ASSERT_TRUE(AdsCenter::instance->isRewardLoaded());
        // The video is watched from a lose menu: the game stands still behind it.
        tb::KontrolerSc::GamePaused = true;
        a.h.engine->time().timeScale = 0;
    }
    // GamePaused is static and outlives the engine, so it would leak into the tests that follow.
    void TearDown() override { tb::KontrolerSc::GamePaused = false; }
    int sceneLoads(size_t from) const { return a.count("scene:level1", from); }
    // The probe is looked up afresh each time, because a reload replaces TombikMain and its probe
    // with new ones.
    int balls() const { return a.h.engine->find("TombikMain")->getComponent<tbtest::BonusProbe>()->TopSayisi; }
};

TEST_F(RewardedLevel, RewardEarnedAndClosedInOneFrameReloadsOnceAndGrantsOnce) {
    size_t m = a.mark();
    AdsCenter::instance->RewardGoster();
    // Stops on the very frame of the reward, before the reloaded level can take the bonus out of
    // the settings. The limit of 120 frames keeps a lost reward from hanging the test.
    for (int i = 0; i < 120 && a.count("reward_earned", m) == 0; ++i) a.h.frames(1);
    // Headless, the video plays to its end and closes at once: both events in the same frame.
    auto ev = a.events();
    // The two start values differ on purpose: if neither event came, the comparison below would
    // still fail.
    long earnedFrame = -1, closedFrame = -2;
    for (size_t i = m; i < ev.size(); ++i) {
        if (ev[i]["ev"] == "ad" && ev[i]["op"] == "reward_earned") earnedFrame = ev[i]["frame"];
        if (ev[i]["ev"] == "ad" && ev[i]["op"] == "reward_closed") closedFrame = ev[i]["frame"];
    }
    EXPECT_EQ(earnedFrame, closedFrame);
    ASSERT_TRUE(a.h.settings.waitForWrites());  // the store's writer thread has it on the disk
    // A second Settings object reads the file itself, which shows the bonus is on disk and not
    // just in memory.
    EXPECT_EQ(tb::Settings(a.h.settings.file()).getInt("RewardEkle"), 10) << "saved at once";

    a.seconds(1);  // well past "ResetReward" at 0.1 s
    EXPECT_EQ(a.ops(m), (Ops{"reward_show", "reward_opening", "reward_earned", "reward_closed", "scene:level1",
                             "inter_destroy", "inter_load", "banner_hide"}));
    // One load matters for the balls as well. The first gives 5 + 10 = 15 and clears "RewardEkle",
    // so a further load would start a new probe with no bonus and end at 5.
    EXPECT_EQ(sceneLoads(m), 1);
    EXPECT_EQ(tbtest::BonusProbe::grants, 1);
    EXPECT_EQ(balls(), 15);
    EXPECT_EQ(a.h.settings.getInt("RewardEkle"), 0);
    EXPECT_FALSE(tb::KontrolerSc::GamePaused);
    EXPECT_EQ(a.h.engine->time().timeScale, 1);
    EXPECT_TRUE(a.logged("HandleRewardedAd Opening event received"));
    EXPECT_TRUE(a.logged("HandleReward received 1 Reward"));
    EXPECT_TRUE(a.logged("reward kapandı !!"));
}

TEST_F(RewardedLevel, VideoClosedEarlyReloadsWithoutBonus) {
    size_t m = a.mark();
    AdsCenter::instance->RewardGoster();
    // Ten frames are well short of the headless video's length of about a second. The two seconds
    // after the close run past the point where it would have ended, so a late reward or a second
    // reload would show up.
    a.h.frames(10);
    a.closeAd();
    a.seconds(2);
    EXPECT_EQ(a.count("reward_closed", m), 1);
    EXPECT_EQ(a.count("reward_earned", m), 0);
    EXPECT_EQ(sceneLoads(m), 1);
    EXPECT_EQ(tbtest::BonusProbe::grants, 0);
    EXPECT_EQ(balls(), 5);
    EXPECT_EQ(a.h.settings.getInt("RewardEkle"), 0);
    EXPECT_TRUE(a.logged("reward kapandı !!"));
}

// Goes through the button instead of calling the manager: the first press finds no video and
// requests one, the second plays it. The ops after the second press must equal those of a direct
// RewardGoster call.
TEST(AdsCenter, RewardButtonOfALevelMenuPlaysTheVideoAndTheLevelRestartsWithTenMoreBalls) {
    AdsHarness a;
    a.load("level1");
    a.h.frames(2);
    auto button = a.h.engine->find("reeklamizle");
    auto icon = button->transform().find("ikon"), spinner = button->transform().find("rotater");
    EXPECT_TRUE(spinner->activeSelf());

    a.tap({640, 360});  // nothing loaded yet: the press asks for a video
    // Two frames carry the touch down and up, and the third leaves room for the video to arrive
    // and the button to swap its spinner for the icon.
    a.h.frames(3);
    ASSERT_EQ(a.count("reward_loaded"), 1);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(spinner->activeSelf());

    size_t m = a.mark();
    a.tap({640, 360});
    a.seconds(2);
    EXPECT_EQ(a.ops(m), (Ops{"reward_show", "reward_opening", "reward_earned", "reward_closed", "scene:level1",
                             "inter_destroy", "inter_load", "banner_hide"}));
    EXPECT_EQ(a.h.engine->find("TombikMain")->getComponent<tbtest::BonusProbe>()->TopSayisi, 15);
    EXPECT_EQ(a.h.settings.getInt("RewardEkle"), 0);
}

TEST(AdsConfig, ShippedSettingsNameEveryUnitAndPickTheTestUnits) {
    tb::AdsConfig c = tb::AdsConfig::load(tb::Resources({TOMBIK_CONTENT_DIR}));
    EXPECT_FALSE(c.appId.empty());
    // A set drops duplicates, so a test unit equal to a production unit would leave 5 entries
    // instead of 6. An empty id still counts as one entry and is checked for separately.
    std::set<std::string> ids{c.production.banner, c.production.interstitial, c.production.rewarded,
                              c.test.banner,       c.test.interstitial,       c.test.rewarded};
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_FALSE(ids.count(""));
    // Holds for either value of TEST, so flipping the switch in the shipped settings does not
    // break this test.
    EXPECT_EQ(c.units().rewarded, c.TEST ? c.test.rewarded : c.production.rewarded);
}

TEST(AdsConfig, AWrongSettingNamesItsField) {
    auto j = nlohmann::json::parse(R"({"appId":"a","TEST":false,
        "production":{"banner":"b","interstitial":"i","rewarded":"r"},
        "test":{"banner":"b","interstitial":"i"}})");
    try {
        tb::AdsConfig::parse(j);
        FAIL() << "accepted a missing unit";
    } catch (const tb::ContentError& e) {
        // The error must quote the full path of the field, as "rewarded" alone would not tell
        // which of the two groups lacks it.
        EXPECT_NE(std::string(e.what()).find("\"test.rewarded\""), std::string::npos) << e.what();
    }
    // A field that is present but holds a number is refused just like a missing one.
    j["test"]["rewarded"] = 3;
    EXPECT_THROW(tb::AdsConfig::parse(j), tb::ContentError);
}

}  // namespace
