// A tiny offline synthesiser: every sound is built from whole buffers of mono samples in [-1, 1].
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace snd {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

using Samples = std::vector<float>;

// A quantity that moves during a sound (pitch, cutoff, gain, modulation depth), given the seconds
// since the sound started.
using Curve = std::function<double(double)>;

Curve constant(double value);
// Exponential glide, because the ear hears pitch and brightness on a log scale; holds `to` after.
Curve glide(double from, double to, double seconds);
// Wobbles a pitch by `depth` (a fraction of it) at `rate` Hz, easing in over `delay` seconds as a
// player's vibrato does.
Curve vibrato(const Curve& hz, double depth, double rate, double delay);

struct Adsr {
    double attack;   // seconds to full level
    double decay;    // seconds until the level has all but settled on `sustain`
    double sustain;  // level held while the note lasts
    double release;  // seconds of fade that end exactly at the note's end
};
Curve envelope(const Adsr& adsr, double length);

// Whether a buffer is a one-off sound or one period of a seamless loop.
enum class Ends { Open, Looped };

enum class Wave { Sine, Square, Triangle, Saw };

std::size_t sampleCount(double seconds);
double noteHz(double midiKey);

Samples silence(double seconds);
Samples tone(Wave wave, double seconds, const Curve& hz);
// Two-operator FM: a sine at `ratio` times the pitch bends the carrier's phase by `index` radians.
Samples fm(double seconds, const Curve& hz, double ratio, const Curve& index);
// Fixed-seed white noise, so every build writes the same bytes.
Samples noise(double seconds, std::uint32_t seed);

void applyGain(Samples& s, const Curve& gain);
void lowpass(Samples& s, const Curve& hz, Ends ends = Ends::Open);
void highpass(Samples& s, const Curve& hz, Ends ends = Ends::Open);
void bandpass(Samples& s, const Curve& hz, double q, Ends ends = Ends::Open);

// Adds `sound` at `at` seconds; in a looped buffer what runs past the end carries on at the start.
void mix(Samples& into, const Samples& sound, double at, double gain, Ends ends = Ends::Open);
// Adds `repeats` copies of the buffer, each `delay` seconds later and `feedback` times quieter.
void echo(Samples& s, double delay, double feedback, int repeats, Ends ends = Ends::Open);
// How loud a sound is heard, in dB of full scale: the RMS of its 50 ms blocks that lie within
// 20 dB of its loudest, so the silent tail of a short effect does not make it count as quiet.
double loudnessDb(const Samples& s);
// Brings the sound to `loudnessTargetDb`, rounding its peaks softly under `ceilingDb`, so effects
// and music sit at one level however sharp their attack.
void level(Samples& s, double loudnessTargetDb, double ceilingDb);
void fadeEdges(Samples& s, double inSeconds, double outSeconds);

// Small seeded generator for the random bits of a sound (grain times, shard pitches).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double uniform();  // in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t state_;
};

}  // namespace snd
