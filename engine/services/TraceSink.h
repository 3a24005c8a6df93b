#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

/// Where the record of calls across the platform boundary goes: one line per call,
/// "TIME CHANNEL VERB ARGS". The sink adds the time; callers build the rest with TraceLine.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    /// Records one line (without the time and without a line break).
    virtual void record(const std::string& channelVerbArgs) = 0;
};

/// Writes trace lines to a stream, each prefixed with the simulated time of the frame
/// (three decimals) and flushed at once so that a reader on a pipe sees it as it happens.
class StreamTraceSink final : public TraceSink {
public:
    StreamTraceSink(std::ostream& out, std::function<double()> now) : out_(out), now_(std::move(now)) {}
    void record(const std::string& channelVerbArgs) override;

private:
    std::ostream& out_;
    std::function<double()> now_;
};

/// Builds the arguments of one trace line in the trace grammar.
class TraceLine {
public:
    TraceLine(const char* channel, const char* verb);
    /// A bare word (class names, keywords such as loop/once).
    TraceLine& word(const std::string& text);
    /// A double-quoted string with `"` and `\` escaped (and line breaks as \n).
    TraceLine& quoted(const std::string& text);
    /// A number in its shortest form (0.5, 1, 55).
    TraceLine& number(double value);
    /// A single-precision number in its shortest form (0.1 rather than 0.100000001).
    TraceLine& number(float value);
    TraceLine& number(int value);
    /// A colour as R,G,B.
    TraceLine& color(Color3 c);
    /// A `"KEY"="VALUE"` pair.
    TraceLine& pair(const std::string& key, const std::string& value);
    /// Raw text appended after a space (a JSON document, for instance).
    TraceLine& raw(const std::string& text);
    /// Sends the line to the sink, if there is one.
    void to(TraceSink* sink) const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// Formats a string as a trace string literal.
std::string traceQuote(const std::string& text);
/// Formats a float in its shortest round-trip form.
std::string shortestNumber(float value);
/// Formats a double in its shortest round-trip form.
std::string shortestNumber(double value);

} // namespace engine
