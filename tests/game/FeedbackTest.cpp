// What a player hears and sees of each action: every throw is heard, gadgets sound as they work,
// the menus and the story have music under the sound switch, hard hits puff, knock-outs burst
// into stars inside the screen, the boss shows how near he is to falling, the snow covers the
// view on every screen shape, and the generated sounds share one loudness and start and end in
// silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/gadgets/BossGostergesi.h"
#include "support/LevelRun.h"
#include "support/PlayHarness.h"
#include "support/RecordedRun.h"
#include "support/SimRunner.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace tb;
using namespace tbtest;

namespace {

namespace fs = std::filesystem;

// ---- the recorded wins, as heard ----

struct Heard {
    const char* scene;
    std::vector<const char*> clips;  // gadget sounds its win sets off at least once
};

void PrintTo(const Heard& h, std::ostream* os) { *os << h.scene; }

const Heard kWins[] = {
    {"ilkLevel", {}},
    {"level1", {}},
    {"level2", {"vurus2"}},
    {"level3", {}},
    {"level4", {}},
    {"level5", {}},
    {"level6", {}},
    {"level7", {"bomba"}},
    {"level8", {}},
    {"level9", {"bomba"}},
    {"level10", {}},
    {"level11", {"sabun_pat"}},
    {"level12", {"sabun_pat"}},
    {"level13", {"ucak"}},
    {"level14", {"ucak", "bomba"}},
    {"level15", {"lastik"}},
    {"level16", {}},
    {"level17", {}},
    {"level18", {}},
    {"level19", {"top_atis"}},
    {"level20", {"buz_kir", "tahta_kir"}},
    {"level21", {}},
    {"level22", {"bomba"}},
    {"level23", {"bomba"}},
    {"level24", {}},
    {"level25", {"lastik", "top_atis"}},
    {"level26", {"buz_kir", "tahta_kir"}},
    {"level27", {"ucak"}},
    {"level28", {}},
    {"level29", {}},
    {"level30", {"bomba"}},
    {"level99", {"buz_kir", "tahta_kir", "boss_atis"}},
};

// Throws in a recording: each lifts the finger once; so does the intro's start button.
int throwsIn(const std::string& scene) {
    std::ifstream in(levelInput(scene, "win"));
    int ended = 0;
    for (std::string line; std::getline(in, line);) ended += line.find("\"ended\"") != std::string::npos;
    return scene == "ilkLevel" ? ended : ended - 1;
}

// A sound effect or the start of a loop with this clip.
int played(const LevelRun& o, const std::string& clip) {
    int n = 0;
    for (auto& e : o.trace)
        n += e.value("clip", "") == clip && (e.value("ev", "") == "sound" || e.value("op", "") == "play");
    return n;
}

class RecordedWinSounds : public ::testing::TestWithParam<Heard> {};

TEST_P(RecordedWinSounds, EveryThrowAndEveryGadgetAtWorkIsHeard) {
    const Heard& h = GetParam();
    LevelRun o = playLevel(h.scene, levelInput(h.scene, "win"), 45);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    ASSERT_EQ(o.sounds("kazandi"), 1) << "the recording still wins";
    // A burst throws six balls at once, each with its whoosh.
    EXPECT_GE(o.sounds("atis"), throwsIn(h.scene)) << "a whoosh for every throw";
    for (const char* clip : h.clips) EXPECT_GE(played(o, clip), 1) << clip;
    if (std::string(h.scene) != "ilkLevel") {
        EXPECT_GE(o.sounds("tik"), 1) << "the intro's start button clicks";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, RecordedWinSounds, ::testing::ValuesIn(kWins),
                         [](const ::testing::TestParamInfo<Heard>& i) { return std::string(i.param.scene); });

// ---- music around the levels ----

TEST(MenuMusic, MenusAndStoryPlayTheTuneUnderTheSoundSwitch) {
    for (const char* scene : {"AnaMenu", "LevelSec", "Hikaye1", "Hikaye5", "level100"}) {
        SCOPED_TRACE(scene);
        TempDir tmp;
        SimRun on = runSim({"--scene", scene, "--seconds", "1", "--trace", "-"}, tmp.path);
        ASSERT_EQ(on.exitCode, 0) << on.err;
        int plays = 0;
        for (auto& e : on.traceLines()) plays += e.value("ev", "") == "music" && e.value("op", "") == "play";
        EXPECT_EQ(plays, 1);
    }
    TempDir tmp;
    SimRun off = runSim({"--scene", "AnaMenu", "--seconds", "1", "--set", "Sesvar=2", "--trace", "-"}, tmp.path);
    ASSERT_EQ(off.exitCode, 0) << off.err;
    for (auto& e : off.traceLines()) EXPECT_NE(e.value("ev", ""), "music") << "sound is off: " << e.dump();
}

// A loop follows the switch while it plays: the plane's engine stops with the sound and comes
// back with it. Snowballs parked in the pool stay silent until thrown.
TEST(SoundSwitch, ALoopStopsAndStartsWithTheSwitchAndParkedBallsAreSilent) {
    PlayHarness h("level13");
    h.play();
    h.seconds(1);
    EXPECT_EQ(h.traced("\"atis\""), 0) << "no ball was thrown";
    EXPECT_EQ(h.traced("\"ucak\""), 1) << "the engine started";
    KontrolerSc::SesAcik = false;
    h.frames(1);
    EXPECT_EQ(h.traced("\"op\":\"stop\""), 1) << h.traceOut.str();
    h.seconds(1);
    KontrolerSc::SesAcik = true;
    h.frames(1);
    EXPECT_EQ(h.traced("\"ucak\""), 3) << "play, stop and play again";
}

// The pause button freezes the level, and the plane's engine with it; it hums again on resume.
TEST(SoundSwitch, ALoopHoldsWhileThePauseMenuFreezesTheLevel) {
    PlayHarness h("level13");
    h.play();
    h.seconds(1);
    auto press = [&](const char* button) {
        const Vec2 at = h.object(button).transform().position().xy();
        h.touch(TouchPhase::Began, at);
        h.touch(TouchPhase::Ended, at);
        h.frames(1);
    };
    press("PauseButt");
    ASSERT_EQ(h.engine->time().timeScale, 0);
    EXPECT_EQ(h.traced("\"clip\":\"ucak\",\"op\":\"stop\""), 1) << h.traceOut.str();
    press("continue");
    EXPECT_EQ(h.engine->time().timeScale, 1);
    EXPECT_EQ(h.traced("\"clip\":\"ucak\",\"op\":\"play\""), 2) << "it comes back";
}

// ---- effects in a level ----

ParticleSystem& effect(RecordedRun& r, const char* name) {
    return *r.engine().find("Kontroller")->transform().find(name)->getComponent<ParticleSystem>();
}

TEST(HitEffects, AHardHitPuffsAndAKnockOutBurstsIntoStarsOnScreen) {
    RecordedRun r("level1", "win");
    ParticleSystem& puff = effect(r, "VurusPufu");
    ParticleSystem& stars = effect(r, "Nakavt");
    EXPECT_TRUE(r.until([&] { return puff.particleCount() > 0; }, 20)) << "the ball striking the bad guy puffs";
    EXPECT_TRUE(r.until([&] { return stars.particleCount() > 0; }, 20)) << "a knock-out shows stars";
    const Camera& cam = *Camera::main();
    const Vec3 at = cam.worldToViewport(stars.transform().position());
    EXPECT_TRUE(at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1) << "the stars burst inside the screen";
    r.seconds(2);
    EXPECT_EQ(puff.particleCount(), 0) << "a puff is over in a moment";
}

TEST(BossMeter, TheBarDrainsAndReddensAsTheBossTiltsOrSinks) {
    PlayHarness h("level99");
    h.frames(2);
    SceneObject& boss = h.object("bigboss");
    BossGostergesi& meter = h.component<BossGostergesi>("Gosterge");
    SceneObject& fill = h.object("Dolgu");
    const float full = fill.transform().localScale().x;
    EXPECT_NEAR(meter.tehlike(), 0, 0.05f) << "standing firm";
    boss.getComponent<Rigidbody2D>()->setKinematic(true);  // held where the test puts him
    boss.transform().setRotation(-35);
    h.frames(1);
    EXPECT_NEAR(meter.tehlike(), 0.5f, 0.05f) << "half way to toppling either way";
    EXPECT_NEAR(fill.transform().localScale().x, full * (1 - meter.tehlike()), 1e-3f);
    EXPECT_NEAR(h.object("Gosterge").transform().rotation(), 0, 1e-3f) << "the bar stays level";
    boss.transform().setRotation(0);
    boss.transform().setPosition({5.4f, 0.3f, 0});
    h.frames(1);
    EXPECT_FLOAT_EQ(meter.tehlike(), 1) << "below the height where he dies";
    const Color red = fill.getComponent<SpriteRenderer>()->color;
    EXPECT_GT(red.r, 2 * red.g);
}

// ---- snow over the whole view ----

TEST(SnowArea, CoversTheViewOnWideAndSquareScreens) {
    for (const char* scene : {"level3", "Hikaye1"})
        for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2400, 1080}}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(w) + "x" + std::to_string(hgt));
            PlayHarness h(scene, "throwing", 1, w, hgt);
            h.frames(2);
            const Bounds area = h.component<SpriteRenderer>("KarYagdir").bounds();
            const Camera& cam = h.camera();
            const Vec3 c = cam.transform().position();
            const Vec2 half = cam.halfExtents();
            EXPECT_GE(area.max().y, c.y + half.y) << "flakes start above the top edge";
            EXPECT_LE(area.min().y, c.y - half.y) << "and end below the bottom";
            EXPECT_LE(area.min().x + 0.5f, c.x - half.x + 0.2f) << "they fall across the whole width";
            EXPECT_GE(area.max().x - 0.5f, c.x + half.x - 0.2f);
        }
}

// ---- the generated sounds ----

// A 16-bit mono WAV's samples in [-1, 1].
std::vector<double> samples(const fs::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::string(&bytes[at], 4) == "data") {
            for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2) {
                int16_t v;
                std::memcpy(&v, &bytes[i], 2);
                out.push_back(v / 32768.0);
            }
            break;
        }
        at += 8 + size;
    }
    return out;
}

// Loudness as the ear takes it: the RMS of the 50 ms blocks within 20 dB of the loudest block.
double loudnessDb(const std::vector<double>& s) {
    const size_t block = 2205;
    std::vector<double> powers;
    for (size_t at = 0; at < s.size(); at += block) {
        double sum = 0;
        const size_t end = std::min(s.size(), at + block);
        for (size_t i = at; i < end; ++i) sum += s[i] * s[i];
        powers.push_back(sum / double(end - at));
    }
    const double gate = *std::max_element(powers.begin(), powers.end()) / 100;
    double sum = 0;
    int n = 0;
    for (double p : powers)
        if (p >= gate) sum += p, ++n;
    return 10 * std::log10(sum / n);
}

TEST(GeneratedSounds, ShareOneLoudnessAndStartAndEndInSilence) {
    const fs::path dir = fs::path(TOMBIK_ART_DIR) / "sounds";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<double> s = samples(entry.path());
        ASSERT_GT(s.size(), 100u);
        ++files;
        EXPECT_NEAR(loudnessDb(s), -16, 1.5);
        EXPECT_LT(std::abs(s.front()), 0.01) << "no click as it starts";
        EXPECT_LT(std::abs(s.back()), 0.01) << "nor as it ends";
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.9) << "headroom for sounds that overlap";
    }
    EXPECT_GE(files, 15);
}

}  // namespace
