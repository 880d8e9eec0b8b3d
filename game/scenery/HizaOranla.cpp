#include "HizaOranla.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "Dokunus.h"
#include "KameraHizasi.h"
#include "SayiYazisi.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Log.h"

namespace tb {

void HizaOranla::describe(TypeBuilder<HizaOranla>& t) {
    t.field("iterations", &HizaOranla::iterations).field("distanceMultiplier", &HizaOranla::distanceMultiplier);
}

void HizaOranla::onFrame() {
    Ref<Collider2D> coll = object().getComponent<Collider2D>();
    if (!coll) return;
    Vec2 at;
    if (!basildi(engine().input(), at)) return;
    basildi_ = coll->overlapPoint(dunyaNoktasi(at));
}

// Once every hook of the frame has seen the press through the view it was made on: fitting at
// once would move the view under the finger of whatever reads the press after this button
// (the throwing point would take it for an aim).
void HizaOranla::onAfterFrame() {
    if (!basildi_) return;
    basildi_ = false;
    KameraHizala();
}

void HizaOranla::KameraHizala() {
    Engine& e = engine();
    KameraHizasi::KameraHizala(iterations, distanceMultiplier, [&e](int i, bool gorunur) {
        // Each line is put together in place: a press in play makes nothing on the heap.
        char zaman[32];
        const std::string_view z(zaman, size_t(sayiYaz(float(e.time().time), zaman, zaman + sizeof zaman) - zaman));
        char line[64];
        auto say = [&](std::string_view head, std::string_view tail) {
            char* end = std::copy(head.begin(), head.end(), line);
            end = std::copy(tail.begin(), tail.end(), end);
            e.log().info({line, size_t(end - line)});
        };
        char sayi[16];
        say("iteration:", {sayi, size_t(std::to_chars(sayi, sayi + sizeof sayi, i).ptr - sayi)});
        say(gorunur ? "Gorunur " : "Gizli ", z);
        say(gorunur ? "Yaklas " : "Uzaklas ", z);
    });
}

}  // namespace tb
