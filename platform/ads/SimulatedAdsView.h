#pragma once
#include <string>

#include "../content/Assets.h"
#include "../content/Registry.h"
#include "../core/Behaviour.h"
#include "AdsConfig.h"

namespace tb {

class SpriteRenderer;
class TextLabel;

// Draws the simulated ads on the interface above the game and takes the player's close
// button and back key; it also delivers the network's events, once per frame. Made by
// SimulatedAds on an object that survives scene loads. Everything is laid out from the
// screen's own size in pixels, whatever its shape.
class SimulatedAdsView : public Behaviour {
public:
    static void describe(TypeBuilder<SimulatedAdsView>&) {}

    // Where a full-screen ad's close button sits, in screen pixels from the bottom-left,
    // so that scripted input can press it, and how far from there a press still hits it.
    static Vec2 closeButtonCenter(int screenWidth, int screenHeight);
    static float closeButtonRadius(int screenWidth, int screenHeight);
    // Height of a full-width banner on a screen of this height, in pixels.
    static int bannerHeight(int screenHeight);

    void onCreate() override;
    void onFrame() override;
    void onAfterFrame() override;

private:
    Ref<SpriteRenderer> rect(SceneObject& parent, const char* name, SpriteRef sprite, Color c, int order);
    Ref<TextLabel> label(SceneObject& parent, const char* name, Color c, int order);
    SpriteRef spriteOrBlank(const std::string& name);
    bool closePressed() const;
    void layoutBanner(const std::string& unit);
    void layoutScreen();
    // Puts a part's centre at a screen pixel and sizes it in pixels.
    void place(SceneObject& o, Vec2 centerPx, Vec2 sizePx, const SpriteRef& sprite) const;
    void setText(TextLabel& l, const char* text, float sizePx) const;

    AdsConfig config_;
    SpriteRef blank_, videoArt_, interstitialArt_;
    Ref<SceneObject> banner_, screen_;
    Ref<SpriteRenderer> strip_, edge_, badge_, backdrop_, card_, art_, bar_, barFill_, close_;
    Ref<TextLabel> badgeText_, bannerText_, title_, body_;
    // The screen of this frame: its size in pixels, the camera's pixels per world unit, and how
    // much the interface canvas spreads heights out on a screen narrower than the scene's.
    int w_ = 0, h_ = 0;
    float ppu_ = 1, stretch_ = 1;
    int shownSecond_ = -1;  // the countdown second the body text shows
    Vec2 bannerFor_;        // the banner size in pixels its text was made for
};

}  // namespace tb
