#pragma once
// The audio service's own random numbers (clip choice, pitch variation): a 64-bit split-mix sequence,
// fully defined here, so that the same seed gives the same sounds on every machine and in every replay.

#include <cstdint>

namespace ef {

class CueRandom {
public:
    explicit CueRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1), 24 bits.
    float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    // Uniform in [low, high].
    float between(float low, float high) { return low + (high - low) * unit(); }
    // Uniform in 0 .. count - 1 (count > 0).
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }

private:
    std::uint64_t state_;
};

}  // namespace ef
