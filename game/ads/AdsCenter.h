#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdsConfig.h"
#include "platform/ads/AdsSdk.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The game's one contact with the ads network, alive for the whole run: a banner on the
// menus, an interstitial fetched for every level, and the rewarded video whose reward is
// 10 extra balls in the restarted level. Everyone reaches it through `instance`.
class AdsCenter : public Behaviour {
public:
    static inline AdsCenter* instance = nullptr;

    // Set on the scene object to tell the reward indicators a video is ready, once.
    bool FakeLoad = false;

    static void describe(TypeBuilder<AdsCenter>& t);
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onAfterFrame() override;
    void onDisable() override;
    void onDestroy() override;

    bool isRewardLoaded() const;
    void RewardGoster();
    void RewardLoadUzak();
    void ReklamCache();
    void InterYukle();
    void InterGoster();
    void bannerGoster();
    void bannerGizle();
    void bannerYoket();

    // Handlers of the current rewarded video.
    void HandleRewardedAdLoaded(RewardedAd& sender, const AdArgs& args);
    void HandleRewardedAdOpening(RewardedAd& sender, const AdArgs& args);
    void HandleOnAdClosed(RewardedAd& sender, const AdArgs& args);
    void HandleUserEarnedReward(RewardedAd& sender, const AdReward& reward);

private:
    void BannerYukle();
    void RewardYukle();
    void AjaxMenusUpdate();
    void OdulVer();
    void ResetReward();
    void OnEnableD(const std::string& scene);
    void detachHandlers();
    // Tells the reward button of the level menus that a video is ready (true) or over.
    void rewardButtons(bool ready);
    const AdUnits& units() const { return TEST ? config_.test : config_.production; }

    bool TEST = false;
    bool RewardGeldi = false;
    bool handlesOK = false;
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewardBasedVideo;
    bool bannerOK = false;
    int ReklamGordu = 0;
    bool AdVideoClosed = false;
    // Between the video's opening and its closing: the close reloads the level, so the
    // hand-out's own reload waits for it (a reload under the video would spend the bonus
    // on a level the close then throws away).
    bool videoOnScreen_ = false;

    AdsConfig config_;
    int sceneListener_ = 0;
    int handlers_[4] = {};
};

}  // namespace tb
