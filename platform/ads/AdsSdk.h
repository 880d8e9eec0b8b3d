#pragma once
#include <functional>
#include <memory>
#include <string>

#include "AdTypes.h"

namespace tb {

// A banner ad. It appears once loaded unless hidden; after destroy() it is gone for good.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

// A full-screen ad shown between levels.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Showing one that has not loaded is left to the network: it shows nothing.
    virtual void show() = 0;
    virtual void destroy() = 0;
};

// A video that grants a reward when watched to the end. A shown video is used up.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    AdEvent<RewardedAd, AdArgs> onAdLoaded;
    AdEvent<RewardedAd, AdArgs> onAdOpening;
    AdEvent<RewardedAd, AdArgs> onAdClosed;
    AdEvent<RewardedAd, AdReward> onUserEarnedReward;
};

// The mobile ads network as the game uses it. Every callback and event arrives on the
// game's main loop, during a frame. Dropping an ad object releases it without any event.
class AdsSdk {
public:
    // The SDK of this platform: on the desktop, the simulated one.
    static AdsSdk& current();

    virtual ~AdsSdk() = default;
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> createRewardedAd(const std::string& unitId) = 0;
};

}  // namespace tb
