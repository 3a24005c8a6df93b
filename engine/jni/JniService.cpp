/*
 * Resolves a static Java method by class path, name and signature into a record that can be called
 * later. The static lookup picks the service of the current director, and findStaticMethod then
 * takes three steps: a JNIEnv for this thread, the class from the cache or the JVM, and the method
 * ID. Whichever step fails ends in missing, which traces, logs and returns a record with found
 * false. The class cache is shared between threads under mutex_, while the JNIEnv in a record
 * belongs to the thread that asked.
 */
#include "engine/jni/JniService.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/jni/CurrentTrace.h"
#include "engine/services/TraceSink.h"

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// A thread that the service attached is detached again when it ends, so that the JVM does
// not keep a dead thread's Java object.
struct ThreadAttachment {
    // Stays null on a thread that the service did not attach, so the destructor leaves that thread
    // alone.
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local ThreadAttachment threadAttachment;

JNIEnv* attachCurrentThread(JavaVM* vm)
{
    JNIEnv* env = nullptr;
#if defined(__ANDROID__)
    // Android's jni.h declares this parameter as JNIEnv**, the desktop header as void**. A daemon
    // thread does not hold up the JVM's shutdown.
    const jint status = vm->AttachCurrentThreadAsDaemon(&env, nullptr);
#else
    const jint status = vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (status != JNI_OK) {
        return nullptr;
    }
    threadAttachment.vm = vm;
    return env;
}

// A failed FindClass or GetStaticMethodID leaves NoClassDefFoundError or NoSuchMethodError
// pending; any further JNI call would then be undefined.
void clearPendingException(JNIEnv* env)
{
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
}

// What a throwable says of itself (its toString), or `fallback`.
std::string describe(JNIEnv* env, jobject thrown, const char* fallback)
{
    std::string text = fallback;
    // The ID comes from Object, yet CallObjectMethod dispatches virtually, so the throwable's own
    // toString runs. A step is skipped once the one before it gave null, because an exception may
    // then be pending.
    jclass object = env->FindClass("java/lang/Object");
    jmethodID toString = object != nullptr ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
    auto described = toString != nullptr ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    if (!env->ExceptionCheck() && described != nullptr) {
        if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(described, chars);
        }
    }
    clearPendingException(env);
    for (jobject reference : {static_cast<jobject>(described), static_cast<jobject>(object)}) {
        if (reference != nullptr) {
            env->DeleteLocalRef(reference);
        }
    }
    return text;
}

// Why FindClass failed, with its exception pending: a class that is not there, or one whose
// static initializer threw (the host's jar is there, but its class cannot be used).
std::string classFailure(JNIEnv* env)
{
    jthrowable thrown = env->ExceptionOccurred();
    // The local reference keeps the throwable usable after the clearing, which must happen before
    // the next FindClass.
    clearPendingException(env);
    std::string why = "class not found";
    jclass initializerError = thrown != nullptr ? env->FindClass("java/lang/ExceptionInInitializerError") : nullptr;
    clearPendingException(env);
    if (initializerError != nullptr && env->IsInstanceOf(thrown, initializerError)) {
        jmethodID getCause = env->GetMethodID(initializerError, "getCause", "()Ljava/lang/Throwable;");
        jobject cause = getCause != nullptr ? env->CallObjectMethod(thrown, getCause) : nullptr;
        clearPendingException(env);
        // Prefers the cause over the wrapping error: an initializer that threw an
        // IllegalStateException with the message x gives "its static initializer threw
        // java.lang.IllegalStateException: x".
        why = "its static initializer threw " + describe(env, cause != nullptr ? cause : thrown, "an exception");
        if (cause != nullptr) {
            env->DeleteLocalRef(cause);
        }
    }
    for (jobject reference : {static_cast<jobject>(initializerError), static_cast<jobject>(thrown)}) {
        if (reference != nullptr) {
            env->DeleteLocalRef(reference);
        }
    }
    return why;
}

// Building a std::string from a null pointer is undefined, so null names become empty ones.
const char* orEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

JniService::JniService(JavaVM* vm) : vm_(vm) {}

JniService::~JniService()
{
    // Deleting global references needs a JNIEnv, and env may attach the destroying thread to get
    // one; without it the references stay.
    JNIEnv* jni = env();
    if (jni == nullptr) {
        return;
    }
    for (auto& entry : classes_) {
        jni->DeleteGlobalRef(entry.second);
    }
}

JniStaticMethod JniService::lookup(const char* classPath, const char* name, const char* signature)
{
    // A door, not a node: the game's host bridge calls it from wherever it stands (a tap, a
    // scheduled call, the start-up), so it reaches the engine running it, as the log does.
    const Director* director = Director::current();
    JniService* service = director != nullptr ? director->services().jni : nullptr;
    if (service == nullptr) {
        JniStaticMethod method;
        method.classPath = orEmpty(classPath);
        method.name = orEmpty(name);
        method.signature = orEmpty(signature);
        return missing(std::move(method), "no Java VM");
    }
    return service->findStaticMethod(classPath, name, signature);
}

JniStaticMethod JniService::findStaticMethod(const char* classPath, const char* name, const char* signature)
{
    JniStaticMethod method;
    method.classPath = orEmpty(classPath);
    method.name = orEmpty(name);
    method.signature = orEmpty(signature);

    method.env = env();
    if (method.env == nullptr) {
        return missing(std::move(method), "this thread cannot attach to the Java VM");
    }
    std::string why;
    method.cls = findClass(method.env, method.classPath, why);
    if (method.cls == nullptr) {
        return missing(std::move(method), why.c_str());
    }
    method.id = method.env->GetStaticMethodID(method.cls, method.name.c_str(), method.signature.c_str());
    if (method.id == nullptr) {
        clearPendingException(method.env);
        return missing(std::move(method), "static method not found");
    }
    method.found = true;
    return method;
}

JNIEnv* JniService::env()
{
    void* env = nullptr;
    // An attached thread gets its JNIEnv at once and a detached one is attached first; another
    // status, such as an unsupported version, gives null.
    const jint status = vm_->GetEnv(&env, kJniVersion);
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (status == JNI_EDETACHED) {
        return attachCurrentThread(vm_);
    }
    return nullptr;
}

// Puts a class in the cache ahead of the lookups. On Android, FindClass on a thread attached by
// native code searches the system class loader, which does not know the app's classes; a class
// stored here is found before FindClass is asked. The path is the key, so it must be spelled as
// the lookups spell it.
bool JniService::rememberClass(JNIEnv* env, const char* classPath, jclass cls)
{
    auto global = static_cast<jclass>(env->NewGlobalRef(cls));
    if (global == nullptr) {
        clearPendingException(env);
        return false;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    auto [entry, added] = classes_.emplace(orEmpty(classPath), global);
    // A path already stored keeps its first reference, so class pointers handed out earlier stay
    // valid; the new one is released and the result is still true.
    if (!added) {
        env->DeleteGlobalRef(global);
    }
    return true;
}

jclass JniService::findClass(JNIEnv* env, const std::string& classPath, std::string& why)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (const auto cached = classes_.find(classPath); cached != classes_.end()) {
        return cached->second;
    }
    jclass local = env->FindClass(classPath.c_str());
    if (local == nullptr) {
        // A failure is not stored, so the next lookup asks the JVM again.
        why = classFailure(env);
        return nullptr;
    }
    // Kept for the process: later lookups, from any thread, reuse it.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global == nullptr) {
        clearPendingException(env);
        why = "the Java VM is out of memory";
        return nullptr;
    }
    classes_.emplace(classPath, global);
    return global;
}

JniStaticMethod JniService::missing(JniStaticMethod method, const char* reason)
{
    TraceLine("jni", "missing").quoted(method.classPath).quoted(method.name).quoted(method.signature).to(currentTrace());
    log("JNI lookup of %s.%s%s failed: %s", method.classPath.c_str(), method.name.c_str(), method.signature.c_str(), reason);
    // The names stay for later messages, but a lookup that failed at the method ID already holds
    // an env and a class, so all three pointers are reset together.
    method.env = nullptr;
    method.cls = nullptr;
    method.id = nullptr;
    method.found = false;
    return method;
}

} // namespace engine
