/*
 * Plays an ad network without one. Ad objects put callbacks with a due time in one queue, and
 * update runs those that are due. Only one full-screen ad can be up: showing it takes the screen
 * and closes the input gate, closing or dropping it gives both back. A video reports its opening,
 * reward and closing through the queue, in that order. Queue, screen and banner list hold plain
 * addresses, so each ad object must take itself out before it goes.
 */
#include "SimulatedAds.h"

#include <algorithm>
#include <stdexcept>

#include "../content/Registry.h"
#include "../core/Engine.h"
#include "../input/InputGate.h"
#include "../render/Canvas.h"
#include "../services/Log.h"
#include "SimulatedAdsView.h"

namespace tb {

namespace {
// What the simulated network grants per video; the game decides what a reward is worth.
const AdReward kReward{1, "Reward"};
constexpr int kMaxDeliveriesPerFrame = 64;  // a handler that keeps requesting cannot hang the frame
}  // namespace

// ---------------------------------------------------------------- the ad objects

class SimulatedAds::Banner : public BannerView {
public:
    // The list keeps creation order, which visibleBanner relies on; the destructor takes the
    // pointer out again.
    Banner(SimulatedAds& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) { sdk_.banners_.push_back(this); }
    ~Banner() override {
        sdk_.forget(this);
        sdk_.banners_.erase(std::remove(sdk_.banners_.begin(), sdk_.banners_.end(), this), sdk_.banners_.end());
    }
    void loadAd(const AdRequest&) override {
        if (!destroyed_) sdk_.scheduleLoad(this, [this] { loaded_ = true; });
    }
    void show() override {
        trace("banner_show");
        shown_ = true;
    }
    void hide() override {
        trace("banner_hide");
        shown_ = false;
    }
    void destroy() override {
        trace("banner_destroy");
        destroyed_ = true;
        // Drops a load still waiting; loadAd queues no new one after this.
        sdk_.forget(this);
    }
    // Show and hide only set a wish, so a banner hidden before its load arrives stays hidden
    // afterwards.
    bool visible() const { return loaded_ && shown_ && !destroyed_; }
    const std::string& unit() const { return unit_; }

private:
    SimulatedAds& sdk_;
    std::string unit_;
    bool loaded_ = false, shown_ = true, destroyed_ = false;
};

class SimulatedAds::Interstitial : public InterstitialAd {
public:
    Interstitial(SimulatedAds& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}
    ~Interstitial() override { leave(); }
    void loadAd(const AdRequest&) override {
        trace("inter_load", unit_);
        if (!destroyed_) sdk_.scheduleLoad(this, [this] { loaded_ = true; });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        trace("inter_show");
        // Refused before the ad is marked as used: one that meets a busy screen stays loaded for a
        // later try.
        if (!loaded_ || sdk_.screen_ != Screen::None) return;
        loaded_ = false;
        sdk_.showScreen(Screen::Interstitial, this, unit_);
    }
    void destroy() override {
        trace("inter_destroy");
        destroyed_ = true;
        loaded_ = false;
        leave();
    }

private:
    // Takes the ad out of the queue and off the screen, so neither is left with the address of a
    // deleted object.
    void leave() {
        sdk_.forget(this);
        sdk_.dropScreen(this);
    }
    SimulatedAds& sdk_;
    std::string unit_;
    bool loaded_ = false, destroyed_ = false;
};

class SimulatedAds::Video : public RewardedAd {
public:
    Video(SimulatedAds& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}
    ~Video() override {
        sdk_.forget(this);
        sdk_.dropScreen(this);
    }
    void loadAd(const AdRequest&) override {
        trace("reward_load", unit_);
        sdk_.scheduleLoad(this, [this] {
            // Set before the event is raised, so a handler can call show() at once.
            loaded_ = true;
            trace("reward_loaded");
            onAdLoaded.raise(*this, {});
        });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        trace("reward_show");
        if (!loaded_ || sdk_.screen_ != Screen::None) return;
        loaded_ = false;
        sdk_.showScreen(Screen::Video, this, unit_);
        // Queued rather than raised here, so the handler runs from update and not inside the
        // caller's show().
        sdk_.schedule(this, [this] {
            trace("reward_opening");
            onAdOpening.raise(*this, {});
        });
    }
    // The video owns the queued entry: deleting the object before delivery cancels the reward
    // event.
    void earn() {
        sdk_.schedule(this, [this] {
            if (Engine* e = engineOrNull())
                e->log().trace().event("ad", {{"op", "reward_earned"}, {"amount", kReward.amount}, {"type", kReward.type}});
            onUserEarnedReward.raise(*this, kReward);
        });
    }
    // By the time this event is delivered closeScreen has freed the screen, so a handler can show
    // another ad.
    void close() {
        sdk_.schedule(this, [this] {
            trace("reward_closed");
            onAdClosed.raise(*this, {});
        });
    }

private:
    SimulatedAds& sdk_;
    std::string unit_;
    bool loaded_ = false;
};

// ---------------------------------------------------------------- the network

SimulatedAds& SimulatedAds::instance() {
    static SimulatedAds sdk;
    return sdk;
}

// An unknown word throws before anything is changed, the headless setting included.
void SimulatedAds::configure(const std::string& loading, bool headless) {
    SimulatedAds& s = instance();
    if (loading == "ready")
        s.loading_ = Loading::Ready;
    else if (loading == "slow")
        s.loading_ = Loading::Slow;
    else if (loading == "never")
        s.loading_ = Loading::Never;
    else
        throw std::invalid_argument("ads: expected ready, slow or never, got \"" + loading + "\"");
    s.headless_ = headless;
}

// Turns the exception for a missing engine into null, so ads can be created, traced and deleted
// without one.
Engine* SimulatedAds::engineOrNull() {
    try {
        return &Engine::current();
    } catch (const MissingRef&) {
        return nullptr;
    }
}

// Unscaled time keeps ads running while the game's time is slowed or stopped. Without an engine
// the clock reads 0.
double SimulatedAds::now() {
    Engine* e = engineOrNull();
    return e ? e->time().unscaledTime : 0;
}

void SimulatedAds::trace(const char* op, const std::string& unit) {
    Engine* e = engineOrNull();
    if (!e) return;
    nlohmann::json f = {{"op", op}};
    if (!unit.empty()) f["unit"] = unit;
    e->log().trace().event("ad", std::move(f));
}

void SimulatedAds::initialize(std::function<void()> onComplete) {
    // Must come before the callback is queued: a new view forgets entries owned by the network
    // itself, and this callback is one of them.
    ensureView();
    if (onComplete) schedule(this, std::move(onComplete));
}

std::unique_ptr<BannerView> SimulatedAds::createBanner(const std::string& unitId, AdSize, AdPosition) {
    ensureView();
    trace("banner_create", unitId);
    return std::make_unique<Banner>(*this, unitId);
}

std::unique_ptr<InterstitialAd> SimulatedAds::createInterstitial(const std::string& unitId) {
    ensureView();
    return std::make_unique<Interstitial>(*this, unitId);
}

std::unique_ptr<RewardedAd> SimulatedAds::createRewardedAd(const std::string& unitId) {
    ensureView();
    return std::make_unique<Video>(*this, unitId);
}

void SimulatedAds::ensureView() {
    if (view_) return;
    Engine* e = engineOrNull();
    if (!e) return;
    // A new view means a new engine: what waited for the old one has nobody left to hear it.
    forget(this);
    Registry::instance().add<SimulatedAdsView>("SimulatedAdsView");
    auto root = e->create("SimulatedAds");
    e->surviveLoads(*root);
    root->addComponent<Canvas>();
    root->addComponent<SimulatedAdsView>();
    view_ = root;
}

void SimulatedAds::scheduleLoad(const void* owner, std::function<void()> fire) {
    // Nothing is queued, so the ad stays unloaded and no event tells of it.
    if (loading_ == Loading::Never) return;
    queue_.push_back({owner, now() + (loading_ == Loading::Slow ? kSlowLoadSeconds : 0), std::move(fire)});
}

void SimulatedAds::schedule(const void* owner, std::function<void()> fire) {
    queue_.push_back({owner, now(), std::move(fire)});
}

void SimulatedAds::forget(const void* owner) {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [owner](const Pending& p) { return p.owner == owner; }),
                 queue_.end());
}

void SimulatedAds::setInputGate(InputGate* gate) {
    gate_ = gate;
    // A gate that arrives while an ad is up has missed showScreen, so it is closed here.
    if (gate_ && screen_ != Screen::None) gate_->close();
}

const Input& SimulatedAds::playerInput() const { return gate_ ? gate_->player() : Engine::current().input(); }

// `ad` must be the pointer of the concrete class that `s` stands for, as update and closeScreen
// cast it back from void*.
void SimulatedAds::showScreen(Screen s, void* ad, const std::string& unit) {
    if (gate_) gate_->close();
    screen_ = s;
    screenAd_ = ad;
    screenUnit_ = unit;
    shownAt_ = now();
    earned_ = false;
}

// Unlike closeScreen, this raises no closed event. An ad that does not hold the screen changes
// nothing, so deleting one ad leaves another's screen up.
void SimulatedAds::dropScreen(const void* ad) {
    if (screenAd_ != ad) return;
    screen_ = Screen::None;
    screenAd_ = nullptr;
    if (gate_) gate_->open();
}

void SimulatedAds::update(double t) {
    // A video of 5 seconds shown at 12 earns its reward on the first update from 17 on; earned_
    // keeps that to once per showing.
    if (screen_ == Screen::Video && !earned_ && t >= shownAt_ + videoLength()) {
        earned_ = true;
        static_cast<Video*>(screenAd_)->earn();
        // Without a window the ad closes itself; otherwise it stays up until closeScreen is
        // called. The reward is queued first and so arrives before the closing.
        if (headless_) closeScreen();
    } else if (screen_ == Screen::Interstitial && headless_ && t >= shownAt_ + kHeadlessSeconds) {
        closeScreen();
    }
    for (int n = 0; n < kMaxDeliveriesPerFrame; ++n) {
        // Takes the first entry in queue order that is due, not the one due earliest. The search
        // starts afresh each time, as a callback may add or remove entries.
        auto it = std::find_if(queue_.begin(), queue_.end(), [t](const Pending& p) { return p.due <= t; });
        if (it == queue_.end()) break;
        // Moved out and erased before the call, since the callback may change the queue or delete
        // the ad that owns the entry.
        auto fire = std::move(it->fire);
        queue_.erase(it);
        fire();
    }
}

void SimulatedAds::closeScreen() {
    // Needs screenAd_, so it comes before the reset. A video closed before its end gets this event
    // without a reward.
    if (screen_ == Screen::Video) static_cast<Video*>(screenAd_)->close();
    screen_ = Screen::None;
    screenAd_ = nullptr;
    if (gate_) gate_->open();
}

SimulatedAds::Screen SimulatedAds::screen() const { return screen_; }
const std::string& SimulatedAds::screenUnit() const { return screenUnit_; }
bool SimulatedAds::rewardEarned() const { return earned_; }

double SimulatedAds::videoLeft(double t) const {
    // Zero both when no video is up and once the reward is earned.
    if (screen_ != Screen::Video || earned_) return 0;
    return std::max(0.0, shownAt_ + videoLength() - t);
}

const std::string* SimulatedAds::visibleBanner() const {
    // Searched from the back, so the newest visible banner wins; null means none is visible.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if ((*it)->visible()) return &(*it)->unit();
    return nullptr;
}

}  // namespace tb
