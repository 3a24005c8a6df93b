// Numbers as text must be the same on every build (the web build's standard library has no
// floating-point <charconv>, so it takes the printf/strtod path): trace lines are compared
// byte for byte across builds. Here the fallback is held against <charconv> itself.

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "engine/base/DecimalText.h"

namespace {

// Given no format or precision, to_chars writes the shortest text that reads back as the same
// value. It adds no terminator, so the string's end is taken from result.ptr.
template <typename T>
std::string byCharconv(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

TEST(DecimalTextTest, PrintfPathWritesWhatCharconvWrites)
{
    const double table[] = {0.5,     1,        55,       -3.25,       0.1,    1.0 / 3.0, 2.0 / 3.0, 1e-5,     1.5e-7, 123456789012.0,
                            1e15,    1e16,     1e17,     1.25e21,     1e22,   1e23,      123e-20,   0.016666, 16.667, 5e-324,
                            1e308,   -1e-300,  0.001,    1.0 / 60.0,  100,    1000000,   1e7,       12345678, 0.0001, 0.00012};
    for (double value : table) {
        EXPECT_EQ(engine::detail::shortestDecimalByPrintf(value, false), byCharconv(value)) << value;
        const auto single = static_cast<float>(value);
        // 5e-324 becomes zero as a float and 1e308 lies beyond a float's range, so such values are
        // compared only as doubles.
        if (single != 0 && std::isfinite(single)) {
            EXPECT_EQ(engine::detail::shortestDecimalByPrintf(single, true), byCharconv(single)) << single;
        }
    }
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        const std::uint64_t bits = random();
        // Random bits taken as a double reach the whole exponent range, tiny and huge alike;
        // infinities, NaNs and zeros are skipped below.
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value) || value == 0) {
            continue;
        }
        ASSERT_EQ(engine::detail::shortestDecimalByPrintf(value, false), byCharconv(value)) << bits;
        // Game-sized numbers: times, positions, scales.
        const double everyday = std::ldexp(static_cast<double>(bits >> 40), -static_cast<int>(bits % 30));
        // The top 24 bits fit a float's significand exactly and the scaling moves only the
        // exponent, so the float below is the same number, though its shortest text may be
        // shorter.
        ASSERT_EQ(engine::detail::shortestDecimalByPrintf(everyday, false), byCharconv(everyday)) << everyday;
        const auto single = static_cast<float>(everyday);
        if (single != 0) {
            ASSERT_EQ(engine::detail::shortestDecimalByPrintf(single, true), byCharconv(single)) << single;
        }
    }
}

TEST(DecimalTextTest, StrtodPathReadsWhatFromCharsReads)
{
    const char* table[] = {"1.5", "-2", "3e2", "0.25", ".5", "1e-5", "", "+1", " 1", "1 ", "0x10", "-", "1.5x", "abc", "--1", "1e", "e5"};
    for (const char* text : table) {
        double expected = 0;
        const char* end = text + std::strlen(text);
        const auto result = std::from_chars(text, end, expected);
        // Text counts as valid only when it is used up: "1.5x" and "1e" stop early. Plain strtod
        // would also take "+1", " 1" and "0x10", which from_chars does not, so the fallback has to
        // turn them down itself.
        const bool valid = result.ec == std::errc() && result.ptr == end;
        // No text in the table means -99, so a result left unwritten cannot pass for a right one.
        double read = -99;
        EXPECT_EQ(engine::detail::parseDecimalByStrtod(text, read), valid) << '"' << text << '"';
        if (valid) {
            EXPECT_EQ(read, expected) << text;
        }
    }
}
