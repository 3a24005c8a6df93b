#pragma once

#include <jni.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/jni/JniStaticMethod.h"

namespace engine {

/// The engine's JNI static-method lookup over one JVM: the one the Android host hands to the
/// native library, or the one the desktop and the tests embed (EmbeddedJvm). It supplies the
/// calling thread's environment and keeps a global reference to every class it has found,
/// because FindClass from a thread the JVM did not start cannot see the app's classes on
/// Android. The game reaches it through `JniService::lookup`, which asks the
/// running engine's services (the door is an entry point: it has no node in hand).
class JniService {
public:
    /// Makes the service over a JVM that outlives it; the JVM is not owned.
    explicit JniService(JavaVM* vm);
    /// Releases the cached class references.
    ~JniService();
    JniService(const JniService&) = delete;
    JniService& operator=(const JniService&) = delete;

    /// Looks a static method up through the running engine context's service. With no JVM
    /// reachable it fails the way a missing method does: one `jni missing` trace line and one
    /// log line, and the game carries on.
    static JniStaticMethod lookup(const char* classPath, const char* name, const char* signature);

    /// Looks a static method up in this JVM (class path in JNI form, with slashes). A missing
    /// class or method gives a record with `found` false, one `jni missing` trace line and one
    /// log line, and leaves no Java exception pending.
    JniStaticMethod findStaticMethod(const char* classPath, const char* name, const char* signature);

    /// The calling thread's JNI environment, attaching the thread (as a daemon, detached again
    /// when it ends) if the JVM does not know it yet; null if that fails.
    JNIEnv* env();

    /// Keeps a class the caller has found (the host class, found while the host loads the
    /// library, where its class loader is in reach) for later lookups from any thread; false
    /// when no global reference can be made.
    bool rememberClass(JNIEnv* env, const char* classPath, jclass cls);

    /// The JVM the service runs over.
    JavaVM* vm() const { return vm_; }

private:
    /// The class, or null with `why` (not found, or its static initializer threw).
    jclass findClass(JNIEnv* env, const std::string& classPath, std::string& why);
    static JniStaticMethod missing(JniStaticMethod method, const char* reason);

    JavaVM* vm_;
    std::mutex mutex_;
    std::unordered_map<std::string, jclass> classes_;
};

} // namespace engine
