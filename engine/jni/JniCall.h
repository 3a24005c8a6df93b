#pragma once

#include <initializer_list>

#include "engine/jni/JniArg.h"
#include "engine/jni/JniStaticMethod.h"

namespace engine {

/// Calls a static method found by JniService, one function per result type. Every call is
/// traced as `jni call "CLASS" "METHOD" "SIG" ARGS…`, makes Java strings of the string
/// arguments and deletes them right after the call, and passes the arguments as a jvalue
/// array (so a "J" parameter gets a real 64-bit long). If the Java method throws, the
/// exception is described, cleared and logged, and the call returns the default: a pending
/// exception would make the next JNI call undefined. A record that was not found is not
/// called and gives the default at once. The arguments must match the method's signature.
class JniCall {
public:
    /// Calls a "…V" method.
    static void callVoid(const JniStaticMethod& method, std::initializer_list<JniArg> args = {});
    /// Calls a "…I" method; 0 when not found or when it threw.
    static int callInt(const JniStaticMethod& method, std::initializer_list<JniArg> args = {});
    /// Calls a "…F" method; 0.0 when not found or when it threw.
    static float callFloat(const JniStaticMethod& method, std::initializer_list<JniArg> args = {});
    /// Calls a "…Z" method; false when not found or when it threw.
    static bool callBool(const JniStaticMethod& method, std::initializer_list<JniArg> args = {});
};

} // namespace engine
