/*
 * Builds two groups of scene objects once, a banner strip and a full-screen card, then each frame
 * shows, hides and lays them out to match what SimulatedAds reports. The view decides nothing
 * about ads itself. onFrame passes the player's close to the network and drives its clock, and
 * onAfterFrame reads the resulting state and the main camera's scale before any layout. The layout
 * methods work in screen pixels from the bottom-left, and place and setText turn those into world
 * units, so ppu_, w_, h_ and stretch_ must be set first.
 */
#include "SimulatedAdsView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "../content/Resources.h"
#include "../core/Engine.h"
#include "../input/Input.h"
#include "../render/Camera.h"
#include "../render/SpriteRenderer.h"
#include "../render/TextLabel.h"
#include "../services/Log.h"
#include "SimulatedAds.h"

namespace tb {

namespace {
constexpr int kOrder = 30000;  // above anything a scene draws in the same sorting layer
constexpr Color kInk{0.16f, 0.22f, 0.32f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// The close button by the screen's short side: 64 pixels across on a 720-pixel phone.
constexpr float kCloseSize = 0.09f, kCloseMargin = 0.072f;
// At least 1, so a screen reported with no width or height still gives the close button a size
// above zero.
float shortSide(int w, int h) { return float(std::max(1, std::min(w, h))); }
}  // namespace

// The centre sits the same distance in from the right and top edges. On 720 x 1280 the margin is
// 720 * 0.072 = 51.84, giving (668.16, 1228.16); the button is drawn 64.8 pixels across and
// answers within 36.3 of that point.
Vec2 SimulatedAdsView::closeButtonCenter(int w, int h) {
    float m = shortSide(w, h) * kCloseMargin;
    return {w - m, h - m};
}

// A little beyond the drawn circle: a finger is wider than the cross.
float SimulatedAdsView::closeButtonRadius(int w, int h) { return shortSide(w, h) * kCloseSize * 0.56f; }

// The menus keep the bottom fourteenth of the screen free for it, as a 50-pixel banner on a
// 720-pixel phone; between the network's smallest and largest heights.
int SimulatedAdsView::bannerHeight(int h) { return std::clamp(int(std::lround(h * 50.0 / 720.0)), 32, 90); }

// A ContentError leaves config_ at its defaults and the build goes on, so the objects the later
// methods dereference are still made.
void SimulatedAdsView::onCreate() {
    try {
        config_ = AdsConfig::load(engine().resources());
    } catch (const ContentError& e) {
        engine().log().error(std::string("simulated ads drawn plain: ") + e.what());
    }
    // One white sprite serves all the flat rectangles, with the colour coming from each renderer.
    // If the surface can't be made, the sprite still has its width and height, so place can go on
    // scaling by it.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (white) SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    auto blank = std::make_shared<Sprite>();
    blank->name = "simulated-ads-blank";
    blank->surface = white;
    blank->width = blank->height = 4;
    blank->ppu = 4;
    // Has to be set before the first spriteOrBlank call below, which returns it as the fallback.
    blank_ = blank;

    Engine& e = engine();
    // The two parents are what onAfterFrame switches on and off; their parts follow.
    banner_ = e.create("AdBanner", &object());
    strip_ = rect(*banner_, "AdBannerStrip", blank_, {0.98f, 0.98f, 0.96f, 1}, 0);
    edge_ = rect(*banner_, "AdBannerEdge", blank_, {0.78f, 0.82f, 0.88f, 1}, 1);
    badge_ = rect(*banner_, "AdBannerBadge", blank_, {1, 0.76f, 0.22f, 1}, 1);
    badgeText_ = label(*banner_, "AdBannerBadgeText", kInk, 2);
    bannerText_ = label(*banner_, "AdBannerText", {0.3f, 0.33f, 0.38f, 1}, 2);
    // layoutBanner gives this label the pixel where its text begins, not its middle.
    bannerText_->alignment = "left";

    screen_ = e.create("AdScreen", &object());
    backdrop_ = rect(*screen_, "AdBackdrop", blank_, {0.05f, 0.07f, 0.12f, 0.94f}, 10);
    card_ = rect(*screen_, "AdCard", spriteOrBlank(config_.simulation.panelSprite), kWhite, 11);
    // Both pictures are fetched here, so layoutScreen only swaps which one art_ shows.
    videoArt_ = spriteOrBlank(config_.simulation.videoSprite);
    interstitialArt_ = spriteOrBlank(config_.simulation.interstitialSprite);
    art_ = rect(*screen_, "AdArt", videoArt_, kWhite, 12);
    title_ = label(*screen_, "AdTitle", kInk, 12);
    body_ = label(*screen_, "AdBody", {0.25f, 0.32f, 0.42f, 1}, 12);
    bar_ = rect(*screen_, "AdBar", blank_, {0.72f, 0.8f, 0.88f, 1}, 12);
    barFill_ = rect(*screen_, "AdBarFill", blank_, {0.32f, 0.74f, 0.42f, 1}, 13);
    close_ = rect(*screen_, "AdClose", spriteOrBlank(config_.simulation.closeSprite), kWhite, 14);
    banner_->setActive(false);
    screen_->setActive(false);
}

// A missing picture costs the ad its looks, not its function: an empty name or a ContentError
// gives blank_, which has a size that layoutScreen can read.
SpriteRef SimulatedAdsView::spriteOrBlank(const std::string& name) {
    if (name.empty()) return blank_;
    try {
        return engine().resources().sprite(name);
    } catch (const ContentError& e) {
        engine().log().error(std::string("simulated ads: ") + e.what());
        return blank_;
    }
}

Ref<SpriteRenderer> SimulatedAdsView::rect(SceneObject& parent, const char* name, SpriteRef sprite, Color c, int order) {
    auto o = engine().create(name, &parent);
    auto r = o->addComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->color = c;
    r->sortingLayer = config_.simulation.sortingLayer;
    r->order = kOrder + order;
    return r;
}

Ref<TextLabel> SimulatedAdsView::label(SceneObject& parent, const char* name, Color c, int order) {
    auto o = engine().create(name, &parent);
    auto l = o->addComponent<TextLabel>();
    l->color = c;
    l->sortingLayer = config_.simulation.sortingLayer;
    l->order = kOrder + order;
    return l;
}

// Reads the network's own view of the input, because the gate keeps these presses from the game
// while the ad is up. A touch or click counts where it is released, so a finger may slide onto the
// button, and one that slides off before lifting closes nothing.
bool SimulatedAdsView::closePressed() const {
    const Input& in = SimulatedAds::instance().playerInput();
    if (in.backPressed()) return true;
    int w = engine().screenWidth(), h = engine().screenHeight();
    Vec2 c = closeButtonCenter(w, h);
    float r = closeButtonRadius(w, h);
    auto inside = [&](Vec2 p) { return distance(p, c) <= r; };
    for (int i = 0; i < in.touchCount(); ++i)
        if (in.touch(i).phase == TouchPhase::Ended && inside(in.touch(i).position)) return true;
    return in.mouseUp() && inside(in.mousePosition());
}

void SimulatedAdsView::onFrame() {
    SimulatedAds& sdk = SimulatedAds::instance();
    // The back key closes the ad as the close button does; a video closed early grants nothing.
    if (sdk.screen() != SimulatedAds::Screen::None && closePressed()) sdk.closeScreen();
    // Runs after the close, so the events and video progress of this frame already take it into
    // account. The clock is the one layoutScreen hands to videoLeft.
    sdk.update(engine().time().unscaledTime);
}

void SimulatedAdsView::onAfterFrame() {
    SimulatedAds& sdk = SimulatedAds::instance();
    Ref<Camera> cam = Camera::main();
    const std::string* bannerUnit = sdk.visibleBanner();
    bool full = sdk.screen() != SimulatedAds::Screen::None;
    banner_->setActive(cam && bannerUnit);
    screen_->setActive(cam && full);
    // Without a camera there is no pixel scale to lay out with; both groups were hidden just
    // above.
    if (!cam) return;
    ppu_ = cam->pixelsPerUnit();
    w_ = cam->pixelWidth();
    h_ = cam->pixelHeight();
    // For example, a view size of 12 over an orthographic size of 10 gives 1.2. A size of zero
    // falls back to 1, which keeps place from dividing by a bad value.
    stretch_ = cam->orthographicSize > 0 ? cam->viewSize() / cam->orthographicSize : 1.f;
    if (bannerUnit) layoutBanner(*bannerUnit);
    if (full) layoutScreen();
}

// World positions count from the screen's centre. With 720 x 1280 pixels, ppu_ 100 and stretch_
// 1.25, pixel (460, 840) becomes x = 100 / 100 = 1 and y = 200 / 100 / 1.25 = 1.6.
void SimulatedAdsView::place(SceneObject& o, Vec2 c, Vec2 size, const SpriteRef& sprite) const {
    // The canvas spreads heights out by the stretch again; a pixel layout has to land unspread.
    o.transform().setLocalPosition({(c.x - w_ * 0.5f) / ppu_, (c.y - h_ * 0.5f) / ppu_ / stretch_, 0});
    // Labels pass a null sprite and are only moved, since their size is set on the text. A sprite
    // without pixels stops here too, before the division by its size.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return;
    Vec2 units = sprite->size();
    o.transform().setLocalScale({size.x / ppu_ / units.x, size.y / ppu_ / units.y, 1});
}

// The size is set on each call, even for unchanged text, because ppu_ can change with the camera
// or the window.
void SimulatedAdsView::setText(TextLabel& l, const char* text, float sizePx) const {
    if (l.text != text) l.text = text;
    l.size = sizePx / ppu_;
}

void SimulatedAdsView::layoutBanner(const std::string& unit) {
    const int w = w_, h = h_;
    float bh = float(bannerHeight(h));
    place(strip_->object(), {w * 0.5f, bh * 0.5f}, {float(w), bh}, blank_);
    // Two pixels high and centred one below the top, so it covers the strip's uppermost two rows.
    place(edge_->object(), {w * 0.5f, bh - 1}, {float(w), 2}, blank_);
    bool test = config_.isTestUnit(unit);
    Vec2 badge{bh * (test ? 1.9f : 0.9f), bh * 0.52f};
    Vec2 badgeAt{10 + badge.x * 0.5f, bh * 0.5f};
    place(badge_->object(), badgeAt, badge, blank_);
    place(badgeText_->object(), badgeAt, {}, nullptr);
    setText(*badgeText_, test ? "Test Ad" : "Ad", bh * 0.34f);
    // The text takes the room right of the badge, smaller where a narrow screen leaves less.
    float textLeft = 10 + badge.x + bh * 0.4f;
    place(bannerText_->object(), {textLeft, bh * 0.5f}, {}, nullptr);
    // The string is rebuilt only when the banner's width or height in pixels has changed.
    if (bannerFor_ != Vec2{float(w), bh}) {
        bannerFor_ = {float(w), bh};
        bannerText_->text = "Banner ad  " + std::to_string(w) + " x " + std::to_string(int(bh));
    }
    // Counts each character as 0.6 of the text size. At 320 x 1280 the banner is 89 high and a
    // test badge puts textLeft at 214.7, leaving 95.3 pixels; 19 characters then get 95.3 / 11.4,
    // about 8.4 pixels, instead of 33.8.
    float room = std::max(1.f, w - textLeft - 10);
    bannerText_->size = std::min(bh * 0.38f, room / (0.6f * float(bannerText_->text.size()))) / ppu_;
}

void SimulatedAdsView::layoutScreen() {
    const int w = w_, h = h_;
    SimulatedAds& sdk = SimulatedAds::instance();
    bool video = sdk.screen() == SimulatedAds::Screen::Video;
    Vec2 mid{w * 0.5f, h * 0.5f};
    place(backdrop_->object(), mid, {float(w), float(h)}, blank_);
    // A 3:2 card, at most 80% of the width and 62% of the height. 720 x 1280 gives 576 x 384,
    // limited by width; 1280 x 720 gives 669.6 x 446.4, limited by height.
    float cw = std::min(w * 0.8f, h * 0.62f * 1.5f), ch = cw / 1.5f;
    float bottom = mid.y - ch * 0.5f;
    place(card_->object(), mid, {cw, ch}, card_->sprite);
    art_->sprite = video ? videoArt_ : interstitialArt_;
    float artH = ch * (video ? 0.34f : 0.3f);
    // The height is fixed by the card and the width follows the picture's proportions.
    float aspect = art_->sprite->height > 0 ? float(art_->sprite->width) / float(art_->sprite->height) : 1.f;
    place(art_->object(), {mid.x, mid.y + ch * 0.03f}, {artH * aspect, artH}, art_->sprite);
    place(title_->object(), {mid.x, mid.y + ch * 0.34f}, {}, nullptr);
    bool test = config_.isTestUnit(sdk.screenUnit());
    setText(*title_, video ? (test ? "Test Ad: rewarded video" : "Rewarded video") : (test ? "Test Ad" : "Advertisement"),
            ch * 0.1f);
    place(body_->object(), {mid.x, bottom + ch * 0.25f}, {}, nullptr);
    place(close_->object(), closeButtonCenter(w, h), {shortSide(w, h) * kCloseSize, shortSide(w, h) * kCloseSize}, close_->sprite);

    bar_->object().setActive(video);
    barFill_->object().setActive(video);
    if (!video) {
        setText(*body_, "Tap X to return to the game", ch * 0.065f);
        // The body now holds other words, so forget the second; a later video then writes its
        // countdown afresh.
        shownSecond_ = -1;
        return;
    }
    double now = engine().time().unscaledTime;
    double left = sdk.videoLeft(now);
    // Rounded up, so 4.2 seconds left reads 5 and 0.1 still reads 1.
    int second = sdk.rewardEarned() ? 0 : int(std::ceil(left));
    if (second != shownSecond_ || body_->text.empty()) {
        shownSecond_ = second;
        body_->text = sdk.rewardEarned() ? "Reward earned! Tap X to return" : "Reward in " + std::to_string(second) + " s";
    }
    // Outside the check above, since the card can be resized while the second stays the same.
    body_->size = ch * 0.065f / ppu_;
    float barW = cw * 0.7f, barH = ch * 0.045f, barY = bottom + ch * 0.13f;
    place(bar_->object(), {mid.x, barY}, {barW, barH}, blank_);
    // With 2 of 5 seconds left, done is 0.6. The fill's centre moves as it widens, which keeps its
    // left end on the bar's left end; it is never thinner than one pixel.
    float done = float(std::clamp(1.0 - left / sdk.videoLength(), 0.0, 1.0));
    float fillW = std::max(1.f, barW * done);
    place(barFill_->object(), {mid.x - barW * 0.5f + fillW * 0.5f, barY}, {fillW, barH}, blank_);
}

}  // namespace tb
