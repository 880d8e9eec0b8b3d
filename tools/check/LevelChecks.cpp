#include "LevelChecks.h"

#include <algorithm>
#include <set>

#include "UnderHud.h"
#include "Where.h"
#include "app/common/GameApp.h"
#include "game/gadgets/Yildizkopuk.h"
#include "game/scenery/HizaOranla.h"
#include "game/scenery/KameraGit.h"
#include "game/level/TombikMainSc.h"
#include "platform/content/Registry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "tools/levelkit/LevelSession.h"

namespace tb {

namespace {

using Faults = std::vector<std::string>;

std::string pathOf(const SceneObject& o) { return objectPathJson(&o).get<std::string>(); }

bool isLevel(Engine& e) {
    for (auto& o : e.objects())
        if (o->getComponent<TombikMainSc>()) return true;
    return false;
}

// What the level's behaviours find by name, so a renamed or deleted piece shows here and not
// as a level that quietly cannot be won.
void missingNames(Engine& e, Faults& out) {
    Ref<SceneObject> main = e.find("TombikMain");
    Ref<SceneObject> kontroller = e.find("Kontroller");
    if (!main) out.push_back("no object \"TombikMain\"");
    if (!kontroller) out.push_back("no object \"Kontroller\"");
    if (!e.find("Tombik")) out.push_back("no object \"Tombik\"");
    if (main) {
        Ref<SceneObject> aim = main->transform().find("AtmaNoktasi");
        if (!aim) out.push_back("TombikMain: no child \"AtmaNoktasi\"");
        for (const char* c : {"Kartopu", "Eltop", "EltopD", "Dinamitli", "trajector", "Noktalar"})
            if (aim && !aim->transform().find(c)) out.push_back(std::string("TombikMain/AtmaNoktasi: no child \"") + c + "\"");
    }
    if (kontroller)
        for (const char* c : {"OpenMenu", "PauseMenu", "PauseButt", "LostMenu", "NextMenu"})
            if (!kontroller->transform().find(c)) out.push_back(std::string("Kontroller: no child \"") + c + "\"");
    for (std::string t : {"iceball1", "iceball2", "iceball3", "iceball4", "iceball5", "iceball6", "trailer"}) {
        try {
            e.resources().templateObject(t);
        } catch (const std::exception& err) {
            out.push_back("the pool's template \"" + t + "\": " + err.what());
        }
    }
}

void countPieces(Engine& e, Faults& out) {
    std::vector<SceneObject*> kotular;
    e.findAllWithTag("Kotu", kotular);
    if (kotular.empty()) out.push_back("no bad guy (nothing tagged \"Kotu\"): the level wins itself");
    int stars = 0;
    for (auto& o : e.objects()) stars += o->activeInHierarchy() && o->getComponent<Yildizkopuk>();
    if (stars != 3) out.push_back(std::to_string(stars) + " star bubbles, not 3");
}

// How far a camera-step button can slide the view left and right of where it opens, in world
// units: the camera stops once its next target (10 units on) would reach a limit marker.
std::pair<float, float> cameraSlide(Engine& e, float cameraX) {
    bool button = false;
    for (auto& o : e.objects()) button |= o->activeInHierarchy() && o->getComponent<KameraGit>();
    Ref<SceneObject> sol = e.find("SolSinir"), sag = e.find("SagSinir");
    if (!button || !sol || !sag) return {0.f, 0.f};
    return {std::max(0.f, cameraX - (sol->transform().position().x + 10)),
            std::max(0.f, sag->transform().position().x - 10 - cameraX)};
}

// A look-out button fits the view out to the markers tagged "KameraAyar": whatever lies within
// their reach of the camera is seen once it is pressed. Zero when the scene has no such button.
Vec2 lookOut(Engine& e, const Camera& cam) {
    bool button = false;
    for (auto& o : e.objects()) button |= o->activeInHierarchy() && o->getComponent<HizaOranla>();
    if (!button) return {0, 0};
    std::vector<SceneObject*> markers;
    e.findAllWithTag("KameraAyar", markers);
    const Vec2 c = cam.transform().position().xy();
    Vec2 reach{0, 0};
    for (SceneObject* m : markers) {
        const Vec2 p = m->transform().position().xy();
        reach = {std::max(reach.x, std::abs(p.x - c.x)), std::max(reach.y, std::abs(p.y - c.y))};
    }
    const float halfHeight = std::max(reach.y, reach.x / cam.aspect());
    return {halfHeight * cam.aspect(), halfHeight};
}

// The bad guys and every loose body must be seen on every screen shape the game supports (with
// a camera-step button, somewhere along the camera's slide; with a look-out button, once pressed).
void outsideView(Engine& e, const char* screen, Faults& out) {
    Ref<Camera> cam = Camera::main();
    if (!cam) {
        out.push_back("no main camera");
        return;
    }
    const auto [slideLeft, slideRight] = cameraSlide(e, cam->transform().position().x);
    const float pixelsPerUnit = float(cam->pixelWidth()) / (2 * cam->halfExtents().x);
    const Vec2 wide = lookOut(e, *cam);
    const Vec2 c = cam->transform().position().xy();
    for (auto& o : e.objects()) {
        if (!o->activeInHierarchy()) continue;
        auto body = o->getComponent<Rigidbody2D>();
        if (o->tag != "Kotu" && !(body && !body->isKinematic())) continue;
        Vec3 p = o->transform().position();
        Vec3 s = cam->worldToScreen(p);
        if (std::abs(p.x - c.x) < wide.x && std::abs(p.y - c.y) < wide.y) continue;
        if (s.x < -slideLeft * pixelsPerUnit || s.y < 0 || s.x > float(cam->pixelWidth()) + slideRight * pixelsPerUnit ||
            s.y > float(cam->pixelHeight()))
            out.push_back(pathOf(*o) + ": outside the view of a " + screen + " screen at " + at(p));
    }
}

// Where the loose pieces and the bad guys stand, by path.
using Places = std::vector<std::pair<std::string, Vec3>>;

Places pieces(Engine& e) {
    Places out;
    for (auto& o : e.objects())
        if (o->activeInHierarchy() && (o->tag == "Hareketli" || o->tag == "Kotu") && o->getComponent<Rigidbody2D>())
            out.emplace_back(pathOf(*o), o->transform().position());
    return out;
}

// The pieces must lie where they were put once the level has had a moment: one that moved far
// or still moves was placed inside another or on nothing. Near a lift, motion is by design.
void restless(Engine& e, const Places& placed, Faults& out) {
    std::vector<Vec3> lifts;
    for (auto& o : e.objects())
        if (auto body = o->getComponent<Rigidbody2D>(); body && o->activeInHierarchy() && body->isKinematic())
            lifts.push_back(o->transform().position());
    auto near = [](Vec3 a, Vec3 b, float d) { return Vec2{a.x - b.x, a.y - b.y}.length() < d; };
    for (auto& [path, p] : pieces(e)) {
        if (std::any_of(lifts.begin(), lifts.end(), [&, p = p](Vec3 l) { return near(l, p, 2.f); })) continue;
        auto was = std::find_if(placed.begin(), placed.end(), [&, path = path](auto& q) { return q.first == path; });
        Ref<SceneObject> o = e.find(path.substr(path.rfind('/') + 1));
        auto body = o ? o->getComponent<Rigidbody2D>() : Ref<Rigidbody2D>();
        if (body && !body->isKinematic() && body->velocity().length() > 0.05f)
            out.push_back(path + ": still moving 3 s after the start: it overlaps another piece or stands on nothing");
        else if (was != placed.end() && !near(was->second, p, 0.25f))
            out.push_back(path + ": moved from " + at(was->second) + " to " + at(p) +
                          " with no throw: it overlapped another piece or stood on nothing");
    }
}

void runTimeErrors(LevelSession& s, std::set<std::string>& seen, Faults& out) {
    for (auto& err : s.errors())
        if (seen.insert(err).second) out.push_back(err);
}

}  // namespace

Faults sceneFaults(const std::filesystem::path& content, const std::string& scene) {
    Faults out;
    std::set<std::string> errorsSeen;
    try {
        // The 4:3 tablet first: only its view is checked.
        {
            LevelSession tablet(content, scene, 1024, 768);
            tablet.run(2);
            if (isLevel(tablet.app().engine())) outsideView(tablet.app().engine(), "4:3", out);
            runTimeErrors(tablet, errorsSeen, out);
        }
        LevelSession s(content, scene);
        s.run(2);
        Engine& e = s.app().engine();
        if (!isLevel(e)) {
            s.run(178);
            runTimeErrors(s, errorsSeen, out);
            return out;
        }
        missingNames(e, out);
        countPieces(e, out);
        outsideView(e, "16:9", out);
        const LevelState start = s.state();
        const Places placed = pieces(e);
        s.startPlay();
        s.run(3 * LevelSession::kFps);
        restless(e, placed, out);
        s.run(7 * LevelSession::kFps);
        LevelState st = s.state();
        for (auto& [name, p] : start.badGuyPositions)
            if (std::none_of(st.badGuyPositions.begin(), st.badGuyPositions.end(), [&, name = name](auto& q) { return q.first == name; }))
                out.push_back(name + ": down within 10 s with no throw: the level wins itself");
        runTimeErrors(s, errorsSeen, out);
        for (auto& w : underHud(content, scene)) out.push_back(w);
    } catch (const std::exception& err) {
        out.push_back(err.what());
    }
    return out;
}

}  // namespace tb
