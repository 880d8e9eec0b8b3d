/*
 * Checks the audio layer from two sides: what AudioSource and Audio write to the engine's trace,
 * and what the silent and mixer backends answer when asked directly. The fixture writes its own
 * WAV files and scenes into a temporary folder, builds an engine over it and loads the "level"
 * scene, so the sound lengths and the objects are known in advance. Tests then drive the sources,
 * step frames and compare the filtered trace, in order, with the expected JSON lines. Time comes
 * from stepped frames, so sound lengths in the silent tests are counted in frames and not in real
 * seconds.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/Resources.h"
#include "support/EngineFixture.h"

namespace {

using namespace tb;
using namespace tbtest;

// Binary mode keeps the bytes as given, which the WAV data needs because it may hold line-feed
// values. The stream is a temporary, so the file is flushed and closed before the function returns
// and can be read straight away.
void write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A silent 16-bit mono WAV of the given length, with an extra chunk before the samples as
// some editors write.
void writeWav(const std::filesystem::path& p, float seconds) {
    // WAV numbers are little-endian, so the lowest byte goes first: the rate 8000 is 0x1F40 and
    // becomes 40 1F 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Two bytes per sample: 0.5 s at 8000 Hz is 4000 samples, or 8000 bytes.
    const uint32_t rate = 8000, bytes = uint32_t(seconds * rate) * 2;
    // PCM format, one channel, sample rate, bytes per second, bytes per sample frame, bits per
    // sample. The fields add up to the 16 bytes announced for the "fmt " chunk.
    std::string fmt = u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    // The LIST chunk has an odd length of 3, and RIFF pads such chunks with a zero byte that the
    // length leaves out. A reader that skips exactly 3 bytes would look for "data" one byte too
    // early.
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "LIST" + u32(3) + "abc" + '\0' + "data" +
                       u32(bytes) + std::string(bytes, '\0');
    // The RIFF size counts what follows it, so "WAVE" and the chunk headers are included: 48 bytes
    // plus the samples, 8048 for half a second.
    write(p, "RIFF" + u32(uint32_t(body.size())) + body);
}

class AudioTest : public ::testing::Test {
protected:
    // The component type is registered and the files are written before the scene is loaded, since
    // the scene names "AudioSource" and both clips.
    AudioTest() {
        registerAudioComponents();
        writeWav(content.path / "sounds" / "bomba.wav", 0.5f);
        writeWav(content.path / "sounds" / "muzik.wav", 2.f);
        write(content.path / "scenes" / "level.json", R"({"objects": [
            {"name": "Kontroller", "components": [{"type": "AudioSource", "clip": "muzik", "loop": true}]},
            {"name": "Patlama", "active": false,
             "components": [{"type": "AudioSource", "clip": "bomba", "playOnCreate": true}]}]})");
        write(content.path / "scenes" / "menu.json", R"({"objects": []})");
        h = std::make_unique<EngineHarness>(content.path);
        EXPECT_TRUE(h->engine->loadSceneNow("level"));
        music = h->engine->find("Kontroller")->getComponent<AudioSource>();
        // Patlama starts inactive and is picked from the roots by name; the tests activate it
        // through this reference.
        for (SceneObject* o : h->engine->roots())
            if (o->name == "Patlama") blast = o->ref();
    }
    // The trace lines of sound and music, without the frame numbers.
    std::vector<std::string> sounds() const {
        // Dropping the frame number lets tests compare what happened and in which order, whatever
        // frame it fell on. The JSON library keeps object keys sorted, so dump() gives clip, ev,
        // op in that order and the expected strings must be spelled the same way.
        std::vector<std::string> out;
        std::istringstream in(h->trace());
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["ev"] == "sound" || j["ev"] == "music") {
                j.erase("frame");
                out.push_back(j.dump());
            }
        }
        return out;
    }

    // Declared before the harness, so it is destroyed after it and the folder outlives the engine
    // that was built over it.
    TempDir content;
    std::unique_ptr<EngineHarness> h;
    Ref<AudioSource> music;
    Ref<SceneObject> blast;
};

TEST_F(AudioTest, LoopingSourcePlaysAndStopsAsMusic) {
    // Kontroller does not ask for playOnCreate, so loading the scene leaves it silent.
    EXPECT_FALSE(music->isPlaying());
    music->play();
    h->frames(600);  // ten seconds of a two-second loop
    EXPECT_TRUE(music->isPlaying());
    music->stop();
    music->stop();  // stopping what is not playing is not an event
    EXPECT_FALSE(music->isPlaying());
    // A looping source is traced as "music" with an op for both play and stop. Five passes of the
    // loop add no lines of their own.
    EXPECT_EQ(sounds(), (std::vector<std::string>{R"({"clip":"muzik","ev":"music","op":"play"})",
                                                  R"({"clip":"muzik","ev":"music","op":"stop"})"}));
}

TEST_F(AudioTest, SourceSoundsForTheLengthOfItsFileOnUnscaledTime) {
    blast->setActive(true);  // plays on creation
    EXPECT_TRUE(blast->getComponent<AudioSource>()->isPlaying());
    h->engine->time().timeScale = 0;  // a paused game does not hold the sound
    // 27 frames are 0.45 s, just short of the file's 0.5 s. The sound still has to end 6 frames
    // later although scaled time stands still.
    h->frames(27);
    EXPECT_TRUE(blast->getComponent<AudioSource>()->isPlaying());
    h->frames(6);  // 0.55 s of a 0.5 s sound
    EXPECT_FALSE(blast->getComponent<AudioSource>()->isPlaying());
    blast->getComponent<AudioSource>()->stop();  // already over: no stop in the trace
    // A sound that runs out leaves no stop line; one that is cut short does, as the next test
    // shows.
    EXPECT_EQ(sounds(), (std::vector<std::string>{R"({"clip":"bomba","ev":"sound"})"}));
}

TEST_F(AudioTest, SourceStopsWithItsObjectAndTheSceneAndPlaysOnEveryActivation) {
    auto src = blast->getComponent<AudioSource>();
    blast->setActive(true);
    blast->setActive(false);  // cut short
    src->play();              // an inactive source stays silent
    EXPECT_FALSE(src->isPlaying());
    // The second activation sounds again, so playOnCreate is not limited to the first time.
    blast->setActive(true);
    music->play();
    // Playing a source that already plays is traced as a stop followed by a new play.
    music->play();  // again from the start
    // Both sources are still playing here, and leaving the scene must stop them. The expected list
    // has the music's stop first, the same order as the two objects in level.json.
    ASSERT_TRUE(h->engine->loadSceneNow("menu"));
    EXPECT_EQ(sounds(), (std::vector<std::string>{
                            R"({"clip":"bomba","ev":"sound"})", R"({"clip":"bomba","ev":"sound","op":"stop"})",
                            R"({"clip":"bomba","ev":"sound"})", R"({"clip":"muzik","ev":"music","op":"play"})",
                            R"({"clip":"muzik","ev":"music","op":"stop"})", R"({"clip":"muzik","ev":"music","op":"play"})",
                            R"({"clip":"muzik","ev":"music","op":"stop"})", R"({"clip":"bomba","ev":"sound","op":"stop"})"}));
}

TEST_F(AudioTest, OneShotsAreTracedAndEndWithTheirScene) {
    // A backend that remembers what it was told to stop.
    struct Recording : SilentAudioBackend {
        // The clock is the current engine's unscaled time, so sounds end by stepped frames as they
        // do in the fixture.
        Recording() : SilentAudioBackend([] { return Engine::current().time().unscaledTime; }) {}
        int play(const ClipRef& c, bool loop, float v) override { return last = SilentAudioBackend::play(c, loop, v); }
        void stop(int handle) override {
            // The check has to come before the base call, after which the handle would no longer
            // be playing. Stops of handles that are already over are not recorded.
            if (isPlaying(handle)) stopped.push_back(handle);
            SilentAudioBackend::stop(handle);
        }
        int last = -1;
        std::vector<int> stopped;
    };
    auto backend = std::make_unique<Recording>();
    // Taken before the pointer is moved into Audio. It stays valid as long as that Audio owns the
    // backend, which is why it is read inside the block.
    Recording* rec = backend.get();
    {
        Audio audio(std::move(backend));
        h->engine->addSystem(&audio);
        EXPECT_EQ(&Audio::current(), &audio);
        audio.playOneShot(h->resources.clip("bomba"), {1, 2, 0});
        audio.playOneShot(nullptr, {});  // a missing clip in content: one error, no sound
        EXPECT_EQ(h->log.errorCount(), 1);
        int shot = rec->last;
        ASSERT_TRUE(h->engine->loadSceneNow("menu"));
        // The scene change has to stop exactly the one shot that was started, although no object
        // in the scene owns it.
        EXPECT_EQ(rec->stopped, std::vector<int>{shot});
        // The engine was given the address of a local, so the system is taken out before the block
        // ends and destroys it.
        h->engine->removeSystem(&audio);
    }
    EXPECT_NE(&Audio::current(), nullptr);  // back to the silent one
    // The null clip leaves no line, and the shot's end with its scene is not traced as a stop.
    EXPECT_EQ(sounds(), (std::vector<std::string>{R"({"clip":"bomba","ev":"sound"})"}));
}

TEST(WavLengthTest, ReadsTheHeaderAndAnswersZeroForAnythingElse) {
    TempDir dir;
    // 1.25 s is 20000 bytes of samples at 16000 bytes a second; the answer must not count the LIST
    // chunk.
    writeWav(dir.path / "a.wav", 1.25f);
    write(dir.path / "b.ogg", "OggS....");
    EXPECT_FLOAT_EQ(SilentAudioBackend::wavLength((dir.path / "a.wav").string()), 1.25f);
    EXPECT_EQ(SilentAudioBackend::wavLength((dir.path / "b.ogg").string()), 0.f);
    EXPECT_EQ(SilentAudioBackend::wavLength((dir.path / "none.wav").string()), 0.f);
}

// SDL's dummy sound driver stands in for a device, so the mixer path runs in CI too.
TEST_F(AudioTest, MixerPlaysStopsAndReportsUndecodableFiles) {
    std::string why;
    auto mixer = MixerAudioBackend::open(why);
    // Where no sound device can be opened the test is skipped with the reason, not failed.
    if (!mixer) GTEST_SKIP() << why;
    write(content.path / "sounds" / "bozuk.wav", "not a sound");
    int a = mixer->play(h->resources.clip("muzik"), true, 0.5f);
    // Handles start at 0; -1 is the answer for a clip that could not be played.
    ASSERT_GE(a, 0);
    EXPECT_TRUE(mixer->isPlaying(a));
    mixer->stop(a);
    EXPECT_FALSE(mixer->isPlaying(a));
    EXPECT_EQ(mixer->play(h->resources.clip("bozuk"), false, 1), -1);
    EXPECT_EQ(mixer->play(h->resources.clip("bozuk"), false, 1), -1);
    EXPECT_EQ(h->log.errorCount(), 1);  // once per clip, not per play
}

}  // namespace
