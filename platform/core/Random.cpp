/*
 * Two 64-bit words hold the whole state, and each draw advances them, so results depend on the
 * order of calls.
 */
#include "Random.h"

namespace tb {

// xorshift128+, seeded through splitmix64: small, fast and the same on every platform.
void Random::setSeed(uint64_t seed) {
    for (auto& s : s_) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = z ^ (z >> 31);
    }
}

uint32_t Random::next() {
    uint64_t x = s_[0], y = s_[1];
    s_[0] = y;
    x ^= x << 23;
    s_[1] = x ^ y ^ (x >> 17) ^ (y >> 26);
    return uint32_t((s_[1] + y) >> 32);
}

int Random::range(int lo, int hi) {
    // An empty range draws nothing, leaving the sequence where it was.
    if (hi <= lo) return lo;
    return lo + int(next() % uint32_t(hi - lo));
}

float Random::range(float lo, float hi) {
    // The divisor rounds to 2^32, as do the largest draws, so t can be exactly 1.
    float t = float(next()) / 4294967295.0f;
    return lo + (hi - lo) * t;
}

}  // namespace tb
