#include "engine/base/DecimalText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// Whether this standard library converts floating point through <charconv>.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TUMBLECOVE_CHARCONV_FLOATS 1
#endif

template <typename T>
std::string shortestByCharconv(T value)
{
#ifdef TUMBLECOVE_CHARCONV_FLOATS
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return detail::shortestDecimalByPrintf(static_cast<double>(value), sizeof(T) == sizeof(float));
#endif
}

bool readsBackAs(const char* text, double value, bool asFloat)
{
    if (asFloat) {
        return std::strtof(text, nullptr) == static_cast<float>(value);
    }
    return std::strtod(text, nullptr) == value;
}

// The plain form of DIGITS × 10^(EXPONENT - digits + 1): "12.34", "0.001234", "1200".
std::string plainForm(const std::string& digits, int exponent)
{
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (exponent >= count - 1) {
        return digits + std::string(static_cast<std::size_t>(exponent - count + 1), '0');
    }
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));
}

// The scientific form, with at least two exponent digits as printf writes them: "1.5e-07".
std::string scientificForm(const std::string& digits, int exponent)
{
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return text + tail;
}

} // namespace

namespace detail {

std::string shortestDecimalByPrintf(double value, bool asFloat)
{
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    if (value != value) {
        return "nan";
    }
    const bool negative = value < 0;
    const double magnitude = negative ? -value : value;
    if (magnitude > 1.7976931348623157e308) {
        return negative ? "-inf" : "inf";
    }
    // The fewest significant digits that read back as the value; printf rounds correctly, so
    // that many digits of it are the nearest such text.
    char buffer[64];
    const int most = asFloat ? 9 : 17;
    for (int precision = 1; precision <= most; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
        if (readsBackAs(buffer, magnitude, asFloat) || precision == most) {
            break;
        }
    }
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string plain = plainForm(digits, exponent);
    const std::string scientific = scientificForm(digits, exponent);
    if (exponent >= static_cast<int>(digits.size()) - 1) {
        // A whole number: in plain form its exact digits cost no more than zeros, and are nearer.
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        plain = buffer;
    }
    return (negative ? "-" : "") + (plain.size() <= scientific.size() ? plain : scientific);
}

bool parseDecimalByStrtod(std::string_view text, double& value)
{
    if (text.empty()) {
        return false;
    }
    // strtod also takes what from_chars refuses: leading space, '+', hexadecimal.
    const std::size_t start = text.front() == '-' ? 1 : 0;
    if (start >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.' ||
                                  text[start] == 'i' || text[start] == 'I' || text[start] == 'n' || text[start] == 'N')) {
        return false;
    }
    if (text.size() > start + 1 && text[start] == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X')) {
        return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double read = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) {
        return false;
    }
    value = read;
    return true;
}

} // namespace detail

std::string shortestDecimal(double value)
{
    return shortestByCharconv(value);
}

std::string shortestDecimal(float value)
{
    return shortestByCharconv(value);
}

bool parseDecimal(std::string_view text, double& value)
{
#ifdef TUMBLECOVE_CHARCONV_FLOATS
    double read = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = read;
    return true;
#else
    return detail::parseDecimalByStrtod(text, value);
#endif
}

} // namespace engine
