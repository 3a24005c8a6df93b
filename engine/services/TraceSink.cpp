/*
 * Builds trace lines piece by piece and writes them out with the time in front. A TraceLine starts
 * with its channel and verb; each appending call adds a space and one argument and returns the
 * line for chaining. `to` then hands the text to a sink, and StreamTraceSink puts the time before
 * it.
 */
#include "engine/services/TraceSink.h"

#include <cstdio>

#include "engine/base/DecimalText.h"

namespace engine {

void StreamTraceSink::record(const std::string& channelVerbArgs)
{
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", now_());
    out_ << time << ' ' << channelVerbArgs << '\n';
    out_.flush();
}

TraceLine::TraceLine(const char* channel, const char* verb) : text_(channel)
{
    // A null or empty verb adds nothing, not even the space, so the first argument follows the
    // channel directly.
    if (verb != nullptr && *verb != '\0') {
        text_ += ' ';
        text_ += verb;
    }
}

TraceLine& TraceLine::word(const std::string& text)
{
    text_ += ' ';
    text_ += text;
    return *this;
}

TraceLine& TraceLine::quoted(const std::string& text)
{
    return word(traceQuote(text));
}

TraceLine& TraceLine::number(double value)
{
    return word(shortestNumber(value));
}

TraceLine& TraceLine::number(float value)
{
    return word(shortestNumber(value));
}

TraceLine& TraceLine::number(int value)
{
    return word(std::to_string(value));
}

TraceLine& TraceLine::color(Color3 c)
{
    return word(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
}

TraceLine& TraceLine::pair(const std::string& key, const std::string& value)
{
    return word(traceQuote(key) + "=" + traceQuote(value));
}

TraceLine& TraceLine::raw(const std::string& text)
{
    return word(text);
}

void TraceLine::to(TraceSink* sink) const
{
    if (sink != nullptr) {
        sink->record(text_);
    }
}

std::string traceQuote(const std::string& text)
{
    // Escaping line breaks keeps a record on one line. Backslashes are escaped too, so a real line
    // break (`\n`) and a typed backslash followed by an n (`\\n`) stay distinct.
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        default: quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

template <typename T>
static std::string shortest(T value)
{
    if (value == 0) {
        return "0"; // also folds -0
    }
    return shortestDecimal(value);
}

std::string shortestNumber(float value) { return shortest(value); }
std::string shortestNumber(double value) { return shortest(value); }

} // namespace engine
