#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../core/Ref.h"
#include "AdsSdk.h"

namespace tb {

class Engine;
class Input;
class InputGate;
class SceneObject;

// The ads network on the desktop: the game draws its ads itself (SimulatedAdsView), a banner
// strip at the bottom, a full-screen interstitial card and a rewarded-video card with a
// countdown. Every call and every event is written to the trace as an "ad" event.
//
// Loading: "ready" loads each request at the next delivery, "slow" after kSlowLoadSeconds,
// "never" not at all. Headless runs have no player: a shown video plays to its end after
// 1 s and closes, an interstitial closes after 1 s, unless the input closes them first.
// Events wait in a queue and are delivered during a frame, by the view.
//
// A full-screen ad owns the screen as on a phone: it closes the input gate it is given, so no
// touch, click or back key reaches the game until the ad is gone.
class SimulatedAds : public AdsSdk {
public:
    static constexpr double kSlowLoadSeconds = 3;
    static constexpr double kVideoSeconds = 5;
    static constexpr double kHeadlessSeconds = 1;

    enum class Screen { None, Interstitial, Video };

    static SimulatedAds& instance();
    // Throws std::invalid_argument for a loading mode other than ready, slow or never.
    static void configure(const std::string& loading, bool headless);
    // The gate between the player's input and the game; null: the ads take nothing from the game.
    void setInputGate(InputGate* gate);

    void initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;

    // --- for the view
    // Plays the shown video on and delivers the events that are due.
    void update(double now);
    // The player's close button on a full-screen ad: a video closed before its end grants nothing.
    void closeScreen();
    // What the player did this frame, seen from the ads above the game.
    const Input& playerInput() const;
    Screen screen() const;
    const std::string& screenUnit() const;
    // Seconds of video left (0 once the reward is earned).
    double videoLeft(double now) const;
    double videoLength() const { return headless_ ? kHeadlessSeconds : kVideoSeconds; }
    bool rewardEarned() const;
    // The unit of the banner on screen, or null when none is visible.
    const std::string* visibleBanner() const;

private:
    class Banner;
    class Interstitial;
    class Video;
    enum class Loading { Ready, Slow, Never };
    struct Pending {
        const void* owner;
        double due;
        std::function<void()> fire;
    };

    SimulatedAds() = default;
    static Engine* engineOrNull();
    static double now();
    static void trace(const char* op, const std::string& unit = {});
    // Runs `fire` on the main loop once the loading mode lets the load finish.
    void scheduleLoad(const void* owner, std::function<void()> fire);
    void schedule(const void* owner, std::function<void()> fire);
    void forget(const void* owner);
    void showScreen(Screen s, void* ad, const std::string& unit);
    // An ad object that goes takes its card with it.
    void dropScreen(const void* ad);
    void ensureView();

    Loading loading_ = Loading::Ready;
    bool headless_ = false;
    std::vector<Pending> queue_;
    std::vector<Banner*> banners_;
    // The full-screen ad on show: an Interstitial or a Video.
    Screen screen_ = Screen::None;
    void* screenAd_ = nullptr;
    std::string screenUnit_;
    double shownAt_ = 0;
    bool earned_ = false;
    Ref<SceneObject> view_;
    InputGate* gate_ = nullptr;
};

}  // namespace tb
