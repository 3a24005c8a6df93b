// The whole game played from the fuzzer's bytes: the random player of tests/robustness takes
// every choice from the input — where to tap and drag, how many fingers, keys, background and
// foreground, how much time passes, and what the store holds when each game starts (nothing,
// or values at and around the limits of an int). Oracle: the player's invariants (no page
// opened and no parents' screen shown without a gate that showed its own answer, every value
// the game stores in 0..3, at most one piece offered, a valid dump) and the sanitizers.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "RandomPlayer.h"

namespace {

// Long enough to finish a category and reach every screen; short enough to keep runs fast.
constexpr long kMostLinesPerInput = 3000;

/// The input as a stream of 32-bit choices. Once it runs dry the player is asked to stop at
/// its next move; until then the choices go on from a fixed generator, never a constant (a
/// distribution that rejects a draw would ask a constant source for ever).
class InputChoices {
public:
    InputChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint32_t next()
    {
        if (used_ == size_) {
            exhausted_ = true;
            afterwards_ ^= afterwards_ << 13; // xorshift32
            afterwards_ ^= afterwards_ >> 17;
            afterwards_ ^= afterwards_ << 5;
            return afterwards_;
        }
        std::uint32_t value = 0;
        const std::size_t take = std::min<std::size_t>(sizeof value, size_ - used_);
        std::memcpy(&value, data_ + used_, take);
        used_ += take;
        return value;
    }
    bool exhausted() const { return exhausted_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
    bool exhausted_ = false;
    std::uint32_t afterwards_ = 2463534242u;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputChoices input(data, size);
    RandomPlayer player(ChoiceSource([&input] { return input.next(); }), {.storeAtLimits = true});
    player.play(kMostLinesPerInput, [&input] { return input.exhausted(); });
    if (!player.failure().empty()) {
        std::fprintf(stderr, "game fuzz: %s\n", player.failure().c_str());
        std::abort();
    }
    return 0;
}
