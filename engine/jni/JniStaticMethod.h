#pragma once

#include <jni.h>

#include <string>

namespace engine {

/// What a static-method lookup yields: the calling thread's JNI environment, the class, the
/// method id and whether the method was found. The names are kept for the trace and the log.
/// The class is a global reference owned by the service's cache: never delete it.
struct JniStaticMethod {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID id = nullptr;
    bool found = false;
    std::string classPath;
    std::string name;
    std::string signature;
};

} // namespace engine
