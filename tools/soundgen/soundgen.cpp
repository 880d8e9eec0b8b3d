// tombik-soundgen OUTDIR: synthesises the game's sound effects and music loop into OUTDIR/sounds/.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "Synth.h"
#include "WavWriter.h"

using namespace snd;

namespace {

// Every file is heard at one loudness, its peaks rounded under a ceiling that leaves the mixer
// headroom when several effects overlap.
constexpr double kLoudnessDb = -16.0;
constexpr double kCeilingDb = -1.0;

// ---- voices shared by several sounds ----

// A celesta-like bell: a bright FM ping that settles into a pure sine. High notes ping more gently
// so their sidebands stay below the Nyquist frequency instead of folding back as grit.
Samples bell(double hz, double seconds, double brightness) {
    const double ping = brightness * std::min(1.0, 1500.0 / hz);
    Samples s = fm(seconds, constant(hz), 4.0, [ping](double t) { return ping * std::exp(-t / 0.12); });
    applyGain(s, envelope({0.002, seconds, 0.0, 0.05}, seconds));
    return s;
}

// A brass-like voice: a saw whose lowpass opens with its own loudness, as a horn's tone does.
Samples horn(const Curve& hz, double seconds, const Adsr& shape, const Curve& brightness) {
    Samples s = tone(Wave::Saw, seconds, hz);
    const Curve gain = envelope(shape, seconds);
    const Curve cutoff = [gain, brightness](double t) { return 180.0 + brightness(t) * gain(t); };
    lowpass(s, cutoff);
    lowpass(s, cutoff);
    applyGain(s, gain);
    return s;
}

// Shaped noise through a resonance: with a short shape and a high q it rings like a struck object,
// with a long shape and a low q it hisses.
Samples burst(double seconds, std::uint32_t seed, const Curve& hz, double q, const Adsr& shape) {
    Samples s = noise(seconds, seed);
    applyGain(s, envelope(shape, seconds));
    bandpass(s, hz, q);
    return s;
}

// A low sine that drops in pitch: the body of blasts, hits and kicks.
Samples thump(double fromHz, double toHz, double seconds) {
    Samples s = tone(Wave::Sine, seconds, glide(fromHz, toHz, seconds * 0.5));
    applyGain(s, envelope({0.002, seconds * 0.8, 0.0, seconds * 0.2}, seconds));
    return s;
}

Samples pluck(Wave wave, double hz, double seconds, double cutoffHz) {
    Samples s = tone(wave, seconds, constant(hz));
    lowpass(s, constant(cutoffHz));
    applyGain(s, envelope({0.004, seconds, 0.0, 0.05}, seconds));
    return s;
}

// ---- effects ----

Samples bomba() {
    constexpr double kLength = 0.8;
    Samples out = silence(kLength);
    mix(out, thump(120.0, 36.0, 0.6), 0.0, 1.0);
    Samples rumble = noise(kLength, 11);
    const Curve darkening = glide(3000.0, 160.0, 0.45);
    lowpass(rumble, darkening);
    lowpass(rumble, darkening);
    applyGain(rumble, envelope({0.003, 0.7, 0.0, 0.1}, kLength));
    mix(out, rumble, 0.0, 2.5);
    mix(out, burst(0.05, 12, constant(2500.0), 0.7, {0.0005, 0.04, 0.0, 0.01}), 0.0, 0.6);
    return out;
}

Samples sabunPat() {
    constexpr double kLength = 0.15;
    Samples out = tone(Wave::Sine, kLength, glide(450.0, 1700.0, 0.06));
    applyGain(out, envelope({0.001, 0.08, 0.0, 0.03}, kLength));
    mix(out, burst(0.02, 21, constant(5000.0), 0.8, {0.0005, 0.012, 0.0, 0.004}), 0.0, 0.5);
    return out;
}

Samples yildiz() {
    constexpr double kLength = 0.6;
    constexpr double kStep = 0.065;
    constexpr std::array kKeys{84, 88, 91, 96, 100};
    Samples out = silence(kLength);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const double at = kStep * static_cast<double>(i);
        mix(out, bell(noteHz(kKeys[i]), kLength - at, 1.0), at, 0.5);
        // A slightly sharp octave above makes the chime shimmer.
        mix(out, bell(noteHz(kKeys[i] + 12) * 1.003, kLength - at, 0.4), at, 0.15);
    }
    return out;
}

Samples kazandi() {
    constexpr double kLength = 1.5;
    constexpr double kChordAt = 0.78;
    struct Blast {
        double at;
        double seconds;
        int key;
    };
    constexpr std::array kRun{Blast{0.0, 0.13, 67}, Blast{0.13, 0.13, 72}, Blast{0.26, 0.13, 76},
                              Blast{0.39, 0.24, 79}, Blast{0.63, 0.13, 76}};
    Samples out = silence(kLength);
    for (const Blast& b : kRun) {
        mix(out, horn(constant(noteHz(b.key)), b.seconds, {0.01, 0.1, 0.7, 0.04}, constant(2600.0)), b.at, 0.5);
    }
    for (int key : {72, 76, 79, 84}) {
        const Curve hz = vibrato(constant(noteHz(key)), 0.006, 5.5, 0.25);
        mix(out, horn(hz, kLength - kChordAt, {0.02, 0.3, 0.75, 0.35}, constant(2200.0)), kChordAt, 0.3);
    }
    mix(out, bell(noteHz(96), 0.7, 1.0), kChordAt, 0.25);
    mix(out, bell(noteHz(103), 0.6, 1.0), kChordAt + 0.08, 0.2);
    return out;
}

// The classic sad trombone: three falling "wah"s and a long sagging one that wobbles.
Samples kaybetti() {
    constexpr double kLength = 1.2;
    constexpr double kStep = 0.25;
    constexpr std::array kKeys{62, 61, 60};
    Samples out = silence(kLength);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        mix(out, horn(constant(noteHz(kKeys[i])), kStep, {0.07, 0.15, 0.6, 0.06}, constant(1300.0)),
            kStep * static_cast<double>(i), 0.6);
    }
    const double lastAt = kStep * static_cast<double>(kKeys.size());
    const Curve sag = vibrato(glide(noteHz(59), noteHz(58), kLength - lastAt), 0.02, 6.0, 0.1);
    const Curve wobble = [](double t) { return 1300.0 * (0.55 + 0.45 * std::cos(kTwoPi * 6.0 * t)); };
    mix(out, horn(sag, kLength - lastAt, {0.07, 0.2, 0.7, 0.2}, wobble), lastAt, 0.6);
    return out;
}

// A bad guy struck: a soft thud, a squish and a little "oof"; `pitch` shifts the whole voice.
Samples hit(double pitch, std::uint32_t seed) {
    constexpr double kLength = 0.25;
    Samples out = silence(kLength);
    mix(out, thump(170.0 * pitch, 65.0 * pitch, 0.18), 0.0, 0.9);
    mix(out, burst(0.12, seed, glide(1400.0 * pitch, 350.0 * pitch, 0.1), 1.2, {0.002, 0.08, 0.0, 0.03}), 0.0,
        0.5);
    constexpr double kOof = 0.21;
    Samples oof = tone(Wave::Triangle, kOof, glide(330.0 * pitch, 200.0 * pitch, 0.18));
    lowpass(oof, constant(900.0 * pitch));
    applyGain(oof, envelope({0.02, 0.15, 0.3, 0.08}, kOof));
    mix(out, oof, kLength - kOof - 0.01, 0.5);
    return out;
}

Samples vurus() { return hit(1.0, 31); }
Samples vurus2() { return hit(1.5, 32); }

Samples atis() {
    constexpr double kLength = 0.25;
    Samples out = noise(kLength, 41);
    bandpass(out, glide(450.0, 2400.0, 0.2), 1.3);
    applyGain(out, envelope({0.08, 0.16, 0.0, 0.06}, kLength));
    return out;
}

// The boss's swing: a slower, deeper whoosh than the hero's, with a grunt at the let-go.
Samples bossAtis() {
    constexpr double kLength = 0.45;
    Samples out = noise(kLength, 45);
    bandpass(out, glide(220.0, 1300.0, 0.35), 1.1);
    applyGain(out, envelope({0.15, 0.22, 0.0, 0.08}, kLength));
    constexpr double kGrunt = 0.16;
    Samples grunt = tone(Wave::Saw, kGrunt, glide(150.0, 95.0, 0.14));
    lowpass(grunt, constant(700.0));
    applyGain(grunt, envelope({0.01, 0.1, 0.2, 0.05}, kGrunt));
    mix(out, grunt, 0.12, 0.35);
    return out;
}

// The ball cannon's shot: a low thump and a puff of air as the ball leaves the barrel.
Samples topAtis() {
    constexpr double kLength = 0.35;
    Samples out = tone(Wave::Sine, kLength, glide(170.0, 55.0, 0.2));
    applyGain(out, envelope({0.002, 0.12, 0.0, 0.1}, kLength));
    constexpr double kPuff = 0.2;
    Samples puff = noise(kPuff, 47);
    bandpass(puff, glide(1100.0, 350.0, 0.18), 1.0);
    applyGain(puff, envelope({0.004, 0.08, 0.0, 0.05}, kPuff));
    mix(out, puff, 0.0, 0.6);
    return out;
}

Samples buzKir() {
    constexpr double kLength = 0.5;
    Samples out = silence(kLength);
    mix(out, burst(0.06, 51, constant(3500.0), 0.6, {0.0005, 0.05, 0.0, 0.01}), 0.0, 1.0);
    Samples crunch = noise(0.2, 52);
    lowpass(crunch, constant(900.0));
    applyGain(crunch, envelope({0.002, 0.18, 0.0, 0.02}, 0.2));
    mix(out, crunch, 0.0, 0.8);
    Dice dice(53);
    for (std::uint32_t i = 0; i < 24; ++i) {
        // Squaring bunches the crackles up early, as the crack runs out through the ice.
        const double u = dice.uniform();
        const double at = 0.42 * u * u;
        const double hz = dice.range(2000.0, 6500.0);
        mix(out, burst(0.02, 100 + i, constant(hz), 2.5, {0.0005, 0.015, 0.0, 0.004}), at, 0.6 * (1.0 - at / kLength));
    }
    for (int i = 0; i < 6; ++i) {
        const double at = dice.range(0.05, 0.35);
        const double hz = dice.range(2500.0, 4200.0);
        mix(out, bell(hz, 0.12, 0.5), at, 0.12);
    }
    return out;
}

Samples tahtaKir() {
    constexpr double kLength = 0.4;
    constexpr Adsr kTap{0.0003, 0.004, 0.0, 0.001};
    Samples out = silence(kLength);
    // A tap rings briefly through the plank's body resonances: that is the "tok" of wood.
    mix(out, burst(0.12, 61, constant(420.0), 12.0, kTap), 0.0, 4.0);
    mix(out, burst(0.12, 62, constant(1150.0), 9.0, kTap), 0.0, 2.5);
    mix(out, thump(200.0, 110.0, 0.12), 0.0, 0.5);
    mix(out, burst(0.03, 63, constant(3000.0), 0.7, {0.0003, 0.02, 0.0, 0.005}), 0.0, 0.5);
    Dice dice(64);
    for (std::uint32_t i = 0; i < 5; ++i) {
        const double at = dice.range(0.04, 0.26);
        const double hz = dice.range(700.0, 1800.0);
        mix(out, burst(0.08, 70 + i, constant(hz), 6.0, {0.0005, 0.01, 0.0, 0.005}), at, 2.0 * (1.0 - at / kLength));
    }
    return out;
}

Samples lastik() {
    constexpr double kLength = 0.4;
    const Curve rise = glide(120.0, 240.0, 0.25);
    const Curve boing = [rise](double t) {
        return rise(t) * (1.0 + 0.3 * std::exp(-t / 0.12) * std::sin(kTwoPi * 16.0 * t));
    };
    Samples out = tone(Wave::Triangle, kLength, boing);
    lowpass(out, constant(2500.0));
    applyGain(out, envelope({0.003, 0.35, 0.0, 0.05}, kLength));
    return out;
}

// Loops: every rate is a whole number of cycles per 2 s, so the ends meet in phase.
Samples ucak() {
    constexpr double kLength = 2.0;
    Samples out = tone(Wave::Saw, kLength, constant(88.0));
    mix(out, tone(Wave::Saw, kLength, constant(88.5)), 0.0, 0.7);  // one slow beat per loop
    lowpass(out, constant(900.0), Ends::Looped);
    Samples wash = noise(kLength, 81);
    bandpass(wash, constant(700.0), 0.7, Ends::Looped);
    mix(out, wash, 0.0, 0.8);
    applyGain(out, [](double t) {
        const double blade = 0.5 + 0.5 * std::sin(kTwoPi * 26.0 * t);
        return 0.55 + 0.45 * blade * blade;
    });
    return out;
}

Samples tik() {
    constexpr double kLength = 0.06;
    Samples out = tone(Wave::Sine, kLength, glide(2100.0, 1300.0, 0.03));
    applyGain(out, envelope({0.0005, 0.03, 0.0, 0.01}, kLength));
    mix(out, burst(0.01, 91, constant(6000.0), 0.8, {0.0002, 0.004, 0.0, 0.002}), 0.0, 0.4);
    return out;
}

// ---- music: eight bars at 90 bpm in C, C Am F G | C Am Dm G ----

constexpr double kBeat = 60.0 / 90.0;
constexpr double kBarBeats = 4.0;

struct Note {
    double beat;
    double beats;
    int key;
};

constexpr std::array kMelody{
    Note{0, 1, 76},     Note{1, 1, 79},    Note{2, 1.5, 84},    Note{3.5, 0.5, 83},  // C
    Note{4, 1.5, 81},   Note{5.5, 0.5, 79}, Note{6, 2, 76},                         // Am
    Note{8, 1, 77},     Note{9, 1, 81},    Note{10, 1, 84},     Note{11, 1, 81},     // F
    Note{12, 1.5, 79},  Note{13.5, 0.5, 77}, Note{14, 2, 74},                       // G
    Note{16, 1, 76},    Note{17, 1, 79},   Note{18, 1, 84},     Note{19, 1, 88},     // C
    Note{20, 1.5, 86},  Note{21.5, 0.5, 84}, Note{22, 2, 81},                       // Am
    Note{24, 1, 77},    Note{25, 0.5, 81}, Note{25.5, 0.5, 84}, Note{26, 1, 86}, Note{27, 1, 84},  // Dm
    Note{28, 1.5, 86},  Note{29.5, 0.5, 83}, Note{30, 1, 79},   Note{31, 1, 77},     // G, back to C
};

struct Bar {
    int bass;
    std::array<int, 3> chord;
};

constexpr std::array kBars{Bar{48, {60, 64, 67}}, Bar{45, {57, 60, 64}}, Bar{41, {57, 60, 65}},
                           Bar{43, {55, 59, 62}}, Bar{48, {60, 64, 67}}, Bar{45, {57, 60, 64}},
                           Bar{50, {57, 62, 65}}, Bar{43, {55, 59, 62}}};

// The second half of the loop adds a music box, a kick and sleigh bells, then drops back.
constexpr std::size_t kFullBandFromBar = 4;

double barStart(std::size_t bar) { return static_cast<double>(bar) * kBarBeats * kBeat; }

Samples pad(int key, double seconds) {
    // Two triangles a few cents apart beat slowly against each other, like a soft organ.
    Samples s = tone(Wave::Triangle, seconds, constant(noteHz(key + 0.04)));
    mix(s, tone(Wave::Triangle, seconds, constant(noteHz(key - 0.04))), 0.0, 1.0);
    lowpass(s, constant(1400.0));
    applyGain(s, envelope({0.4, 1.0, 0.75, 0.6}, seconds));
    return s;
}

Samples jingle(std::uint32_t seed) {
    constexpr double kLength = 0.15;
    Samples s = burst(kLength, seed, constant(8000.0), 3.0, {0.001, 0.1, 0.0, 0.03});
    Dice dice(seed);
    for (int i = 0; i < 4; ++i) {
        const double at = dice.range(0.0, 0.015);
        const double hz = dice.range(5000.0, 7000.0);
        mix(s, bell(hz, kLength - 0.015, 0.0), at, 0.3);
    }
    return s;
}

void addMelody(Samples& song) {
    Samples lead = silence(static_cast<double>(song.size()) / kSampleRate);
    for (const Note& n : kMelody) {
        mix(lead, bell(noteHz(n.key), 0.8 + n.beats * kBeat, 1.1), n.beat * kBeat, 0.45, Ends::Looped);
    }
    echo(lead, 0.75 * kBeat, 0.3, 3, Ends::Looped);
    mix(song, lead, 0.0, 1.0);
}

void addHarmony(Samples& song) {
    const double bar = kBarBeats * kBeat;
    for (std::size_t b = 0; b < kBars.size(); ++b) {
        const Bar& chord = kBars[b];
        for (int key : chord.chord) mix(song, pad(key, bar + 0.4), barStart(b), 0.12, Ends::Looped);
        mix(song, pluck(Wave::Triangle, noteHz(chord.bass), 2.0 * kBeat + 0.3, 500.0), barStart(b), 0.35,
            Ends::Looped);
        mix(song, pluck(Wave::Triangle, noteHz(chord.bass + 7), 2.0 * kBeat + 0.3, 500.0), barStart(b) + 2.0 * kBeat,
            0.3, Ends::Looped);
        if (b < kFullBandFromBar) continue;
        constexpr std::array kArpeggio{0, 1, 2, 1, 0, 1, 2, 1};
        for (std::size_t e = 0; e < kArpeggio.size(); ++e) {
            const int key = chord.chord[static_cast<std::size_t>(kArpeggio[e])] + 12;
            mix(song, bell(noteHz(key), 0.5, 0.4), barStart(b) + 0.5 * kBeat * static_cast<double>(e), 0.12,
                Ends::Looped);
        }
    }
}

void addPercussion(Samples& song) {
    const std::array shakers{burst(0.08, 201, constant(7000.0), 0.7, {0.01, 0.05, 0.0, 0.02}),
                             burst(0.08, 202, constant(7000.0), 0.7, {0.01, 0.05, 0.0, 0.02})};
    const Samples kick = thump(110.0, 45.0, 0.3);
    const Samples bells = jingle(203);
    for (std::size_t b = 0; b < kBars.size(); ++b) {
        for (std::size_t e = 0; e < 8; ++e) {
            const double gain = e % 2 == 1 ? 0.06 : 0.035;  // lean on the off-beats
            mix(song, shakers[e % 2], barStart(b) + 0.5 * kBeat * static_cast<double>(e), gain, Ends::Looped);
        }
        if (b < kFullBandFromBar) continue;
        for (double beat : {0.0, 2.0}) mix(song, kick, barStart(b) + beat * kBeat, 0.4, Ends::Looped);
        for (double beat : {1.0, 3.0}) mix(song, bells, barStart(b) + beat * kBeat, 0.06, Ends::Looped);
    }
}

// Everything is mixed around the loop's seam, so the end flows straight back into the start.
Samples muzik() {
    Samples song = silence(barStart(kBars.size()));
    addHarmony(song);
    addMelody(song);
    addPercussion(song);
    return song;
}

struct Sound {
    std::string_view name;
    Samples (*make)();
    Ends ends;
};

constexpr std::array kSounds{
    Sound{"bomba", bomba, Ends::Open},       Sound{"sabun_pat", sabunPat, Ends::Open},
    Sound{"yildiz", yildiz, Ends::Open},     Sound{"kazandi", kazandi, Ends::Open},
    Sound{"kaybetti", kaybetti, Ends::Open}, Sound{"vurus", vurus, Ends::Open},
    Sound{"vurus2", vurus2, Ends::Open},     Sound{"atis", atis, Ends::Open},
    Sound{"boss_atis", bossAtis, Ends::Open}, Sound{"top_atis", topAtis, Ends::Open},
    Sound{"buz_kir", buzKir, Ends::Open},    Sound{"tahta_kir", tahtaKir, Ends::Open},
    Sound{"lastik", lastik, Ends::Open},     Sound{"ucak", ucak, Ends::Looped},
    Sound{"tik", tik, Ends::Open},           Sound{"muzik", muzik, Ends::Looped},
};

void finish(Samples& s, Ends ends) {
    level(s, kLoudnessDb, kCeilingDb);
    // Every sound starts and ends at silence, or the speaker clicks when it starts or is cut off.
    // A loop's fades are short enough that its seam does not dip audibly.
    if (ends == Ends::Open)
        fadeEdges(s, 0.001, 0.005);
    else
        fadeEdges(s, 0.002, 0.002);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tombik-soundgen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sounds";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "tombik-soundgen: cannot create " << dir << ": " << error.message() << '\n';
        return 1;
    }
    for (const Sound& sound : kSounds) {
        Samples samples = sound.make();
        finish(samples, sound.ends);
        const std::filesystem::path path = dir / (std::string(sound.name) + ".wav");
        if (!writeWav(path, samples)) {
            std::cerr << "tombik-soundgen: cannot write " << path << '\n';
            return 1;
        }
    }
    std::cout << "tombik-soundgen: wrote " << kSounds.size() << " sounds to " << dir << '\n';
    return 0;
}
