#pragma once
#include <cstdint>

namespace tb {

// The game's one seeded generator: same seed, same game.
class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint32_t next();
    // Integer in [lo, hi): range(1, 20) gives 1 to 19.
    int range(int lo, int hi);
    // Float in [lo, hi].
    float range(float lo, float hi);
    float value() { return range(0.f, 1.f); }

private:
    uint64_t s_[2];
};

}  // namespace tb
