/*
 * Runs the engine on the ads fixture content with a simulated ad network and reads what happened
 * back from the engine's trace. A test loads a scene, calls the manager or queues touches, runs
 * frames and then looks at the events; a queued touch does nothing until those frames run. The
 * network mode, the language and the probe's grant count are shared by the whole process, so the
 * constructor sets them for every harness.
 */
#include "AdsHarness.h"

#include <algorithm>
#include <sstream>

#include "BonusProbe.h"
#include "game/GameRegistration.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/ads/SystemLanguage.h"
#include "platform/ads/SimulatedAdsView.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"

namespace tbtest {

namespace {
std::filesystem::path adsContent() { return std::filesystem::path(TOMBIK_TEST_DIR) / "ads" / "fixtures" / "content"; }

// The registry is shared by the process while each test builds its own harness, so a static local
// limits registration to the first one.
void registerOnce() {
    static bool done = [] {
        tb::registerRenderComponents();
        tb::registerPhysicsComponents();
        tb::registerGameComponents();
        tb::Registry::instance().add<BonusProbe>("BonusProbe");
        return true;
    }();
    (void)done;
}
}  // namespace

AdsHarness::AdsHarness(const std::string& loading, bool headless) : h(adsContent()) {
    registerOnce();
    tb::SimulatedAds::configure(loading, headless);
    tb::SystemLanguage::setOverride("English");
    BonusProbe::grants = 0;
    h.engine->setInputSource(&touches);
}

// Puts back the default network mode and clears the language override, so that later tests do not
// inherit them.
AdsHarness::~AdsHarness() {
    tb::SystemLanguage::setOverride("");
    tb::SimulatedAds::configure("ready", true);
}

void AdsHarness::load(const std::string& scene) { h.engine->loadSceneNow(scene); }

std::vector<nlohmann::json> AdsHarness::events() const {
    std::vector<nlohmann::json> out;
    std::istringstream in(h.trace());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// `from` counts trace events of every kind, as mark() does, so an index into a returned list of
// ops must not be passed here.
std::vector<std::string> AdsHarness::ops(size_t from) const {
    std::vector<std::string> out;
    auto ev = events();
    for (size_t i = from; i < ev.size(); ++i) {
        if (ev[i]["ev"] == "ad") out.push_back(ev[i]["op"]);
        if (ev[i]["ev"] == "scene") out.push_back("scene:" + ev[i]["name"].get<std::string>());
    }
    return out;
}

int AdsHarness::count(const std::string& op, size_t from) const {
    auto o = ops(from);
    return int(std::count(o.begin(), o.end(), op));
}

bool AdsHarness::logged(const std::string& text) const {
    for (auto& e : events())
        if (e["ev"] == "log" && e["text"] == text) return true;
    return false;
}

void AdsHarness::tap(tb::Vec2 screen) {
    // At frame 10 the finger lands on 11 and lifts on 12, so at least two frames must run
    // afterwards.
    long next = h.engine->time().frameCount + 1;
    touches.script.push_back({next, tb::TouchPhase::Began, screen});
    touches.script.push_back({next + 1, tb::TouchPhase::Ended, screen});
}

void AdsHarness::closeAd() {
    tb::Vec2 at = tb::SimulatedAdsView::closeButtonCenter(h.engine->screenWidth(), h.engine->screenHeight());
    touches.script.push_back({h.engine->time().frameCount + 1, tb::TouchPhase::Ended, at});
}

int AdsHarness::objectsNamed(const std::string& name) const {
    int n = 0;
    // The engine's list can still hold destroyed objects, which must not count.
    for (auto& o : h.engine->objects()) n += !o->destroyed() && o->name == name;
    return n;
}

}  // namespace tbtest
