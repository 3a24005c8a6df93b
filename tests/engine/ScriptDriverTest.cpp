/*
 * Runs short scripts through ScriptDriver on a headless engine and checks the outcome, the error
 * text and the trace. Most tests go through DriverRun, which does the whole run in its constructor
 * and leaves the results to inspect. Two tests walk ScriptDriver::commands(), so a new command is
 * covered as soon as it is listed there, provided its argument names have sample values and the
 * README documents it. The error texts are compared in full, so a change of wording in the driver
 * must be repeated here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/script/ScriptDriver.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Holds what is left of one run. The engine and the driver live only inside the constructor, so
// after it nothing but the streams, the outcome and the count can be examined. The streams are
// members because the runtime writes to the trace until it is destroyed.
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
        runtime.director().runWithScene(Scene::create(runtime.director()));
        // The first hook counts background commands; the second is left empty.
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
        {"tap 10\n", "script:1: tap takes X Y, got 1 argument"},
        {"# comment\n\ntap x 3\n", "script:3: not a number: 'x'"},
        {"advance -1\n", "script:1: SECONDS must be from 0 to 3600: '-1'"},
        {"down 1.5 3 4\n", "script:1: ID must be a whole number from 0 to 99: '1.5'"},
        {"drag 1 2 3 4 0\n", "script:1: STEPS must be a whole number from 1 to 3600: '0'"},
        {"key back\n", "script:1: CODE must be a whole number from 0 to 9999: 'back'"},
        {"store\n", "script:1: store takes KEY, got 0 arguments"},
        {"shot title\n", "script:1: shot needs a run that renders (--script FILE --screenshot DIR)"},
        // Times and step counts beyond the limits would run for ever (or, overflowing, not at all).
        {"advance 1e18\n", "script:1: SECONDS must be from 0 to 3600: '1e18'"},
        {"advance 1e300\n", "script:1: SECONDS must be from 0 to 3600: '1e300'"},
        {"advance 1e12\n", "script:1: SECONDS must be from 0 to 3600: '1e12'"},
        {"advance 3600.5\n", "script:1: SECONDS must be from 0 to 3600: '3600.5'"},
        {"advance 1234567890123456789012345678901234567890123456789012345678901234\n",
         "script:1: SECONDS must be from 0 to 3600: '1234567890123456789012345678901234567890123456789012345678901234'"},
        {"advance inf\n", "script:1: not a number: 'inf'"},
        {"advance nan\n", "script:1: not a number: 'nan'"},
        {"drag 0 0 1 1 2000000000\n", "script:1: STEPS must be a whole number from 1 to 3600: '2000000000'"},
        {"drag 0 0 1 1 99999999999999999999\n", "script:1: STEPS must be a whole number from 1 to 3600: '99999999999999999999'"},
        // Coordinates beyond the float range would reach touch input as infinities.
        {"tap 1e40 1e40\n", "script:1: X must be from -100000 to 100000: '1e40'"},
        {"tap 5e40 190\n", "script:1: X must be from -100000 to 100000: '5e40'"},
        {"down 0 10 -1e39\n", "script:1: Y must be from -100000 to 100000: '-1e39'"},
        {"drag 0 0 0 1e6\n", "script:1: Y2 must be from -100000 to 100000: '1e6'"},
        {"move 100 1 1\n", "script:1: ID must be a whole number from 0 to 99: '100'"},
    };
    for (const auto& c : cases) {
        DriverRun run(c.script);
        EXPECT_EQ(run.outcome, ScriptDriver::Outcome::ScriptError) << c.script;
        // Comparing the whole stream also proves that there is exactly one message, so the run
        // ended at the bad line.
        EXPECT_EQ(run.errors.str(), std::string(c.message) + "\n") << c.script;
        // A rejected command must not have sent part of its input. The drag with a bad Y2, for
        // one, has a valid starting point, yet no touch may appear.
        EXPECT_EQ(run.trace.str().find(" touch "), std::string::npos) << c.script;
    }
}

TEST(ScriptDriverTest, EveryCommandRejectsAnExtraWordAlike)
{
    // One valid value for each argument name in the command table. The lookup uses at(), which
    // throws on an unknown name, so a command with a new kind of argument fails here until it gets
    // an entry.
    const std::map<std::string, std::string> sample = {{"SECONDS", "0"}, {"ID", "1"}, {"X", "5"}, {"Y", "5"},
                                                       {"X1", "5"}, {"Y1", "5"}, {"X2", "6"}, {"Y2", "6"},
                                                       {"[STEPS]", "2"}, {"CODE", "82"}, {"KEY", "k"}, {"NAME", "n"}};
    for (const ScriptDriver::Command& command : ScriptDriver::commands()) {
        std::string line(command.name);
        std::istringstream names{std::string(command.arguments)};
        int count = 0;
        for (std::string name; names >> name; ++count) {
            // Optional arguments are filled in too; otherwise the extra word would be taken for
            // the missing one.
            line += " " + sample.at(name);
        }
        DriverRun run(line + " now\n");
        EXPECT_EQ(run.outcome, ScriptDriver::Outcome::ScriptError) << line;
        const std::string takes = command.arguments.empty() ? "no arguments" : std::string(command.arguments);
        // count holds the arguments the command accepts and the extra word adds one. For tap X Y
        // the line is "tap 5 5 now" and the message ends in "got 3 arguments"; a command without
        // arguments gives the singular "got 1 argument".
        EXPECT_EQ(run.errors.str(), "script:1: " + std::string(command.name) + " takes " + takes + ", got " +
                                        std::to_string(count + 1) + " argument" + (count == 0 ? "" : "s") + "\n");
    }
}

// The counterpart to the rejected values: the upper limits, and the lowest coordinate, still
// belong to the range. An hour is 216000 frames at 60 a second, run on the engine's own clock
// without waiting.
TEST(ScriptDriverTest, TheLimitsThemselvesAreAccepted)
{
    DriverRun run("advance 3600\ndrag 0 0 100000 -100000 3600\ndown 99 -100000 100000\nkey 9999\n");
    EXPECT_EQ(run.outcome, ScriptDriver::Outcome::Finished) << run.errors.str();
    EXPECT_EQ(run.errors.str(), "");
}

TEST(ScriptDriverTest, TheReadmeCommandTableListsExactlyTheDriversCommands)
{
    std::ifstream readme(std::string(TUMBLECOVE_TEST_ASSETS) + "/../README.md");
    ASSERT_TRUE(readme);
    std::set<std::string> documented;
    bool inScripts = false;
    for (std::string line; std::getline(readme, line);) {
        // Any second-level heading opens or closes the section. A deeper one starts with three
        // signs, does not match, and so stays within it.
        if (line.starts_with("## ")) {
            inScripts = line == "## Scripts";
        }
        if (!inScripts || !line.starts_with("| `")) {
            continue;
        }
        // Only the first column is read, up to the next bar, so a usage text cannot contain a bar
        // itself.
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        // Takes the text between each pair of backticks, so one cell may list several commands.
        // The next search starts behind the closing mark, which relies on the marks coming in
        // pairs.
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', cell.find('`', open + 1) + 1)) {
            documented.insert(cell.substr(open + 1, cell.find('`', open + 1) - open - 1));
        }
    }
    std::set<std::string> driven;
    for (const ScriptDriver::Command& command : ScriptDriver::commands()) {
        std::string usage(command.name);
        if (!command.arguments.empty()) {
            usage += ' ';
            usage += command.arguments;
        }
        driven.insert(usage);
    }
    // Equal sets work both ways: a command missing from the README fails, and so does a documented
    // one that the driver lacks. The order of the rows does not matter.
    EXPECT_EQ(documented, driven);
}

// A directory can be opened for reading, but the first read fails. The driver must tell this from
// a script that has simply ended, which would count as finished.
TEST(ScriptDriverTest, AScriptThatCannotBeReadIsABadRun)
{
    std::filebuf directory;
    ASSERT_NE(directory.open(TUMBLECOVE_TEST_ASSETS, std::ios::in), nullptr);
    std::istream script(&directory);
    std::ostringstream errors;
    HeadlessRuntime runtime{HeadlessOptions{}};
    runtime.director().runWithScene(Scene::create(runtime.director()));
    ScriptDriver driver(runtime, {});
    EXPECT_EQ(driver.run(script, errors), ScriptDriver::Outcome::ScriptError);
    EXPECT_EQ(errors.str(), "script:1: the script cannot be read\n");
}

TEST(ScriptDriverTest, CommandsAdvanceTheClockAndPrintDumpsAndStoreValues)
{
    DriverRun run("advance 0.5 # half a second\ntap 10 10\nkey 82\ndump\nstore nothing\nbackground\nquit\nadvance 5\n");
    // quit ends the run with an outcome of its own, and the advance after it is never reached.
    EXPECT_EQ(run.outcome, ScriptDriver::Outcome::Quit);
    EXPECT_EQ(run.backgrounds, 1);
    const std::string trace = run.trace.str();
    // 30 frames, 2 for the tap, 2 for the key: the dump is printed at frame 34.
    EXPECT_NE(trace.find("0.567 dump {\"kind\":\"Scene\""), std::string::npos) << trace;
    // A key that was never set prints as 0, and printing takes no frame, so the time equals that
    // of the dump.
    EXPECT_NE(trace.find("0.567 store value \"nothing\" 0"), std::string::npos) << trace;
}
