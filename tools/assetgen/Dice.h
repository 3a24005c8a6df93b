#pragma once

#include <cstdint>

/// A small seeded random source (splitmix64), so that every run draws the same "random"
/// details and the pack comes out byte for byte the same.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}

    /// The next raw 64-bit value.
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A whole number in [0, bound).
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }
    /// A number in [low, high).
    double between(double low, double high)
    {
        return low + (high - low) * static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
    }

private:
    std::uint64_t state_;
};
