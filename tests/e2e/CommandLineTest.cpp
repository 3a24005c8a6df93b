// The driver as a command-line program: script files, exit statuses, bad flags and lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "support/ProgramCommand.h"

namespace {
// A status of -1 means that no normal exit was seen, which keeps it apart from every real exit
// code.
struct DriverRun {
    int status = -1;
    std::string out, err;
};

// Runs the driver through the shell and blocks until it ends. The arguments are pasted in
// unquoted, so the shell splits them at spaces.
DriverRun runDriver(const std::string& arguments)
{
    const auto dir = std::filesystem::temp_directory_path();
    // The process id keeps test programs running side by side apart. Within one program every call
    // uses the same two files, so calls must not overlap.
    const std::string out = (dir / ("tc-e2e-out-" + std::to_string(::getpid()))).string();
    const std::string err = out + ".err";
    // With /dev/null as input, a driver that reads standard input meets its end at once instead of
    // waiting on the terminal.
    const std::string command = programCommand(TUMBLECOVE_BINARY) + " " + arguments + " >" + out + " 2>" + err + " </dev/null";
    DriverRun run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be unpacked before
    // it can be compared with 0, 1 or 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // A file that cannot be opened reads as an empty string.
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    run.out = slurp(out);
    run.err = slurp(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

const std::string kScripts = std::string(TUMBLECOVE_SOURCE_DIR) + "/tests/e2e/";
} // namespace

TEST(CommandLineTest, AScriptFileRunsToTheBackKeyAndExitsZero)
{
    const DriverRun run = runDriver("--headless --seed 4 --script " + kScripts + "title-and-gate.script");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("ga event \"MAIN MENU\" \"button tap\" \"INFO BUTTON tapped\" 0"), std::string::npos);
    EXPECT_NE(run.out.find("ga event \"MAIN MENU\" \"button tap\" \"PARENT LOCK CLOSE tapped\" 0"), std::string::npos);
    EXPECT_NE(run.out.find("store value \"kidozCounter-Completed\" 0"), std::string::npos);
    EXPECT_NE(run.out.find("director end"), std::string::npos);
}

TEST(CommandLineTest, TheSameSeedFrameAndScriptGiveTheSameTrace)
{
    const std::string arguments = "--headless --seed 99 --frame 1024x768 --script " + kScripts + "title-and-gate.script";
    const DriverRun first = runDriver(arguments);
    const DriverRun second = runDriver(arguments);
    // The text is compared whole, times included, so a single differing time stamp fails the test.
    EXPECT_EQ(first.out, second.out);
    // Two empty outputs would also be equal; this shows that the run got going and took its size
    // from --frame.
    EXPECT_NE(first.out.find("view design 1024 768 no-border"), std::string::npos);
}

TEST(CommandLineTest, BadFlagsAndBadLinesExitTwoSayingWhat)
{
    const DriverRun flag = runDriver("--headless --frame 12by7");
    EXPECT_EQ(flag.status, 2);
    EXPECT_NE(flag.err.find("--frame wants WIDTHxHEIGHT"), std::string::npos);
    EXPECT_NE(flag.err.find("usage: tumblecove"), std::string::npos);

    const DriverRun unknown = runDriver("--headless --bogus");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown flag '--bogus'"), std::string::npos);

    const auto script = std::filesystem::temp_directory_path() / ("tc-bad-" + std::to_string(::getpid()) + ".script");
    std::ofstream(script) << "advance 1\n\ntap 1 two\n";
    const DriverRun line = runDriver("--headless --seed 1 --script " + script.string());
    std::filesystem::remove(script);
    EXPECT_EQ(line.status, 2);
    // Unlike the flag errors above, this compares all of the error output, so nothing such as the
    // usage text may follow the message.
    EXPECT_EQ(line.err, "script:3: not a number: 'two'\n");

    const DriverRun missing = runDriver("--headless --script /nonexistent/walk.script");
    EXPECT_EQ(missing.status, 2);
}

TEST(CommandLineTest, CheckAssetsPassesOnTheRepositoryPackAndFailsOnAnEmptyFolder)
{
    EXPECT_EQ(runDriver(std::string("--check-assets ") + TUMBLECOVE_TEST_ASSETS).status, 0);
    const auto empty = std::filesystem::temp_directory_path() / ("tc-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    const DriverRun run = runDriver("--check-assets " + empty.string());
    std::filesystem::remove_all(empty);
    // Status 1 reports missing assets, apart from the 2 used for bad flags and scripts, and the
    // missing names go to standard output.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("mainMenu/bg_splash.png"), std::string::npos);
}

// --mute and --no-quit hold for the run: the title-and-gate script's closing back key leaves
// the game running (the script then simply ends), and both sound levels start at 0.
TEST(CommandLineTest, MuteAndNoQuitHoldForTheRun)
{
    const std::string script = "--headless --seed 4 --script " + kScripts + "title-and-gate.script";
    // The same script without the flags is the baseline, so the differences below can be put down
    // to --mute and --no-quit.
    const DriverRun plain = runDriver(script);
    const DriverRun kept = runDriver("--mute --no-quit " + script);
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(plain.out.find("volume"), std::string::npos);
    // The newline pins the level to exactly 0; without it "music volume 0.5" would match too.
    EXPECT_NE(kept.out.find("music volume 0\n"), std::string::npos);
    EXPECT_NE(kept.out.find("effect volume 0\n"), std::string::npos);
    EXPECT_NE(plain.out.find("director end"), std::string::npos);
    EXPECT_EQ(kept.out.find("director end"), std::string::npos);
    // Shows that the back key did reach the game, so the absent "director end" does not come from
    // a script that stopped early.
    EXPECT_NE(kept.out.find("log \"Key with keycode 6 pressed\""), std::string::npos);
}
