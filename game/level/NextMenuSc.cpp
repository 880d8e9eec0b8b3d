#include "NextMenuSc.h"

#include "KontrolerSc.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

namespace tb {

void NextMenuSc::describe(TypeBuilder<NextMenuSc>& t) {
    t.field("ToplamLevel", &NextMenuSc::ToplamLevel).method("YildizYap", &NextMenuSc::YildizYap);
}

namespace {

// A level is rated 0 to 3; a level built with more star bubbles still earns three stars.
int rating() { return KontrolerSc::ToplamYildiz < 3 ? KontrolerSc::ToplamYildiz : 3; }

}  // namespace

// The level plays on behind the menu: a star the winning throw pops after the menu opened is
// still this win's, so it is shown and kept as well.
void NextMenuSc::onFrame() {
    if (gosterilen_ >= 0 && rating() > gosterilen_) YildizYap();
}

void NextMenuSc::YildizYap() {
    const int s = rating();
    gosterilen_ = s;

    // Children 1-3 are the empty slots, 4-6 the full ones drawn over them.
    int hide[3];
    if (s <= 0) hide[0] = 4, hide[1] = 5, hide[2] = 6;
    else if (s == 1) hide[0] = 1, hide[1] = 5, hide[2] = 6;
    else if (s == 2) hide[0] = 1, hide[1] = 2, hide[2] = 6;
    else hide[0] = 1, hide[1] = 2, hide[2] = 3;

    SceneObject* stars[7] = {};
    for (SceneObject* c : transform().children()) {
        if (c->name.find("yildiz_") == std::string::npos) continue;
        auto n = KontrolerSc::numberWithout(c->name, "yildiz_");
        if (n && *n >= 1 && *n <= 6) stars[*n] = c;
    }
    // Shown again first: a later star fills its slot in a menu already up.
    for (int k = 1; k <= 6; ++k)
        if (stars[k]) stars[k]->setActive(true);
    // A broken star row must not cost the player the progress stored below.
    for (int k : hide) {
        if (stars[k])
            stars[k]->setActive(false);
        else
            engine().log().error("win menu \"" + object().path() + "\" has no star \"yildiz_" + std::to_string(k) + "\"");
    }

    const std::string& scene = engine().sceneName();
    if (scene == "ilkLevel") return;
    Settings& st = engine().settings();
    const std::string key = scene + "star";
    if (st.getInt(key) < s) st.setInt(key, s);
    if (auto n = KontrolerSc::numberWithout(scene, "level"))
        if (const int next = addSaturated(*n, 1); st.getInt("sonLevel") < next) st.setInt("sonLevel", next);
}

}  // namespace tb
