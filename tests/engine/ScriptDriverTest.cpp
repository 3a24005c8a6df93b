#include <gtest/gtest.h>

#include <sstream>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/backends/headless/ScriptDriver.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {
struct DriverRun {
    std::ostringstream trace;
    std::ostringstream errors;
    ScriptDriver::Outcome outcome;
    int backgrounds = 0;

    explicit DriverRun(const std::string& script)
    {
        HeadlessOptions options;
        options.trace = &trace;
        HeadlessRuntime runtime(options);
        runtime.director().createView("t")->setDesignResolution(1080, 640, ResolutionPolicy::ExactFit);
        runtime.director().runWithScene(Scene::create());
        ScriptDriver driver(runtime, {[this] { ++backgrounds; }, {}});
        std::istringstream in(script);
        outcome = driver.run(in, errors);
    }
};
} // namespace

TEST(ScriptDriverTest, BadLinesStopTheRunNamingTheLine)
{
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"advance 1\nfly 2 3\n", "script:2: unknown command 'fly'"},
        {"tap 10\n", "script:1: tap takes 2 arguments, got 1"},
        {"# comment\n\ntap x 3\n", "script:3: not a number: 'x'"},
        {"advance -1\n", "script:1: advance needs a time of 0 or more seconds"},
        {"down 1.5 3 4\n", "script:1: touch id must be a whole number: '1.5'"},
        {"drag 1 2 3 4 0\n", "script:1: drag steps must be a whole number of 1 or more: '0'"},
        {"key back\n", "script:1: key takes one whole-number key code"},
        {"store\n", "script:1: store takes one key"},
    };
    for (const auto& c : cases) {
        DriverRun run(c.script);
        EXPECT_EQ(run.outcome, ScriptDriver::Outcome::ScriptError) << c.script;
        EXPECT_EQ(run.errors.str(), std::string(c.message) + "\n") << c.script;
    }
}

TEST(ScriptDriverTest, CommandsAdvanceTheClockAndPrintDumpsAndStoreValues)
{
    DriverRun run("advance 0.5 # half a second\ntap 10 10\nkey 82\ndump\nstore nothing\nbackground\nquit\nadvance 5\n");
    EXPECT_EQ(run.outcome, ScriptDriver::Outcome::Quit);
    EXPECT_EQ(run.backgrounds, 1);
    const std::string trace = run.trace.str();
    // 30 frames, 2 for the tap, 2 for the key: the dump is printed at frame 34.
    EXPECT_NE(trace.find("0.567 dump {\"kind\":\"Scene\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("0.567 store value \"nothing\" 0"), std::string::npos) << trace;
}
