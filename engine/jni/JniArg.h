#pragma once

#include <jni.h>

#include <cstdint>

namespace engine {

class TraceLine;

/// One argument of a static call as it crosses into Java. Strings stay NUL-terminated byte
/// strings (read as modified UTF-8) until the call makes Java strings of them; the pointer
/// must stay valid until the call returns. A null string pointer arrives as Java null.
class JniArg {
public:
    enum class Kind { String, Boolean, Int, Long, Float };

    /// A Java String made from a NUL-terminated (modified UTF-8) byte string.
    static JniArg string(const char* text);
    /// A Java boolean.
    static JniArg boolean(bool value);
    /// A Java int (32 bits).
    static JniArg int32(std::int32_t value);
    /// A Java long (64 bits); a 32-bit value passed here is sign-extended.
    static JniArg int64(std::int64_t value);
    /// A Java float.
    static JniArg float32(float value);

    Kind kind() const { return kind_; }
    /// The byte string of a String argument (may be null).
    const char* text() const { return text_; }
    /// The value of any argument but a String.
    jvalue value() const { return value_; }
    /// Appends the argument in trace form: strings quoted, true/false, integers, shortest floats.
    void appendTo(TraceLine& line) const;

private:
    JniArg(Kind kind, jvalue value, const char* text) : kind_(kind), value_(value), text_(text) {}

    Kind kind_;
    jvalue value_;
    const char* text_;
};

} // namespace engine
