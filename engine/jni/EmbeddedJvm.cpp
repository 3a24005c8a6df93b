#include "engine/jni/EmbeddedJvm.h"

#include "engine/core/Log.h"

#if TUMBLECOVE_EMBEDDED_JVM
#include <dlfcn.h>
#include <jni.h>

#include <mutex>
#include <utility>

#include "engine/jni/JniService.h"

namespace engine {

namespace {

struct Started {
    JniService* service = nullptr;
    std::vector<std::string> options;
};

std::mutex& startMutex()
{
    static std::mutex mutex;
    return mutex;
}

Started& started()
{
    static Started state;
    return state;
}

// The JVM's two entry points. The JVM library is loaded only when a JVM is asked for, so a
// run without one (the headless driver, a window without --host-classpath) never maps it.
struct JvmLibrary {
    using CreateFunction = jint (*)(JavaVM**, void**, void*);
    using CreatedFunction = jint (*)(JavaVM**, jsize, jsize*);
    CreateFunction create = nullptr;
    CreatedFunction created = nullptr;
};

const JvmLibrary* jvmLibrary()
{
    static const JvmLibrary library = [] {
        JvmLibrary found;
        // The JDK the build was made with first, then whatever the loader finds.
        void* handle = dlopen(TUMBLECOVE_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
        if (handle == nullptr) {
            handle = dlopen("libjvm.so", RTLD_NOW | RTLD_GLOBAL);
        }
        if (handle == nullptr) {
            log("JNI: cannot load the Java VM library: %s", dlerror());
            return found;
        }
        found.create = reinterpret_cast<JvmLibrary::CreateFunction>(dlsym(handle, "JNI_CreateJavaVM"));
        found.created = reinterpret_cast<JvmLibrary::CreatedFunction>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
        if (found.create == nullptr || found.created == nullptr) {
            log("JNI: %s is not a Java VM library", TUMBLECOVE_LIBJVM);
            found = {};
        }
        return found;
    }();
    return library.create != nullptr ? &library : nullptr;
}

// A JVM that someone else in the process already made (JNI_CreateJavaVM would refuse).
JavaVM* existingJvm(const JvmLibrary& library)
{
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (library.created(&vm, 1, &count) != JNI_OK || count < 1) {
        return nullptr;
    }
    return vm;
}

JavaVM* createJvm(const JvmLibrary& library, std::vector<std::string> options)
{
    std::vector<JavaVMOption> jvmOptions;
    jvmOptions.reserve(options.size());
    for (std::string& option : options) {
        jvmOptions.push_back(JavaVMOption{option.data(), nullptr});
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(jvmOptions.size());
    args.options = jvmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    void* env = nullptr;
    const jint status = library.create(&vm, &env, &args);
    if (status != JNI_OK) {
        log("JNI: the Java VM did not start (error %d)", static_cast<int>(status));
        return nullptr;
    }
    return vm;
}

} // namespace

JniService* EmbeddedJvm::start(const std::string& classPath, const std::vector<std::string>& extraOptions)
{
    std::vector<std::string> options{"-Djava.class.path=" + classPath};
    options.insert(options.end(), extraOptions.begin(), extraOptions.end());

    const std::lock_guard<std::mutex> lock(startMutex());
    Started& state = started();
    if (state.service != nullptr) {
        if (options != state.options) {
            log("JNI: the Java VM already runs; class path %s and its options are ignored", classPath.c_str());
        }
        return state.service;
    }
    const JvmLibrary* library = jvmLibrary();
    if (library == nullptr) {
        return nullptr;
    }
    JavaVM* vm = existingJvm(*library);
    if (vm != nullptr) {
        log("JNI: a Java VM already runs in this process; class path %s is not applied", classPath.c_str());
    } else {
        vm = createJvm(*library, options);
    }
    if (vm == nullptr) {
        return nullptr;
    }
    // Never deleted: the JVM it serves is never destroyed either.
    state.service = new JniService(vm);
    state.options = std::move(options);
    return state.service;
}

JniService* EmbeddedJvm::service()
{
    const std::lock_guard<std::mutex> lock(startMutex());
    return started().service;
}

} // namespace engine

#else

namespace engine {

// A build for a platform with no JVM to start (the browser): host calls fail quietly.
JniService* EmbeddedJvm::start(const std::string& classPath, const std::vector<std::string>&)
{
    log("JNI: this build cannot start a Java VM; class path %s is not used", classPath.c_str());
    return nullptr;
}

JniService* EmbeddedJvm::service()
{
    return nullptr;
}

} // namespace engine

#endif
