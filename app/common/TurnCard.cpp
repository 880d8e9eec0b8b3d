/*
 * Puts a backdrop, a picture and two text lines under one root object that covers the view. show()
 * drives it all: the first upright call that finds a camera runs build(), and later ones reuse
 * those objects and refit them to the camera. The words are chosen in build(), so a language
 * change after that does not reach them.
 */
#include "TurnCard.h"

#include "TurnCardTexts.h"

#include <algorithm>

#include "platform/ads/SystemLanguage.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/ScreenAnchor.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tb {

namespace {

// The card is laid out in a square of this half-size, scaled to the view's narrower side.
constexpr float kHalf = 3.2f;
const Color kInk{1, 1, 1, 1};

void label(Engine& e, SceneObject& parent, const char* name, const char* text, float y, float size) {
    Ref<SceneObject> o = e.create(name, &parent);
    o->transform().setLocalPosition({0, y, 0});
    Ref<TextLabel> t = o->addComponent<TextLabel>();
    t->text = text;
    t->size = size;
    t->color = kInk;
    t->sortingLayer = "Menuler";
    t->order = 1002;
}

}  // namespace

void TurnCard::build() {
    Engine& e = engine_;
    root_ = e.create("TurnCard");
    e.surviveLoads(*root_);
    root_->addComponent<Canvas>();
    root_->addComponent<ScreenAnchor>();  // the view's centre

    backdrop_ = e.create("Karartma", root_.get());
    Ref<SpriteRenderer> dark = backdrop_->addComponent<SpriteRenderer>();
    dark->sprite = e.resources().sprite("beyaz");
    dark->color = {0.06f, 0.11f, 0.24f, 1};
    dark->sortingLayer = "Menuler";
    dark->order = 1000;

    Ref<SceneObject> hero = e.create("Tombik", root_.get());
    hero->transform().setLocalPosition({0, 1.1f, 0});
    Ref<SpriteRenderer> face = hero->addComponent<SpriteRenderer>();
    face->sprite = e.resources().sprite("tombik");
    face->sortingLayer = "Menuler";
    face->order = 1001;

    const TurnCardTexts words = TurnCardTexts::forLanguage(SystemLanguage::name());
    label(e, *root_, "Yazi", words.title, -0.9f, 0.62f);
    label(e, *root_, "Ipucu", words.hint, -1.7f, 0.34f);
}

void TurnCard::show(bool upright) {
    if (!upright) {
        // Hiding never builds the card, so the root may still be null here.
        if (root_) root_->setActive(false);
        return;
    }
    Ref<Camera> cam = Camera::main();
    // With no camera there is no view to measure; nothing changes and a later call can try again.
    if (!cam) return;
    if (!root_) build();
    root_->setActive(true);
    const Vec2 half = cam->halfExtents();
    const float k = std::min(half.x, half.y) / kHalf;
    root_->transform().setLocalScale({k, k, 1});
    // Over the whole view and past its edges.
    const Vec2 sprite = backdrop_->getComponent<SpriteRenderer>()->sprite->size();
    // The root's k also scales the backdrop, so it is divided out: for half extents 1.6 by 3.2, k
    // is 0.5, and a sprite 1 unit wide gets 7.04, shown as 3.52 across a 3.2 view.
    backdrop_->transform().setLocalScale({2.2f * half.x / (k * sprite.x), 2.2f * half.y / (k * sprite.y), 1});
}

}  // namespace tb
