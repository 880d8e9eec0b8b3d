/*
 * Runs the game's banner, interstitial and rewarded video ads from one behaviour that stays alive
 * across scene loads. The first instance claims the static pointer, loads the ad configuration and
 * listens for scene loads, which decide when the banner shows and when a new interstitial is
 * fetched. Events of the rewarded video mostly update menus and set flags; onAfterFrame later acts
 * on those flags, giving the reward and reloading the scene outside the ad callbacks. Creation has
 * to come before enabling, because the listener is added just for the claimed instance.
 */
#include "AdsCenter.h"

#include <charconv>
#include <vector>

#include "game/ads/MenuANIMajax.h"
#include "game/level/KontrolerSc.h"
#include "game/menus/PauseSc.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

namespace tb {

namespace {

constexpr int kRewardBalls = 10;  // whatever the network says a video is worth

// The live components of type T, collected first: what they do may add objects to the scene.
template <class T>
std::vector<Ref<T>> liveComponents(Engine& e, const char* objectName = nullptr) {
    std::vector<Ref<T>> found;
    for (auto& o : e.objects()) {
        // A null objectName accepts any name. This line drops inactive and destroyed objects; the
        // inner loop drops removed or disabled components.
        if (!o->activeInHierarchy() || o->destroyed() || (objectName && o->name != objectName)) continue;
        for (auto& c : o->components())
            if (auto t = std::dynamic_pointer_cast<T>(c); t && !t->removed() && t->isActiveAndEnabled()) found.emplace_back(t);
    }
    return found;
}

// A double as the shortest text that reads back the same: 10, 2.5, 0.1.
std::string shortest(double v) {
    // The shortest form of a double needs at most 24 characters, so 32 are enough. to_chars writes
    // no terminator, hence the string is built up to r.ptr.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

void AdsCenter::describe(TypeBuilder<AdsCenter>& t) {
    // OdulVer passes this same method name to invoke, so the two strings must stay equal.
    t.field("FakeLoad", &AdsCenter::FakeLoad).method("ResetReward", &AdsCenter::ResetReward);
}

void AdsCenter::onCreate() {
    if (instance && instance != this) {
        // The manager met again in a later visit to the first scene: the live one stays.
        destroy(object());
        return;
    }
    instance = this;
    engine().surviveLoads(object());
    AdsSdk::current().initialize([] {});
    // A ContentError is logged and start-up carries on with config_ as it stood.
    try {
        config_ = AdsConfig::load(engine().resources());
    } catch (const ContentError& e) {
        engine().log().error(e.what());
    }
    TEST = config_.TEST;
    if (config_.appId.empty()) engine().log().info("appId BOŞŞ");
}

void AdsCenter::onEnable() {
    // A duplicate on its way out must not listen, and a nonzero handle means this instance already
    // does. onDisable sets it back to 0 so that enabling again registers afresh.
    if (instance != this || sceneListener_) return;
    sceneListener_ = engine().addSceneLoadListener([this](const std::string& scene) { OnEnableD(scene); });
}

void AdsCenter::onStart() {
    BannerYukle();
    InterYukle();
}

void AdsCenter::onDisable() {
    // The listener goes whatever else is released: it points at this behaviour.
    if (sceneListener_) engine().removeSceneLoadListener(sceneListener_);
    sceneListener_ = 0;
    if (!handlesOK) return;
    detachHandlers();
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
}

void AdsCenter::onDestroy() {
    // A duplicate is destroyed too, and it must not clear the pointer to the live manager.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- requests

void AdsCenter::BannerYukle() {
    bannerView = AdsSdk::current().createBanner(units().banner, AdSize::SmartBanner, AdPosition::Bottom);
    bannerView->loadAd(AdRequest{});
    bannerOK = true;
    bannerView->show();
}

void AdsCenter::InterYukle() {
    if (interstitial) interstitial->destroy();
    interstitial = AdsSdk::current().createInterstitial(units().interstitial);
    interstitial->loadAd(AdRequest{});
}

void AdsCenter::RewardYukle() {
    rewardBasedVideo = AdsSdk::current().createRewardedAd(units().rewarded);
    RewardedAd& v = *rewardBasedVideo;
    // The handlers are attached before loadAd, so an event raised during the request is not
    // missed. Each slot of handlers_ belongs to one event, and detachHandlers relies on the same
    // numbering.
    handlers_[0] = v.onAdLoaded.attach([this](RewardedAd& s, const AdArgs& a) { HandleRewardedAdLoaded(s, a); });
    handlers_[1] = v.onUserEarnedReward.attach([this](RewardedAd& s, const AdReward& r) { HandleUserEarnedReward(s, r); });
    handlers_[2] = v.onAdClosed.attach([this](RewardedAd& s, const AdArgs& a) { HandleOnAdClosed(s, a); });
    handlers_[3] = v.onAdOpening.attach([this](RewardedAd& s, const AdArgs& a) { HandleRewardedAdOpening(s, a); });
    handlesOK = true;
    v.loadAd(AdRequest{});
}

void AdsCenter::detachHandlers() {
    if (!rewardBasedVideo) return;
    rewardBasedVideo->onAdLoaded.detach(handlers_[0]);
    rewardBasedVideo->onUserEarnedReward.detach(handlers_[1]);
    rewardBasedVideo->onAdClosed.detach(handlers_[2]);
    rewardBasedVideo->onAdOpening.detach(handlers_[3]);
}

void AdsCenter::OnEnableD(const std::string& scene) {
    // The search is case-sensitive: "level15" fetches an interstitial and hides the banner, while
    // "LevelSec" does not match here and shows the banner.
    if (scene.find("level") != std::string::npos) InterYukle();
    if (!bannerOK) return;
    if (scene == "LevelSec" || scene == "AnaMenu")
        bannerGoster();
    else
        bannerGizle();
}

// ---------------------------------------------------------------- public operations

bool AdsCenter::isRewardLoaded() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

// When no video is ready, this call starts a request and shows nothing itself.
void AdsCenter::RewardGoster() {
    if (isRewardLoaded())
        rewardBasedVideo->show();
    else
        RewardLoadUzak();
}

void AdsCenter::RewardLoadUzak() { RewardYukle(); }

void AdsCenter::ReklamCache() {
    // RewardYukle sets handlesOK, so before the first rewarded request this returns without
    // fetching anything.
    if (!handlesOK) return;
    if (!interstitial || !interstitial->isLoaded()) InterYukle();
    if (!isRewardLoaded()) RewardYukle();
}

// The ads below exist from the manager's start on; a caller that comes first finds nothing to do.
void AdsCenter::InterGoster() {
    if (interstitial) interstitial->show();
}

void AdsCenter::bannerGoster() {
    if (bannerView) bannerView->show();
}

void AdsCenter::bannerGizle() {
    if (bannerView) bannerView->hide();
}

void AdsCenter::bannerYoket() {
    if (bannerView) bannerView->destroy();
}

// ---------------------------------------------------------------- the reward

void AdsCenter::HandleRewardedAdLoaded(RewardedAd&, const AdArgs&) {
    AjaxMenusUpdate();
    rewardButtons(true);
}

void AdsCenter::HandleRewardedAdOpening(RewardedAd&, const AdArgs&) {
    // While this is set, ResetReward does not reload the scene under the running video.
    videoOnScreen_ = true;
    engine().log().info("HandleRewardedAd Opening event received");
}

void AdsCenter::HandleUserEarnedReward(RewardedAd&, const AdReward& reward) {
    Settings& s = engine().settings();
    // The balls are saved at once, so the grant outlasts the scene reload that follows. The amount
    // the network reports goes no further than the log.
    s.setInt("RewardEkle", kRewardBalls);
    s.save();
    engine().log().info("HandleReward received " + shortest(reward.amount) + " " + reward.type);
    RewardGeldi = true;
}

void AdsCenter::HandleOnAdClosed(RewardedAd&, const AdArgs&) {
    videoOnScreen_ = false;
    rewardButtons(false);
    engine().log().info("reward kapandı !!");
    AdVideoClosed = true;
}

void AdsCenter::onAfterFrame() {
    // The reward comes before the reload: if both flags are set in one frame, the pause is lifted
    // and the time scale restored before the scene is loaded again.
    if (RewardGeldi) {
        OdulVer();
        RewardGeldi = false;
    }
    if (AdVideoClosed) {
        // This manager outlives the load, so a flag left set would reload the scene every frame.
        AdVideoClosed = false;
        engine().loadScene(engine().sceneName());
    }
    // Setting this field refreshes the menus once, as a loaded video would, but leaves the reward
    // buttons alone.
    if (FakeLoad) {
        AjaxMenusUpdate();
        FakeLoad = false;
    }
}

void AdsCenter::OdulVer() {
    KontrolerSc::GamePaused = false;
    engine().time().timeScale = 1;
    invoke("ResetReward", 0.1f);
    for (auto& b : liveComponents<PauseSc>(engine(), "reeklamizle")) {
        b->rewardGeldiBitti();
        // Counts down once per live PauseSc found on objects of that name, not once per reward.
        --ReklamGordu;
    }
}

void AdsCenter::ResetReward() {
    // With the video still open, the reload is left to the closing event. Otherwise a stored
    // RewardEkle of 10 reloads the scene and 0 does nothing.
    if (videoOnScreen_) return;
    if (engine().settings().getInt("RewardEkle") > 0) engine().loadScene(engine().sceneName());
}

void AdsCenter::AjaxMenusUpdate() {
    for (auto& m : liveComponents<MenuANIMajax>(engine())) m->menuRewardYuklendi();
}

void AdsCenter::rewardButtons(bool ready) {
    for (auto& b : liveComponents<PauseSc>(engine(), "reeklamizle")) {
        if (ready)
            b->rewardGeldiGizle();
        else
            b->rewardGeldiBitti();
    }
}

}  // namespace tb
