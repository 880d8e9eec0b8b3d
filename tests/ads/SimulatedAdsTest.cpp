// The simulated network: its loading modes, and the ads it draws and lets the player close.
#include <gtest/gtest.h>

#include "AdsHarness.h"
#include "BonusProbe.h"
#include "game/ads/AdsCenter.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/ads/SimulatedAdsView.h"

namespace {

using tb::AdsCenter;
using tb::SimulatedAds;
using tbtest::AdsHarness;

// Shown means that the object exists and that it and its parents are active. A name that is not
// found also gives false, so an EXPECT_FALSE on it passes for an absent object too.
bool partShown(AdsHarness& a, const char* name) {
    auto o = a.h.engine->find(name);
    return o && o->activeInHierarchy();
}

TEST(SimulatedAds, LoadingModes) {
    struct Row {
        const char* mode;
        float before, after;  // seconds after the request: not loaded yet, loaded (0: never)
    };
    // The slow row is checked at 2.5 s, still empty, and then 1 s later at 3.5 s, loaded. The
    // never row is checked once at 10 s, and its 0 skips the second wait. The ready row needs a
    // single frame.
    const Row rows[] = {{"ready", 0, 1.f / 60}, {"slow", 2.5f, 3.5f}, {"never", 10, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        AdsHarness a(r.mode);
        a.load("AnaMenu");
        a.h.frames(1);
        AdsCenter::instance->RewardLoadUzak();
        a.seconds(r.before);
        EXPECT_FALSE(AdsCenter::instance->isRewardLoaded());
        // The clock already stands at before, so only the difference is run.
        if (r.after > 0) a.seconds(r.after - r.before);
        EXPECT_EQ(AdsCenter::instance->isRewardLoaded(), r.after > 0);
        EXPECT_EQ(a.count("reward_loaded"), r.after > 0 ? 1 : 0);
        EXPECT_EQ(partShown(a, "AdBanner"), r.after > 0) << "a banner appears once it has loaded";
    }
}

TEST(SimulatedAds, BannerIsDrawnOnTheMenusOnly) {
    AdsHarness a;
    a.load("AnaMenu");
    a.h.frames(2);
    EXPECT_TRUE(partShown(a, "AdBanner"));
    a.load("level1");
    a.h.frames(1);
    EXPECT_FALSE(partShown(a, "AdBanner"));
    a.load("LevelSec");
    a.h.frames(1);
    EXPECT_TRUE(partShown(a, "AdBanner"));
    // Removing the banner must outlast a scene change: a menu loaded afterwards would otherwise
    // show it again.
    AdsCenter::instance->bannerYoket();
    a.load("AnaMenu");
    a.h.frames(1);
    EXPECT_FALSE(partShown(a, "AdBanner"));
}

TEST(SimulatedAds, OnAWindowTheVideoWaitsForThePlayerToClose) {
    // The second argument turns headless mode off, so the video card does not close by itself.
    AdsHarness a("ready", false);
    a.load("level1");
    a.h.frames(2);
    AdsCenter::instance->RewardLoadUzak();
    a.h.frames(1);
    AdsCenter::instance->RewardGoster();
    a.seconds(1);
    EXPECT_TRUE(partShown(a, "AdScreen"));
    EXPECT_EQ(a.count("reward_earned"), 0);
    // With the second already run this ends 1 s past the video's length. The reward is earned by
    // then, but the close is a separate event that waits for the player.
    a.seconds(float(SimulatedAds::kVideoSeconds));
    EXPECT_EQ(a.count("reward_earned"), 1);
    EXPECT_EQ(a.count("reward_closed"), 0);
    EXPECT_TRUE(partShown(a, "AdScreen")) << "the card stays until closed";

    a.closeAd();
    a.h.frames(2);
    EXPECT_EQ(a.count("reward_closed"), 1);
    EXPECT_FALSE(partShown(a, "AdScreen"));
    // The setting is back at 0 while the new level's probe holds 15 balls, so the bonus was handed
    // over once and is not left for another load.
    EXPECT_EQ(a.h.settings.getInt("RewardEkle"), 0) << "the reloaded level took the bonus";
    // The card stayed up a while after the reward: the level that comes after it has the bonus.
    EXPECT_EQ(a.h.engine->find("TombikMain")->getComponent<tbtest::BonusProbe>()->TopSayisi, 15);
    EXPECT_EQ(a.count("scene:level1"), 2) << "one restart, after the close";
}

TEST(SimulatedAds, InterstitialCardClosesByTheButtonOrHeadlessByItself) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        AdsHarness a("ready", headless);
        a.load("level1");
        a.h.frames(2);
        AdsCenter::instance->InterGoster();
        a.h.frames(1);
        EXPECT_TRUE(partShown(a, "AdScreen"));
        // Just past the headless closing time: the headless card has gone, and the window's card
        // is still up.
        a.seconds(float(SimulatedAds::kHeadlessSeconds) + 0.1f);
        EXPECT_EQ(partShown(a, "AdScreen"), !headless);
        // Scheduled for the next frame, so the two frames run below take it in. A release away
        // from the button must not close the card.
        a.touches.script.push_back({a.h.engine->time().frameCount + 1, tb::TouchPhase::Ended, {10, 10}});  // off the button
        a.h.frames(2);
        EXPECT_EQ(partShown(a, "AdScreen"), !headless);
        // In the headless round the card has already gone, and this extra close must do no harm.
        a.closeAd();
        a.h.frames(2);
        EXPECT_FALSE(partShown(a, "AdScreen"));
        // Used up: showing it again shows nothing until a new one is fetched.
        AdsCenter::instance->InterGoster();
        a.h.frames(1);
        EXPECT_FALSE(partShown(a, "AdScreen"));
    }
}

}  // namespace
