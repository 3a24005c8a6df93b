/*
 * Runs static Java methods through one template, call, which the four public functions share and
 * feed with a lambda for their JNI function. A found record is traced, its arguments are turned
 * into a jvalue array, the lambda runs, and a pending exception is turned into the fallback. The
 * record carries its JNIEnv, which JNI ties to one thread, so a call belongs on the thread that
 * made the lookup.
 */
#include "engine/jni/JniCall.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/jni/CurrentTrace.h"
#include "engine/services/TraceSink.h"

namespace engine {

namespace {

void traceCall(const JniStaticMethod& method, std::initializer_list<JniArg> args)
{
    TraceLine line("jni", "call");
    line.quoted(method.classPath).quoted(method.name).quoted(method.signature);
    for (const JniArg& arg : args) {
        arg.appendTo(line);
    }
    line.to(currentTrace());
}

// The arguments of one call as JNI wants them. Java strings made here are local references
// that nothing else would free while native code keeps running (an embedded JVM never pops
// the frame), so they go when the call is over.
class CallArguments {
public:
    CallArguments(JNIEnv* env, std::initializer_list<JniArg> args) : env_(env)
    {
        values_.reserve(args.size());
        for (const JniArg& arg : args) {
            values_.push_back(arg.kind() == JniArg::Kind::String ? javaString(arg.text()) : arg.value());
        }
    }
    ~CallArguments()
    {
        for (jstring text : strings_) {
            env_->DeleteLocalRef(text);
        }
    }
    // A copy would delete the same local references a second time.
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    /// False when a Java string could not be made (the JVM is out of memory).
    bool complete() const { return complete_; }
    const jvalue* values() const { return values_.empty() ? nullptr : values_.data(); }

private:
    jvalue javaString(const char* text)
    {
        jvalue value{};
        // A null text gives a zeroed jvalue, which Java sees as null. After one failure the
        // remaining strings are not tried, since the call will be skipped anyway.
        if (text == nullptr || !complete_) {
            return value;
        }
        value.l = env_->NewStringUTF(text);
        if (value.l == nullptr) {
            // NewStringUTF leaves an OutOfMemoryError pending, which has to go before further JNI
            // calls.
            env_->ExceptionClear();
            complete_ = false;
            return value;
        }
        strings_.push_back(static_cast<jstring>(value.l));
        return value;
    }

    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jstring> strings_;
    bool complete_ = true;
};

// What the throwable says of itself (its toString), for the log line.
std::string throwableText(JNIEnv* env, jthrowable thrown)
{
    std::string text = "an exception";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString is Java code and may throw itself; the default text then stays.
        if (!env->ExceptionCheck() && described != nullptr) {
            if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(described, chars);
            }
        }
        if (described != nullptr) {
            env->DeleteLocalRef(described);
        }
    }
    // Covers what a failed GetMethodID, toString or GetStringUTFChars left pending, so that the
    // caller can go on using JNI.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(cls);
    return text;
}

/// True when the call threw; the exception is then described, cleared and logged.
bool threw(const JniStaticMethod& method)
{
    JNIEnv* env = method.env;
    if (!env->ExceptionCheck()) {
        return false;
    }
    // The reference is taken first, since clearing drops the exception; the clearing then has to
    // precede throwableText, which makes JNI calls of its own.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionDescribe();
    env->ExceptionClear();
    const std::string text = throwableText(env, thrown);
    env->DeleteLocalRef(thrown);
    log("JNI call %s.%s%s threw %s; cleared", method.classPath.c_str(), method.name.c_str(),
        method.signature.c_str(), text.c_str());
    return true;
}

// A record that was not found leaves no call line in the trace, while a call skipped for a failed
// string does, because tracing comes before the strings are made.
template <typename Result, typename Invoke>
Result call(const JniStaticMethod& method, std::initializer_list<JniArg> args, Result fallback, Invoke invoke)
{
    if (!method.found) {
        return fallback;
    }
    traceCall(method, args);
    const CallArguments arguments(method.env, args);
    if (!arguments.complete()) {
        log("JNI call %s.%s%s skipped: a string argument could not be made", method.classPath.c_str(),
            method.name.c_str(), method.signature.c_str());
        return fallback;
    }
    // After a throw the value that JNI returned means nothing, so it is only held until threw has
    // checked.
    const Result result = invoke(method.env, arguments.values());
    return threw(method) ? fallback : result;
}

} // namespace

void JniCall::callVoid(const JniStaticMethod& method, std::initializer_list<JniArg> args)
{
    // The template needs a result, so the lambda returns a 0 that is thrown away.
    call(method, args, 0, [&](JNIEnv* env, const jvalue* values) {
        env->CallStaticVoidMethodA(method.cls, method.id, values);
        return 0;
    });
}

int JniCall::callInt(const JniStaticMethod& method, std::initializer_list<JniArg> args)
{
    return call(method, args, 0, [&](JNIEnv* env, const jvalue* values) {
        return static_cast<int>(env->CallStaticIntMethodA(method.cls, method.id, values));
    });
}

float JniCall::callFloat(const JniStaticMethod& method, std::initializer_list<JniArg> args)
{
    return call(method, args, 0.0f, [&](JNIEnv* env, const jvalue* values) {
        return static_cast<float>(env->CallStaticFloatMethodA(method.cls, method.id, values));
    });
}

bool JniCall::callBool(const JniStaticMethod& method, std::initializer_list<JniArg> args)
{
    return call(method, args, false, [&](JNIEnv* env, const jvalue* values) {
        // jboolean is an unsigned byte; comparing it with JNI_FALSE maps every nonzero value to
        // true.
        return env->CallStaticBooleanMethodA(method.cls, method.id, values) != JNI_FALSE;
    });
}

} // namespace engine
