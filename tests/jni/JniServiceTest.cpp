/*
 * Checks the engine's JNI layer against a live JVM: method lookup, a call from a second thread, a
 * repeated JVM start and a class that cannot initialise. Calls are judged from both sides, with
 * takeCalls telling what Java received and takeTrace what the engine logged. The JVM and its
 * cached classes outlive each test, while the runtime and its trace are made anew by the fixture.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "JniFixture.h"
#include "engine/jni/EmbeddedJvm.h"
#include "engine/jni/JniCall.h"

namespace {

constexpr const char* kHost = settings::kHostActivityClass;

class JniServiceTest : public JniFixture {};

TEST_F(JniServiceTest, ALookupGivesThisThreadsEnvironmentAndTheCachedClass)
{
    const auto first = engine::JniService::lookup(kHost, "record", "(I)V");
    const auto second = engine::JniService::lookup(kHost, "isReady", "()Z");
    ASSERT_TRUE(first.found);
    EXPECT_EQ(first.env, env());
    EXPECT_NE(first.id, nullptr);
    EXPECT_EQ(second.cls, first.cls);
    EXPECT_THAT(takeTrace(), ::testing::IsEmpty()) << "a lookup alone is not a call";
}

TEST_F(JniServiceTest, AnotherThreadIsAttachedAndReusesTheCachedClass)
{
    const auto onMain = engine::JniService::lookup(kHost, "record", "(I)V");
    engine::JniStaticMethod onWorker;
    std::thread worker([&] {
        onWorker = JvmEnvironment::service()->findStaticMethod(kHost, "record", "(I)V");
        engine::JniCall::callVoid(onWorker, {engine::JniArg::int32(7)});
    });
    // The join must come before the checks: it makes the worker's write to onWorker visible here
    // and its call complete.
    worker.join();

    ASSERT_TRUE(onWorker.found);
    // A JNIEnv belongs to one thread, so the two must differ, while a cached class can serve both
    // threads.
    EXPECT_NE(onWorker.env, onMain.env);
    EXPECT_EQ(onWorker.cls, onMain.cls);
    EXPECT_EQ(takeCalls(), "record(7)\n");
}

TEST_F(JniServiceTest, ASecondStartKeepsTheOneJvm)
{
    // One process has one JVM, so the second start is expected to return the running service and
    // only log the path it was given.
    EXPECT_EQ(engine::EmbeddedJvm::start("elsewhere.jar"), JvmEnvironment::service());
    const auto trace = takeTrace();
    ASSERT_THAT(trace, ::testing::SizeIs(1));
    EXPECT_THAT(trace[0], ::testing::HasSubstr("already runs; class path elsewhere.jar"));
}

TEST_F(JniServiceTest, AHostClassWhoseStaticInitializerThrowsIsReportedAsWhatItIs)
{
    std::ifstream in(TUMBLECOVE_BROKEN_HOST_CLASS, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(bytes.empty());
    JNIEnv* jni = env();
    jclass loaders = jni->FindClass("java/lang/ClassLoader");
    jobject loader = jni->CallStaticObjectMethod(loaders, jni->GetStaticMethodID(loaders, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    ASSERT_FALSE(jni->ExceptionCheck());
    // DefineClass loads the class without running its static initializer. That waits for the first
    // use, which is the lookup below, so no exception is pending yet.
    jclass defined = jni->DefineClass("org/tumblecove/test/BrokenHost", loader, reinterpret_cast<const jbyte*>(bytes.data()),
                                      static_cast<jsize>(bytes.size()));
    ASSERT_FALSE(jni->ExceptionCheck());
    ASSERT_NE(defined, nullptr);
    // This thread does not return to Java between steps, so its local references would stay until
    // deleted. The class itself stays loaded through its loader.
    for (jobject reference : {static_cast<jobject>(defined), loader, static_cast<jobject>(loaders)}) {
        jni->DeleteLocalRef(reference);
    }

    const auto method = engine::JniService::lookup("org/tumblecove/test/BrokenHost", "showKidozInterstitial", "()V");
    EXPECT_FALSE(method.found);
    EXPECT_THAT(takeTrace(), ::testing::Contains(::testing::HasSubstr(
                                 "JNI lookup of org/tumblecove/test/BrokenHost.showKidozInterstitial()V failed: its static initializer threw "
                                 "java.lang.IllegalStateException: the host is not ready")));
}

} // namespace
