#include "engine/jni/EmbeddedJvm.h"

#include <jni.h>

#include <mutex>
#include <utility>

#include "engine/core/Log.h"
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

// A JVM that someone else in the process already made (JNI_CreateJavaVM would refuse).
JavaVM* existingJvm()
{
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count < 1) {
        return nullptr;
    }
    return vm;
}

JavaVM* createJvm(std::vector<std::string> options)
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
    const jint status = JNI_CreateJavaVM(&vm, &env, &args);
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
    JavaVM* vm = existingJvm();
    if (vm != nullptr) {
        log("JNI: a Java VM already runs in this process; class path %s is not applied", classPath.c_str());
    } else {
        vm = createJvm(options);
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
