#pragma once

#include <cstdint>

/// The game's calls into the host activity (the Android app's Java side) through JNI: the
/// five Kidoz advert calls and generic calls of any static method by name. Stateless: every
/// call looks its method up afresh. A method or class the host lacks (and, on the desktop, a
/// run with no JVM) makes the lookup fail with one log line; the call then does nothing and
/// returns the default given below. A host method that throws has its exception cleared and
/// logged, and the call returns the same default.
///
/// Generic calls take the method name first and the class path second (JNI form, with
/// slashes), both NUL-terminated; string arguments are NUL-terminated byte strings read as
/// modified UTF-8, and a null pointer arrives as Java null. Each overload has one fixed JNI
/// signature, shown on it. Overloads that C++ could mix up, and how to reach each:
///  - "(Ljava/lang/String;J)V" and "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"
///    take a 32-bit signed integer that the host receives as a Java long, sign-extended (so
///    -1 arrives as the long -1). Their integer is wrapped in AsJavaLong, because a plain
///    int already selects "(Ljava/lang/String;I)V".
///  - string + bool gives "(Ljava/lang/String;Z)V", string + int gives
///    "(Ljava/lang/String;I)V": pass a real bool (true, false, a bool variable) or a real int.
///  - "(I)V" is reached both with an int and with an unsigned int; the unsigned value's bits
///    cross unchanged, so 4294967295u arrives as the Java int -1.
///  - A single float argument must be a float (1.5f): a double, a long or a size_t is
///    ambiguous between the one-argument overloads and does not compile.
class HostBridge {
public:
    /// A 32-bit signed integer for a host method's Java long ("J") parameter.
    struct AsJavaLong {
        std::int32_t value;
    };

    HostBridge() = delete;

    // ---- Kidoz, on the host activity class (settings::kHostActivityClass), all "()V" ----
    /// Asks the host for a full-screen interstitial.
    static void showKidozInterstitial();
    /// Shows the host's advert feed.
    static void showKidozFeed();
    /// Hides the host's advert feed.
    static void hideKidozFeed();
    /// Expands the host's advert feed.
    static void expandKidozFeed();
    /// Moves the host's advert feed to the bottom.
    static void bottomKidozFeed();

    // ---- generic calls ----
    /// "(Ljava/lang/String;)I"; 0 on failure.
    static int jniCommonIntCall(const char* methodName, const char* classPath, const char* arg0);
    /// "(Ljava/lang/String;Z)I"; 0 on failure.
    static int jniCommonIntCall(const char* methodName, const char* classPath, const char* arg0, bool arg1);
    /// "(Ljava/lang/String;Ljava/lang/String;)V".
    static void jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, const char* arg1);
    /// "(Ljava/lang/String;)V".
    static void jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0);
    /// "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V".
    static void jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, const char* arg1,
                                  const char* arg2, const char* arg3, const char* arg4);
    /// "(Ljava/lang/String;Z)V".
    static void jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, bool arg1);
    /// "(Ljava/lang/String;J)V"; the integer arrives sign-extended to a long.
    static void jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, AsJavaLong arg1);
    /// "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"; the integer arrives sign-extended.
    static void jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, const char* arg1,
                                  const char* arg2, AsJavaLong arg3);
    /// "(Ljava/lang/String;I)V".
    static void jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, int arg1);
    /// "(I)V".
    static void jniCommonVoidCall(const char* methodName, const char* classPath, int arg0);
    /// "()V".
    static void jniCommonVoidCall(const char* methodName, const char* classPath);
    /// "(I)V", the unsigned value's 32 bits passed as a Java int.
    static void jniCommonVoidCall(const char* methodName, const char* classPath, unsigned int arg0);
    /// "()F"; 0.0 on failure.
    static float jniCommonFloatCall(const char* methodName, const char* classPath);
    /// "(F)V".
    static void jniCommonVoidCall(const char* methodName, const char* classPath, float arg0);
    /// "()Z"; false on failure.
    static bool jniCommonBoolCall(const char* methodName, const char* classPath);
    /// "(I)Z", the unsigned value's 32 bits passed as a Java int; false on failure.
    static bool jniCommonBoolCall(const char* methodName, const char* classPath, unsigned int arg0);
};
