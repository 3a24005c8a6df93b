#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The one uniform 32-bit random source the game draws from.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A uniformly distributed 32-bit value.
    virtual std::uint32_t next() = 0;
};

/// A seeded generator: the same seed gives the same sequence on every machine.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : generator_(seed) {}
    std::uint32_t next() override { return static_cast<std::uint32_t>(generator_()); }

private:
    std::mt19937 generator_;
};

/// Draws from the operating system's entropy source; nothing seeds it.
class SystemRandom final : public RandomSource {
public:
    std::uint32_t next() override { return device_(); }

private:
    std::random_device device_;
};

} // namespace engine
