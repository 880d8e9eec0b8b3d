/*
 * Hides the exit dialog at start, opens it over the camera on the back key, and keeps RenderAktif
 * in step with whether it shows. The flag is static, so other buttons can test it without finding
 * this object, and addMenuFlags reads it the same way.
 */
#include "KontrolerMain.h"

#include <nlohmann/json.hpp>

#include "game/ads/AdsCenter.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace tb {

void KontrolerMain::describe(TypeBuilder<KontrolerMain>& t) {
    t.method("ExitMenuGetir", &KontrolerMain::ExitMenuGetir).method("ExitMenuGotur", &KontrolerMain::ExitMenuGotur);
}

void KontrolerMain::onStart() {
    // A static outlives its scene, so a value left from an earlier visit has to be cleared here.
    RenderAktif = false;
    ExitMenu = transform().find("ExitMenu");
    ExitMenu->setActive(false);
    // A menu started on its own (a test, the runner) has no ad manager and shows no banner.
    if (AdsCenter::instance) AdsCenter::instance->bannerGoster();
}

void KontrolerMain::onFrame() {
    if (engine().input().backPressed()) ExitMenuGetir();
}

void KontrolerMain::ExitMenuGetir() {
    RenderAktif = true;
    Transform& t = ExitMenu->transform();
    const Vec3 cam = Camera::main()->object().transform().position();
    // Only x and y follow the camera; the dialog keeps its own depth.
    t.setPosition({cam.x, cam.y, t.position().z});
    ExitMenu->setActive(true);
}

void KontrolerMain::ExitMenuGotur() {
    RenderAktif = false;
    ExitMenu->setActive(false);
}

void addMenuFlags(Engine& e) {
    e.addFlag("RenderAktif", [] { return nlohmann::json(KontrolerMain::RenderAktif); });
}

}  // namespace tb
