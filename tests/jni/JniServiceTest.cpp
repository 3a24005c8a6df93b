#include <gmock/gmock.h>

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
    worker.join();

    ASSERT_TRUE(onWorker.found);
    EXPECT_NE(onWorker.env, onMain.env);
    EXPECT_EQ(onWorker.cls, onMain.cls);
    EXPECT_EQ(takeCalls(), "record(7)\n");
}

TEST_F(JniServiceTest, ASecondStartKeepsTheOneJvm)
{
    EXPECT_EQ(engine::EmbeddedJvm::start("elsewhere.jar"), JvmEnvironment::service());
    const auto trace = takeTrace();
    ASSERT_THAT(trace, ::testing::SizeIs(1));
    EXPECT_THAT(trace[0], ::testing::HasSubstr("already runs; class path elsewhere.jar"));
}

} // namespace
