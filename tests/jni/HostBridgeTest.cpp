/*
 * Checks the calls from native code into static-style Java host methods through HostBridge, seen
 * from three sides: what Java received, what the trace recorded and what came back to the caller.
 * Two tables hold the cases, one of calls that must succeed and one of lookups that must fail, and
 * each row wraps its call in a function that turns the result into text. The fixture's takeCalls()
 * and takeTrace() hand over what has gathered so far, so a test reads them after the calls it
 * wants to judge. The failure tests also make sure that no Java exception stays pending, since JNI
 * does not allow ordinary calls while one is.
 */
#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "JniFixture.h"
#include "game/app/HostBridge.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

namespace {

constexpr const char* kHost = settings::kHostActivityClass;
// The trace writes the class name in quotes, so expected lines are built from this form.
const std::string kHostQuoted = std::string("\"") + kHost + "\"";

// The overload follows the return type of the bridge call, so int, float and bool results can
// share one text column in the tables. A float is written in its shortest form: 0.75 gives "0.75"
// and a default of 0.0f gives "0".
std::string shown(int value) { return std::to_string(value); }
std::string shown(float value) { return engine::shortestNumber(value); }
std::string shown(bool value) { return value ? "true" : "false"; }

// One row per signature of the generic calls: what is called, what Java must have received,
// the call's trace line after the class, and what native code gets back ("" for void).
struct GenericCall {
    const char* label;
    std::function<std::string()> call;
    std::string received;
    std::string traced;
    std::string result;
};

std::vector<GenericCall> genericCalls()
{
    using L = HostBridge::AsJavaLong;
    return {
        {"int(string)", [] { return shown(HostBridge::jniCommonIntCall("textLength", kHost, "Grüße")); },
         "textLength(\"Grüße\")", "\"textLength\" \"(Ljava/lang/String;)I\" \"Grüße\"", "5"},
        {"int(string, bool)", [] { return shown(HostBridge::jniCommonIntCall("textLength", kHost, "abc", true)); },
         "textLength(\"abc\", true)", "\"textLength\" \"(Ljava/lang/String;Z)I\" \"abc\" true", "6"},
        {"void(string, string)", [] { HostBridge::jniCommonVoidCall("record", kHost, "a", "b"); return std::string(); },
         "record(\"a\", \"b\")", "\"record\" \"(Ljava/lang/String;Ljava/lang/String;)V\" \"a\" \"b\"", ""},
        {"void(string)", [] { HostBridge::jniCommonVoidCall("record", kHost, "say \"hi\""); return std::string(); },
         "record(\"say \"hi\"\")", "\"record\" \"(Ljava/lang/String;)V\" \"say \\\"hi\\\"\"", ""},
        {"void(string) with null", [] { HostBridge::jniCommonVoidCall("record", kHost, nullptr); return std::string(); },
         "record(null)", "\"record\" \"(Ljava/lang/String;)V\" null", ""},
        {"void(5 strings)",
         [] { HostBridge::jniCommonVoidCall("record", kHost, "1", "2", "3", "4", "5"); return std::string(); },
         "record(\"1\", \"2\", \"3\", \"4\", \"5\")",
         "\"record\" \"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V\" "
         "\"1\" \"2\" \"3\" \"4\" \"5\"",
         ""},
        {"void(string, bool)", [] { HostBridge::jniCommonVoidCall("record", kHost, "flag", false); return std::string(); },
         "record(\"flag\", false)", "\"record\" \"(Ljava/lang/String;Z)V\" \"flag\" false", ""},
        {"void(string, long) with -1", [] { HostBridge::jniCommonVoidCall("record", kHost, "minus", L{-1}); return std::string(); },
         "record(\"minus\", -1L)", "\"record\" \"(Ljava/lang/String;J)V\" \"minus\" -1", ""},
        {"void(3 strings, long)",
         [] { HostBridge::jniCommonVoidCall("record", kHost, "a", "b", "c", L{INT32_MIN}); return std::string(); },
         "record(\"a\", \"b\", \"c\", -2147483648L)",
         "\"record\" \"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V\" \"a\" \"b\" \"c\" -2147483648", ""},
        {"void(string, int)", [] { HostBridge::jniCommonVoidCall("record", kHost, "n", -7); return std::string(); },
         "record(\"n\", -7)", "\"record\" \"(Ljava/lang/String;I)V\" \"n\" -7", ""},
        {"void(int)", [] { HostBridge::jniCommonVoidCall("record", kHost, 42); return std::string(); },
         "record(42)", "\"record\" \"(I)V\" 42", ""},
        {"void()", [] { HostBridge::jniCommonVoidCall("record", kHost); return std::string(); },
         "record()", "\"record\" \"()V\"", ""},
        {"void(unsigned)", [] { HostBridge::jniCommonVoidCall("record", kHost, 4294967295u); return std::string(); },
         "record(-1)", "\"record\" \"(I)V\" -1", ""},
        {"float()", [] { return shown(HostBridge::jniCommonFloatCall("volume", kHost)); },
         "volume()", "\"volume\" \"()F\"", "0.75"},
        {"void(float)", [] { HostBridge::jniCommonVoidCall("record", kHost, 0.1f); return std::string(); },
         "record(0.1f)", "\"record\" \"(F)V\" 0.1", ""},
        {"bool()", [] { return shown(HostBridge::jniCommonBoolCall("isReady", kHost)); },
         "isReady()", "\"isReady\" \"()Z\"", "true"},
        {"bool(unsigned)", [] { return shown(HostBridge::jniCommonBoolCall("isEven", kHost, 4294967294u)); },
         "isEven(-2)", "\"isEven\" \"(I)Z\" -2", "true"},
    };
}

class HostBridgeTest : public JniFixture {};

// Both logs are taken in every row, so a call that reached Java twice, or left an extra trace
// line, fails in its own row and not in the next one.
TEST_F(HostBridgeTest, EveryGenericSignatureReachesJavaAndComesBack)
{
    for (const GenericCall& row : genericCalls()) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.call(), row.result);
        EXPECT_EQ(takeCalls(), row.received + "\n");
        EXPECT_THAT(takeTrace(), ElementsAre("jni call " + kHostQuoted + " " + row.traced));
        EXPECT_FALSE(exceptionPending());
    }
}

// None of these takes an argument or returns a value, so they share the signature ()V. They are
// made in one run and compared in order, which also catches two wrappers bound to each other's
// method.
TEST_F(HostBridgeTest, KidozCallsReachTheHostActivity)
{
    HostBridge::showKidozFeed();
    HostBridge::hideKidozFeed();
    HostBridge::expandKidozFeed();
    HostBridge::bottomKidozFeed();
    HostBridge::showKidozInterstitial();

    EXPECT_EQ(takeCalls(),
              "showKidozFeed()\nhideKidozFeed()\nexpandKidozFeed()\nbottomKidozFeed()\nshowKidozInterstitial()\n");
    EXPECT_THAT(takeTrace(), ElementsAre("jni call " + kHostQuoted + " \"showKidozFeed\" \"()V\"",
                                         "jni call " + kHostQuoted + " \"hideKidozFeed\" \"()V\"",
                                         "jni call " + kHostQuoted + " \"expandKidozFeed\" \"()V\"",
                                         "jni call " + kHostQuoted + " \"bottomKidozFeed\" \"()V\"",
                                         "jni call " + kHostQuoted + " \"showKidozInterstitial\" \"()V\""));
}

// A failed lookup: what comes back, and the "jni missing" line the call must leave.
struct FailedLookup {
    // Names the row in the failure message.
    const char* label;
    std::function<std::string()> call;
    // The default for the return type as text: "0", "false", or "" for void.
    std::string result;
    // What follows "jni missing " in the trace: class, method and signature.
    std::string missing;
};

std::vector<FailedLookup> failedLookups()
{
    // Being constexpr, it can be used inside the lambdas below without a capture.
    constexpr const char* kNoClass = "org/tumblecove/app/NoSuchActivity";
    return {
        {"int, missing method", [] { return shown(HostBridge::jniCommonIntCall("noSuchMethod", kHost, "x")); }, "0",
         kHostQuoted + " \"noSuchMethod\" \"(Ljava/lang/String;)I\""},
        {"int, wrong signature", [] { return shown(HostBridge::jniCommonIntCall("record", kHost, "x", true)); }, "0",
         kHostQuoted + " \"record\" \"(Ljava/lang/String;Z)I\""},
        {"float, missing method", [] { return shown(HostBridge::jniCommonFloatCall("noSuchMethod", kHost)); }, "0",
         kHostQuoted + " \"noSuchMethod\" \"()F\""},
        {"bool, missing method", [] { return shown(HostBridge::jniCommonBoolCall("noSuchMethod", kHost, 1u)); },
         "false", kHostQuoted + " \"noSuchMethod\" \"(I)Z\""},
        {"bool, missing class", [] { return shown(HostBridge::jniCommonBoolCall("isReady", kNoClass)); }, "false",
         std::string("\"") + kNoClass + "\" \"isReady\" \"()Z\""},
        {"void, missing class",
         [] { HostBridge::jniCommonVoidCall("record", kNoClass, "x", HostBridge::AsJavaLong{1}); return std::string(); },
         "", std::string("\"") + kNoClass + "\" \"record\" \"(Ljava/lang/String;J)V\""},
    };
}

// A failed JNI class or method lookup raises a Java exception by itself, so the bridge has to
// clear it as well as return the default.
TEST_F(HostBridgeTest, FailedLookupsReturnTheDefaultWithOneLogLineAndNoPendingException)
{
    for (const FailedLookup& row : failedLookups()) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.call(), row.result);
        const auto trace = takeTrace();
        // An ASSERT, because the lines below index into the trace and must not run on a shorter
        // one.
        ASSERT_THAT(trace, SizeIs(2));
        EXPECT_EQ(trace[0], "jni missing " + row.missing);
        EXPECT_THAT(trace[1], StartsWith("log \"JNI lookup of "));
        EXPECT_FALSE(exceptionPending());
        EXPECT_THAT(takeCalls(), IsEmpty());
    }
    // The JVM is still usable after the failures.
    EXPECT_EQ(HostBridge::jniCommonIntCall("textLength", kHost, "still"), 5);
}

// Here the lookup succeeds, so the trace says "jni call" and not "jni missing"; the failure comes
// from inside the Java method, and the second line carries its exception and message.
TEST_F(HostBridgeTest, AThrowingHostMethodIsClearedAndGivesTheDefault)
{
    EXPECT_EQ(HostBridge::jniCommonIntCall("explode", kHost, "boom"), 0);
    EXPECT_FALSE(exceptionPending());
    const auto trace = takeTrace();
    ASSERT_THAT(trace, SizeIs(2));
    EXPECT_EQ(trace[0], "jni call " + kHostQuoted + " \"explode\" \"(Ljava/lang/String;)I\" \"boom\"");
    EXPECT_THAT(trace[1], HasSubstr("threw java.lang.IllegalStateException: boom"));

    // A second call proves that the exception did not spoil the ones after it: "next" has 4
    // characters.
    EXPECT_EQ(HostBridge::jniCommonIntCall("textLength", kHost, "next"), 4);
    // The calls were not taken in between, so both are here; explode was recorded before it threw.
    EXPECT_EQ(takeCalls(), "explode(\"boom\")\ntextLength(\"next\")\n");
}

// With no JVM there is nothing to look up in, so even methods that exist are reported as missing.
// The void call leaves its line like the others, though it has no result to check.
TEST_F(HostBridgeTest, WithoutAJvmEveryCallFailsQuietly)
{
    useJvm(false);
    HostBridge::showKidozInterstitial();
    EXPECT_EQ(HostBridge::jniCommonIntCall("textLength", kHost, "abc"), 0);
    EXPECT_EQ(HostBridge::jniCommonFloatCall("volume", kHost), 0.0f);
    EXPECT_FALSE(HostBridge::jniCommonBoolCall("isReady", kHost));

    const auto trace = takeTrace();
    // The two kinds of line are compared apart, so the test does not fix how they interleave; four
    // calls must give four of each.
    EXPECT_THAT(startingWith(trace, "jni "),
                ElementsAre("jni missing " + kHostQuoted + " \"showKidozInterstitial\" \"()V\"",
                            "jni missing " + kHostQuoted + " \"textLength\" \"(Ljava/lang/String;)I\"",
                            "jni missing " + kHostQuoted + " \"volume\" \"()F\"",
                            "jni missing " + kHostQuoted + " \"isReady\" \"()Z\""));
    const auto logs = startingWith(trace, "log ");
    ASSERT_THAT(logs, SizeIs(4));
    EXPECT_THAT(logs[0], HasSubstr("no Java VM"));
    EXPECT_THAT(takeCalls(), IsEmpty());
}

} // namespace
