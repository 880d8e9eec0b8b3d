/*
 * Generators turn a length in seconds into a new buffer, and the filters, gain, mixing and
 * levelling then change buffers in place. Curves tie them together: each is sampled at a time
 * counted from the first sample of the buffer it is applied to, not from where that buffer is
 * later mixed in. Oscillator phase is counted in cycles and kept in [0, 1), which the wave shapes
 * rely on. Filter memory lives in the calling function and is updated by a lambda that runFilter
 * drives sample by sample.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

constexpr double kPi = kTwoPi / 2.0;

double secondsAt(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// PolyBLEP rounds off the jumps of square and saw waves so high notes don't alias into hiss.
double polyBlep(double phase, double step) {
    // The first step after a wrap goes from -1 up to 0, and the last step before it from 0 up to
    // 1. Saw subtracts this, so at phase 0 it gives -1 + 1 = 0, the middle of its jump.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double waveAt(Wave wave, double phase, double step) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Triangle:
        // Runs from -1 at phase 0 up to 1 at phase 0.5 and back.
        return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Saw:
        return 2.0 * phase - 1.0 - polyBlep(phase, step);
    case Wave::Square: {
        // The falling edge sits at phase 0.5. Shifting by half a cycle moves it to 0, where
        // polyBlep can round it with the opposite sign.
        const double half = phase + 0.5 - std::floor(phase + 0.5);
        return (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, step) - polyBlep(half, step);
    }
    }
    return 0.0;
}

double wrapPhase(double phase) { return phase - std::floor(phase); }

// Runs a stateful per-sample filter over the buffer. A looped buffer is run through once first so
// the filter starts in the state the loop's end leaves it in, and the seam stays smooth.
template <typename Step>
void runFilter(Samples& s, Ends ends, Step step) {
    if (ends == Ends::Looped) {
        // Results are dropped here; only the state captured by the step matters. Time restarts at
        // 0 for the second pass, so curves replay from their beginning.
        for (std::size_t i = 0; i < s.size(); ++i) step(s[i], secondsAt(i));
    }
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(step(s[i], secondsAt(i)));
}

double onePoleCoefficient(double hz) {
    // The fraction of the remaining distance to cover per sample. Clamping to 1..19845 Hz keeps it
    // strictly between 0 and 1, so the filter can neither freeze nor overshoot.
    return 1.0 - std::exp(-kTwoPi * std::clamp(hz, 1.0, kSampleRate * 0.45) / kSampleRate);
}

}  // namespace

Curve constant(double value) {
    return [value](double) { return value; };
}

Curve glide(double from, double to, double seconds) {
    return [from, to, seconds](double t) {
        // Equal times give equal ratios: from 100 to 400, the halfway point is 200. Both ends must
        // be nonzero with the same sign, and seconds must be positive.
        const double x = std::clamp(t / seconds, 0.0, 1.0);
        return from * std::pow(to / from, x);
    };
}

Curve vibrato(const Curve& hz, double depth, double rate, double delay) {
    return [hz, depth, rate, delay](double t) {
        const double ease = std::min(t / std::max(delay, 1e-4), 1.0);
        return hz(t) * (1.0 + depth * ease * std::sin(kTwoPi * rate * t));
    };
}

Curve envelope(const Adsr& adsr, double length) {
    const double attack = std::max(adsr.attack, 1e-4);
    const double decay = std::max(adsr.decay, 1e-4);
    // A release longer than the note shrinks to fill it. The length must be at least 1e-4, or the
    // clamp bounds cross.
    const double release = std::clamp(adsr.release, 1e-4, length);
    const auto held = [attack, decay, sustain = adsr.sustain](double t) {
        if (t < attack) return t / attack;
        // After one decay time exp(-5) leaves under 1% of the way to sustain.
        return sustain + (1.0 - sustain) * std::exp(-5.0 * (t - attack) / decay);
    };
    return [held, length, release](double t) {
        if (t < 0.0 || t >= length) return 0.0;
        const double releaseStart = length - release;
        if (t < releaseStart) return held(t);
        const double left = 1.0 - (t - releaseStart) / release;
        // Fading from the level reached at releaseStart avoids a step even if the attack or decay
        // is still under way. The cube falls fast: halfway through, an eighth of that level is
        // left.
        return held(releaseStart) * left * left * left;
    };
}

std::size_t sampleCount(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kSampleRate));
}

// Key 69 is 440 Hz and 12 keys double it, so 81 gives 880. Fractional keys give small detunings.
double noteHz(double midiKey) { return 440.0 * std::pow(2.0, (midiKey - 69.0) / 12.0); }

Samples silence(double seconds) { return Samples(sampleCount(seconds), 0.0f); }

Samples tone(Wave wave, double seconds, const Curve& hz) {
    Samples out(sampleCount(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Cycles per sample: 441 Hz gives 0.01. Adding up steps, rather than multiplying pitch by
        // time, keeps the wave continuous while the pitch moves.
        const double step = hz(secondsAt(i)) / kSampleRate;
        out[i] = static_cast<float>(waveAt(wave, phase, step));
        phase = wrapPhase(phase + step);
    }
    return out;
}

Samples fm(double seconds, const Curve& hz, double ratio, const Curve& index) {
    Samples out(sampleCount(seconds));
    double carrier = 0.0;
    double modulator = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i);
        const double step = hz(t) / kSampleRate;
        out[i] = static_cast<float>(std::sin(kTwoPi * carrier + index(t) * std::sin(kTwoPi * modulator)));
        carrier = wrapPhase(carrier + step);
        // The modulator keeps its own phase. Deriving it from the wrapped carrier would make it
        // jump at each wrap when ratio is not whole.
        modulator = wrapPhase(modulator + step * ratio);
    }
    return out;
}

Samples noise(double seconds, std::uint32_t seed) {
    Samples out(sampleCount(seconds));
    Dice dice(seed);
    for (float& v : out) v = static_cast<float>(dice.range(-1.0, 1.0));
    return out;
}

void applyGain(Samples& s, const Curve& gain) {
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(s[i] * gain(secondsAt(i)));
}

void lowpass(Samples& s, const Curve& hz, Ends ends) {
    double y = 0.0;
    runFilter(s, ends, [&](double x, double t) { return y += onePoleCoefficient(hz(t)) * (x - y); });
}

void highpass(Samples& s, const Curve& hz, Ends ends) {
    double y = 0.0;
    runFilter(s, ends, [&](double x, double t) {
        y += onePoleCoefficient(hz(t)) * (x - y);
        // What the lowpass state has not followed is the high part.
        return x - y;
    });
}

// Trapezoidal state-variable filter: stays stable even when the cutoff sweeps high and fast.
void bandpass(Samples& s, const Curve& hz, double q, Ends ends) {
    const double k = 1.0 / q;
    double ic1 = 0.0;
    double ic2 = 0.0;
    runFilter(s, ends, [&](double x, double t) {
        // The tangent maps the cutoff onto the trapezoidal integrators. The 0.45 cap keeps the
        // angle below a quarter turn, where it would blow up.
        const double g = std::tan(kPi * std::clamp(hz(t), 1.0, kSampleRate * 0.45) / kSampleRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + g * a1 * v3;
        const double v2 = ic2 + g * v1;
        // v1 and v2 are midpoints between old and new state, so doubling and subtracting the old
        // state gives the new one. Both must be computed before either state changes.
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return k * v1;  // scaled so the centre frequency passes at unity gain
    });
}

void mix(Samples& into, const Samples& sound, double at, double gain, Ends ends) {
    // An empty target would make the modulo below divide by zero.
    if (into.empty()) return;
    const std::size_t start = sampleCount(at);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::size_t j = start + i;
        if (j >= into.size()) {
            if (ends == Ends::Open) break;
            // Modulo rather than one subtraction, so a sound longer than the loop can wrap several
            // times.
            j %= into.size();
        }
        into[j] += static_cast<float>(gain * sound[i]);
    }
}

void echo(Samples& s, double delay, double feedback, int repeats, Ends ends) {
    // Copies come from the untouched original; reading s while mixing into it would echo the
    // echoes. With feedback 0.3 the gains are 0.3, 0.09 and 0.027.
    const Samples dry = s;
    double gain = 1.0;
    for (int k = 1; k <= repeats; ++k) {
        gain *= feedback;
        mix(s, dry, k * delay, gain, ends);
    }
}

double loudnessDb(const Samples& s) {
    const std::size_t block = sampleCount(0.05);
    std::vector<double> powers;
    for (std::size_t at = 0; at < s.size(); at += block) {
        const std::size_t end = std::min(s.size(), at + block);
        double sum = 0.0;
        for (std::size_t i = at; i < end; ++i) sum += double(s[i]) * s[i];
        // The last block may be short, so it is averaged over its own length.
        powers.push_back(sum / double(end - at));
    }
    if (powers.empty()) return -120.0;
    const double gate = *std::max_element(powers.begin(), powers.end()) * 0.01;  // 20 dB down
    double sum = 0.0;
    std::size_t counted = 0;
    for (double p : powers)
        if (p >= gate) {
            sum += p;
            ++counted;
        }
    // A silent buffer has a gate of 0 and a sum of 0, and gets the same -120 floor as an empty
    // one, which level() takes as nothing to scale.
    return sum > 0.0 ? 10.0 * std::log10(sum / double(counted)) : -120.0;
}

void level(Samples& s, double loudnessTargetDb, double ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    const double knee = 0.6 * ceiling;
    // Rounding the peaks takes some loudness away; a few rounds settle both.
    for (int round = 0; round < 4; ++round) {
        const double loudness = loudnessDb(s);
        if (loudness <= -120.0) return;
        const double gain = std::pow(10.0, (loudnessTargetDb - loudness) / 20.0);
        for (float& v : s) {
            const double x = std::abs(v * gain);
            // Linear up to the knee, then tanh bends towards the ceiling without passing it, and
            // the slope is 1 at the join. With a ceiling of 1, an input of 1 becomes 0.6 + 0.4 *
            // tanh(1), about 0.905.
            const double y = x <= knee ? x : knee + (ceiling - knee) * std::tanh((x - knee) / (ceiling - knee));
            v = static_cast<float>(std::copysign(y, double(v)));
        }
    }
}

void fadeEdges(Samples& s, double inSeconds, double outSeconds) {
    const auto fade = [&s](std::size_t n, auto index) {
        n = std::min(n, s.size());
        for (std::size_t i = 0; i < n; ++i) {
            // Sampling at half steps keeps the ramp symmetric: two samples get gains of about 0.15
            // and 0.85. A zero-length fade never enters the loop, so n is not a zero divisor.
            const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(n);
            s[index(i)] = static_cast<float>(s[index(i)] * 0.5 * (1.0 - std::cos(kPi * x)));
        }
    };
    fade(sampleCount(inSeconds), [](std::size_t i) { return i; });
    // Counting back from the last sample turns the same rising ramp into a fade-out.
    fade(sampleCount(outSeconds), [&s](std::size_t i) { return s.size() - 1 - i; });
}

double Dice::uniform() {
    // Numerical Recipes LCG; the top 24 bits are plenty for audio noise.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 16777216.0;
}

}  // namespace snd
