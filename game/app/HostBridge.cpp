/*
 * Turns typed C++ calls into static Java method calls through JNI. Each function follows the same
 * two steps: it looks the method up by class, name and a fixed signature, then passes the result
 * and the wrapped arguments to the `JniCall` function for that return type. The five advert calls
 * share one helper that fixes the class and takes no arguments; the generic ones let the caller
 * name both. Nothing is kept between calls.
 */
#include "game/app/HostBridge.h"

#include "engine/jni/JniCall.h"
#include "engine/jni/JniService.h"
#include "game/settings/GameSettings.h"

using engine::JniArg;
using engine::JniCall;
using engine::JniService;

namespace {

// The method must be static, take no arguments and return nothing, since the signature is fixed
// here; only the name varies.
void callHostActivity(const char* methodName)
{
    // `lookup` takes the class before the method name, the reverse of the order in the generic
    // calls' parameters. Both are plain strings, so the compiler would not notice a swap.
    const auto method = JniService::lookup(settings::kHostActivityClass, methodName, "()V");
    JniCall::callVoid(method);
}

JniArg text(const char* value) { return JniArg::string(value); }
// Widening the signed 32-bit value to 64 bits keeps its sign: -5 stays -5 as a Java long.
JniArg javaLong(HostBridge::AsJavaLong value) { return JniArg::int64(value.value); }
// An unsigned int crosses as the Java int with the same 32 bits.
JniArg javaInt(unsigned int value) { return JniArg::int32(static_cast<std::int32_t>(value)); }

} // namespace

void HostBridge::showKidozInterstitial() { callHostActivity("showKidozInterstitial"); }
void HostBridge::showKidozFeed() { callHostActivity("showKidozFeed"); }
void HostBridge::hideKidozFeed() { callHostActivity("hideKidozFeed"); }
void HostBridge::expandKidozFeed() { callHostActivity("expandKidozFeed"); }
void HostBridge::bottomKidozFeed() { callHostActivity("bottomKidozFeed"); }

int HostBridge::jniCommonIntCall(const char* methodName, const char* classPath, const char* arg0)
{
    // The signature and the argument list below must change together, as the compiler cannot
    // compare them. Inside the brackets stand the parameters in order, after them the return type,
    // here one String and an int.
    const auto method = JniService::lookup(classPath, methodName, "(Ljava/lang/String;)I");
    return JniCall::callInt(method, {text(arg0)});
}

int HostBridge::jniCommonIntCall(const char* methodName, const char* classPath, const char* arg0, bool arg1)
{
    // `Z` is JNI's letter for boolean, so the second argument has to be wrapped as a boolean and
    // not as an int.
    const auto method = JniService::lookup(classPath, methodName, "(Ljava/lang/String;Z)I");
    return JniCall::callInt(method, {text(arg0), JniArg::boolean(arg1)});
}

void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, const char* arg1)
{
    const auto method = JniService::lookup(classPath, methodName, "(Ljava/lang/String;Ljava/lang/String;)V");
    JniCall::callVoid(method, {text(arg0), text(arg1)});
}

void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0)
{
    const auto method = JniService::lookup(classPath, methodName, "(Ljava/lang/String;)V");
    JniCall::callVoid(method, {text(arg0)});
}

void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, const char* arg1,
                                   const char* arg2, const char* arg3, const char* arg4)
{
    // Five String parameters, matched by five wrapped arguments in the same order.
    const auto method = JniService::lookup(
        classPath, methodName,
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    JniCall::callVoid(method, {text(arg0), text(arg1), text(arg2), text(arg3), text(arg4)});
}

// Without this overload a bool would be promoted to int and reach the "(Ljava/lang/String;I)V"
// form, which looks for a different Java method.
void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, bool arg1)
{
    const auto method = JniService::lookup(classPath, methodName, "(Ljava/lang/String;Z)V");
    JniCall::callVoid(method, {text(arg0), JniArg::boolean(arg1)});
}

void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, AsJavaLong arg1)
{
    const auto method = JniService::lookup(classPath, methodName, "(Ljava/lang/String;J)V");
    JniCall::callVoid(method, {text(arg0), javaLong(arg1)});
}

void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, const char* arg1,
                                   const char* arg2, AsJavaLong arg3)
{
    // The long comes last in the signature, so the wrapped integer must stay last in the list
    // below.
    const auto method = JniService::lookup(
        classPath, methodName, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V");
    JniCall::callVoid(method, {text(arg0), text(arg1), text(arg2), javaLong(arg3)});
}

// A literal 0 as the last argument selects this overload; a null second string has to be written
// as nullptr to reach the two-string one.
void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, const char* arg0, int arg1)
{
    const auto method = JniService::lookup(classPath, methodName, "(Ljava/lang/String;I)V");
    JniCall::callVoid(method, {text(arg0), JniArg::int32(arg1)});
}

void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, int arg0)
{
    const auto method = JniService::lookup(classPath, methodName, "(I)V");
    JniCall::callVoid(method, {JniArg::int32(arg0)});
}

void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath)
{
    const auto method = JniService::lookup(classPath, methodName, "()V");
    JniCall::callVoid(method);
}

// Values above 2147483647 arrive negative: 3000000000u becomes -1294967296. The Java side gets the
// original back by reading the int as unsigned.
void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, unsigned int arg0)
{
    const auto method = JniService::lookup(classPath, methodName, "(I)V");
    JniCall::callVoid(method, {javaInt(arg0)});
}

// A host method that really returns 0.0 looks the same to the caller as a failed call.
float HostBridge::jniCommonFloatCall(const char* methodName, const char* classPath)
{
    const auto method = JniService::lookup(classPath, methodName, "()F");
    return JniCall::callFloat(method);
}

void HostBridge::jniCommonVoidCall(const char* methodName, const char* classPath, float arg0)
{
    const auto method = JniService::lookup(classPath, methodName, "(F)V");
    JniCall::callVoid(method, {JniArg::float32(arg0)});
}

// False can mean either the host's answer or a failed call, so a caller that must tell them apart
// needs another way.
bool HostBridge::jniCommonBoolCall(const char* methodName, const char* classPath)
{
    const auto method = JniService::lookup(classPath, methodName, "()Z");
    return JniCall::callBool(method);
}

bool HostBridge::jniCommonBoolCall(const char* methodName, const char* classPath, unsigned int arg0)
{
    // The return type is part of the lookup: a host method of this name that takes an int but
    // returns void is not found by this signature.
    const auto method = JniService::lookup(classPath, methodName, "(I)Z");
    return JniCall::callBool(method, {javaInt(arg0)});
}
