#pragma once

// The engine on the headless backend with its trace kept in memory and the test JVM as its
// JNI service. Java's side is read back with HostActivity.takeCalls() through plain JNI, so
// that reading it adds nothing to the trace.

#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "JvmEnvironment.h"
#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/jni/JniService.h"
#include "game/settings/GameSettings.h"

class JniFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(JvmEnvironment::service(), nullptr);
        engine::HeadlessOptions options;
        options.trace = &traceOut;
        runtime = std::make_unique<engine::HeadlessRuntime>(options);
        useJvm(true);
        takeCalls();
        traceOut.str("");
    }

    void TearDown() override { runtime.reset(); }

    /// Gives the engine the test JVM, or takes it away (how the desktop runs by default).
    void useJvm(bool on)
    {
        engine::Services services = runtime->director().services();
        services.jni = on ? JvmEnvironment::service() : nullptr;
        runtime->director().setServices(services);
    }

    static JNIEnv* env() { return JvmEnvironment::service()->env(); }

    /// The calls HostActivity received since the last take, one per line.
    static std::string takeCalls()
    {
        JNIEnv* jni = env();
        jclass host = jni->FindClass(settings::kHostActivityClass);
        if (host == nullptr) {
            jni->ExceptionClear();
            ADD_FAILURE() << "no host activity class on the class path";
            return {};
        }
        jmethodID take = jni->GetStaticMethodID(host, "takeCalls", "()Ljava/lang/String;");
        auto taken = static_cast<jstring>(jni->CallStaticObjectMethod(host, take));
        std::string text;
        if (!jni->ExceptionCheck() && taken != nullptr) {
            const char* chars = jni->GetStringUTFChars(taken, nullptr);
            text = chars;
            jni->ReleaseStringUTFChars(taken, chars);
            jni->DeleteLocalRef(taken);
        }
        jni->DeleteLocalRef(host);
        return text;
    }

    static bool exceptionPending() { return env()->ExceptionCheck() == JNI_TRUE; }

    /// The trace lines since the last call, without their time, and forgets them.
    std::vector<std::string> takeTrace()
    {
        std::vector<std::string> lines;
        std::istringstream in(traceOut.str());
        for (std::string line; std::getline(in, line);) {
            const auto space = line.find(' ');
            lines.push_back(space == std::string::npos ? line : line.substr(space + 1));
        }
        traceOut.str("");
        return lines;
    }

    static std::vector<std::string> startingWith(const std::vector<std::string>& lines, const std::string& prefix)
    {
        std::vector<std::string> kept;
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0) {
                kept.push_back(line);
            }
        }
        return kept;
    }

    std::stringstream traceOut;
    std::unique_ptr<engine::HeadlessRuntime> runtime;
};
