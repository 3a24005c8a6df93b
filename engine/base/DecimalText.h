#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Numbers as decimal text, the same on every standard library (some, such as the web
/// build's, lack the floating-point <charconv> calls). Always the "C" locale.

/// The shortest text that reads back as exactly this value, in plain or scientific form
/// whichever is shorter (plain on a tie), as std::to_chars writes it: "0.5", "55", "1e-05".
std::string shortestDecimal(double value);
std::string shortestDecimal(float value);

/// Reads the whole text as a decimal number ("-1.5", "2", "3e2", as std::from_chars reads
/// them: no leading space or '+'); false when it is not one.
bool parseDecimal(std::string_view text, double& value);

namespace detail {
/// The same, built on printf and strtod; used where <charconv> has no floating point.
std::string shortestDecimalByPrintf(double value, bool asFloat);
bool parseDecimalByStrtod(std::string_view text, double& value);
} // namespace detail

} // namespace engine
