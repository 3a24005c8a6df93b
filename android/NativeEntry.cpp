// The library's one export: the host loads it, and everything else it calls is registered
// on its own class here, so that the library's symbols stay its own.
#include <jni.h>

#include <string>

#include "android/HostSession.h"
#include "game/settings/GameSettings.h"

namespace {

std::string text(JNIEnv* env, jstring value)
{
    if (value == nullptr) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(value, nullptr);
    if (chars == nullptr) {
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(value, chars);
    return copy;
}

HostSession& session()
{
    return *HostSession::instance();
}

jboolean JNICALL onConfigure(JNIEnv* env, jclass, jstring assets, jstring storeFile, jstring settings)
{
    return session().configure(text(env, assets), text(env, storeFile), text(env, settings)) ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL onSurfaceCreated(JNIEnv*, jclass, jint width, jint height)
{
    return session().surfaceCreated(width, height) ? JNI_TRUE : JNI_FALSE;
}

void JNICALL onSurfaceChanged(JNIEnv*, jclass, jint width, jint height)
{
    session().surfaceChanged(width, height);
}

void JNICALL onSurfaceDestroyed(JNIEnv*, jclass)
{
    session().surfaceDestroyed();
}

jboolean JNICALL onFrame(JNIEnv*, jclass)
{
    return session().frame() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL onTouch(JNIEnv*, jclass, jint action, jint pointerId, jfloat x, jfloat y)
{
    session().touch(action, pointerId, x, y);
}

void JNICALL onKey(JNIEnv*, jclass, jint action, jint keyCode)
{
    session().key(action, keyCode);
}

void JNICALL onPause(JNIEnv*, jclass)
{
    session().pause();
}

void JNICALL onResume(JNIEnv*, jclass)
{
    session().resume();
}

// The host class's native methods: what each is called in Java, its signature, this side.
const JNINativeMethod kNatives[] = {
    {const_cast<char*>("nativeConfigure"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"),
     reinterpret_cast<void*>(onConfigure)},
    {const_cast<char*>("nativeSurfaceCreated"), const_cast<char*>("(II)Z"), reinterpret_cast<void*>(onSurfaceCreated)},
    {const_cast<char*>("nativeSurfaceChanged"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(onSurfaceChanged)},
    {const_cast<char*>("nativeSurfaceDestroyed"), const_cast<char*>("()V"), reinterpret_cast<void*>(onSurfaceDestroyed)},
    {const_cast<char*>("nativeFrame"), const_cast<char*>("()Z"), reinterpret_cast<void*>(onFrame)},
    {const_cast<char*>("nativeTouch"), const_cast<char*>("(IIFF)V"), reinterpret_cast<void*>(onTouch)},
    {const_cast<char*>("nativeKey"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(onKey)},
    {const_cast<char*>("nativePause"), const_cast<char*>("()V"), reinterpret_cast<void*>(onPause)},
    {const_cast<char*>("nativeResume"), const_cast<char*>("()V"), reinterpret_cast<void*>(onResume)},
};

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    // Found here, on the thread that loads the library: its class loader is the app's.
    jclass host = env->FindClass(settings::kHostActivityClass);
    if (host == nullptr) {
        return JNI_ERR; // NoClassDefFoundError stays pending: the host's loadLibrary throws it
    }
    if (env->RegisterNatives(host, kNatives, sizeof kNatives / sizeof kNatives[0]) != JNI_OK) {
        env->DeleteLocalRef(host);
        return JNI_ERR;
    }
    HostSession::start(vm, env, host, settings::kHostActivityClass);
    env->DeleteLocalRef(host);
    return JNI_VERSION_1_6;
}
