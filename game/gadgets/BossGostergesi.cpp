/*
 * Turns the boss's tilt and sinking into one danger value and draws it as a shrinking, recoloured
 * bar. onStart records the boss's starting height, his dying height and the full width of the
 * fill; each frame is measured against these. Without a parent or a "Dolgu" child the bar does
 * nothing.
 */
#include "BossGostergesi.h"

#include <algorithm>
#include <cmath>

#include "BigBossSc.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

namespace {
const Color kSaglam{0.36f, 0.77f, 0.42f, 1};   // green: standing firm
const Color kSallanti{1.0f, 0.79f, 0.24f, 1};  // gold: wobbling
const Color kDusuyor{0.9f, 0.25f, 0.29f, 1};   // red: about to fall
}  // namespace

void BossGostergesi::onStart() {
    Transform* boss = transform().parent();
    if (!boss) return;
    if (BigBossSc* sc = boss->object().getComponent<BigBossSc>().get()) olmeYuksekligi_ = sc->OlmeYuksekligi;
    ilkY_ = boss->position().y;
    dolgu_ = transform().find("Dolgu");
    if (!dolgu_) return;
    dolguResmi_ = dolgu_->getComponent<SpriteRenderer>();
    genislik_ = dolgu_->transform().localScale().x;
}

float BossGostergesi::tehlike() const {
    const Transform* boss = transform().parent();
    if (!boss) return 0;
    // The tilt either way from upright, whatever whole turns the body has made.
    const float aci = std::fabs(std::remainder(boss->rotation(), 360.f));
    // The share of the drop already used up: from 2.4 with a dying height of 0.4, a boss now at
    // 1.4 gives 0.5. A start at or below the dying height counts as 0, which also avoids dividing
    // by zero.
    const float dusme = ilkY_ > olmeYuksekligi_ ? (ilkY_ - boss->position().y) / (ilkY_ - olmeYuksekligi_) : 0;
    // The worse of the two counts, they are not added: a tilt of 35 out of 70 degrees with a drop
    // of 0.2 gives 0.5.
    return std::clamp(std::max(aci / DevrilmeAcisi, dusme), 0.f, 1.f);
}

void BossGostergesi::onFrame() {
    const Transform* boss = transform().parent();
    if (!boss || !dolgu_) return;
    // As a child the bar would turn with the boss, so rotation and position are set afresh every
    // frame.
    transform().setRotation(0);
    transform().setPosition(boss->position() + Vec3{0, Yukseklik, 0});
    const float t = tehlike();
    const Vec3 boy = dolgu_->transform().localScale();
    dolgu_->transform().setLocalScale({genislik_ * (1 - t), boy.y, boy.z});
    dolgu_->transform().setLocalPosition({-0.5f * genislik_ * t, 0, 0});  // drains towards the left end
    if (SpriteRenderer* r = dolguResmi_.get()) r->color = t < 0.5f ? lerp(kSaglam, kSallanti, t * 2) : lerp(kSallanti, kDusuyor, t * 2 - 1);
}

}  // namespace tb
