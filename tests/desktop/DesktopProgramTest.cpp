// The `tumblecove` program as a user meets it: --help and --version, the message when its
// data is missing, the seed it prints, one copy per store, and (in a window, with SDL's
// dummy video driver) where its log lines go.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kProgram = TUMBLECOVE_BINARY;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A window without a display: SDL's dummy drivers, and the user's folders in the scratch.
std::vector<std::string> dummyWindowEnvironment(const fs::path& scratch)
{
    // The two XDG folders decide where a run without --store keeps its store
    // (data/tumblecove/store.json) and its log (state/tumblecove/tumblecove.log). Without them a
    // test would use the folders of whoever runs it, and could meet the lock of a game already
    // open there.
    return {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + (scratch / "data").string(),
            "XDG_STATE_HOME=" + (scratch / "state").string()};
}

} // namespace

TEST(DesktopProgramTest, HelpExplainsEveryFlagAndPointsToTheScriptCommands)
{
    const ProgramResult help = runProgram(kProgram, {"--help"}, {}, freshScratch(TUMBLECOVE_TEST_SCRATCH).string());
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--frame WxH", "--fullscreen", "--assets DIR", "--store FILE", "--trace FILE|-", "--seed N", "--verbose",
                             "--stats", "--host-classpath JAR", "--headless", "--script FILE|-", "--screenshot DIR", "--check-assets DIR",
                             "--mute", "--no-quit", "--language CODE", "--help", "--version"}) {
        // The newline and two spaces require the flag to open its own line of the help. A flag
        // merely mentioned in another one's text does not count as explained.
        EXPECT_TRUE(contains(help.out, std::string("\n  ") + flag)) << flag << " is not explained";
    }
    for (const char* command : {"advance SECONDS", "tap X Y", "drag X1 Y1 X2 Y2", "key CODE", "dump", "shot NAME", "man tumblecove",
                                "settings.musicOff", "settings.language", "kidozCounter-Completed", "rateUs"}) {
        // Commands and setting names may stand anywhere in the text, unlike the flags above.
        EXPECT_TRUE(contains(help.out, command)) << command;
    }
}

TEST(DesktopProgramTest, VersionNamesTheGameAndTheBuildsVersion)
{
    const ProgramResult version = runProgram(kProgram, {"--version"}, {}, freshScratch(TUMBLECOVE_TEST_SCRATCH).string());
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 tries only the start of the text, so this reads "begins with". The
    // version macro is a string literal and joins the name before it at compile time.
    EXPECT_EQ(version.out.rfind("Tumble Cove " TUMBLECOVE_VERSION, 0), 0u) << version.out;
    EXPECT_EQ(version.out.back(), '\n');
}

TEST(DesktopProgramTest, WithoutItsDataTheProgramSaysWhereItLookedAndExitsOne)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    fs::create_directories(scratch / "bin");
    // The default data folder is found from where the program itself lies: bin/tumblecove looks in
    // ../share/tumblecove. Placing it in the scratch folder makes that a folder known to be
    // absent.
    const fs::path alone = scratch / "bin" / "tumblecove";
    std::error_code linked;
    // A hard link is a real name for the file, while a symbolic link could be followed back to the
    // build folder and its data. Hard links do not cross file systems, hence the copy when linking
    // fails.
    fs::create_hard_link(kProgram, alone, linked);
    if (linked) {
        fs::copy_file(kProgram, alone);
    }
    const std::string looked = (scratch / "share" / "tumblecove").string();
    // Once headless and once with no arguments, which means a window: the missing data must be
    // reported the same way in both.
    for (const auto& arguments : std::vector<std::vector<std::string>>{{"--headless"}, {}}) {
        const ProgramResult run = runProgram(alone.string(), arguments, dummyWindowEnvironment(scratch), scratch.string());
        EXPECT_EQ(run.status, 1);
        // The whole of standard error is compared, so neither a seed line nor a complaint about
        // the window may come before this message.
        EXPECT_EQ(run.err, "tumblecove: game data not found (looked in " + looked + "); use --assets DIR\n");
    }
    // With --assets only the given folder is named: the default place is not tried after it.
    const ProgramResult given = runProgram(kProgram, {"--headless", "--assets", scratch.string()}, {}, scratch.string());
    EXPECT_EQ(given.status, 1);
    EXPECT_EQ(given.err, "tumblecove: game data not found (looked in " + scratch.string() + "); use --assets DIR\n");
}

TEST(DesktopProgramTest, ASecondCopyOnTheSameStoreSaysTheGameIsRunningAndExitsNonZero)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    const std::string store = (scratch / "store.json").string();
    // The first copy stays alive because its standard input is left open. Its seed line is taken
    // as the sign that it holds the store; the refused copy below prints no such line, as its
    // exact error text shows.
    RunningProgram first(kProgram, {"--headless", "--store", store}, {}, scratch.string());
    ASSERT_TRUE(first.waitForError("tumblecove: seed ", 20)) << first.errorSoFar();

    const ProgramResult second = runProgram(kProgram, {"--headless", "--store", store}, {}, scratch.string(), "advance 1\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "tumblecove: Tumble Cove is already running on " + store + "; close the other copy first (or use --store FILE)\n");
    EXPECT_EQ(second.out, "") << "the second copy must not start the game";
    // Run while the first copy is still going: a headless run with no --store does not compete for
    // the lock.
    const ProgramResult inMemory = runProgram(kProgram, {"--headless", "--seed", "1"}, {}, scratch.string(), "advance 1\n");
    EXPECT_EQ(inMemory.status, 0) << inMemory.err;

    // The first copy must still work after the refusal. finish() closes its input, and the end of
    // the script ends the run with status 0.
    first.send("advance 0.5\n");
    EXPECT_EQ(first.finish().status, 0);
    // The same store can be opened again once its holder has exited, so no stale lock may remain.
    const ProgramResult after = runProgram(kProgram, {"--headless", "--seed", "1", "--store", store}, {}, scratch.string(), "advance 1\n");
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST(DesktopProgramTest, TheSeedIsPrintedInEveryModeWhenNoneIsGiven)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    const ProgramResult headless = runProgram(kProgram, {"--headless"}, {}, scratch.string(), "advance 0.1\n");
    EXPECT_TRUE(contains(headless.err, "tumblecove: seed ")) << headless.err;
    // A script with --screenshot but without --headless goes through the window backend, so this
    // covers the other mode.
    const ProgramResult shots =
        runProgram(kProgram, {"--script", "-", "--screenshot", (scratch / "shots").string()}, dummyWindowEnvironment(scratch), scratch.string(),
                   "advance 0.1\n");
#ifdef TUMBLECOVE_HAVE_SDL
    EXPECT_EQ(shots.status, 0) << shots.err;
    EXPECT_TRUE(contains(shots.err, "tumblecove: seed ")) << shots.err;
#else
    // A build without the window backend has no screenshot mode, and says so.
    EXPECT_EQ(shots.status, 2);
    // Compared whole, so such a build stops before it prints a seed. Its status 2 differs from the
    // 1 given for missing data.
    EXPECT_EQ(shots.err, "tumblecove: this build has no window backend; run it with --headless\n");
#endif
}

#ifdef TUMBLECOVE_HAVE_SDL
namespace {

// Polls the file every 20 ms. A file that does not exist yet reads as "", so this may be called
// before the program has created it. It knows nothing of the process: if the program dies early,
// it waits out the full time and returns false.
bool waitForFileText(const fs::path& file, const std::string& text, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readWholeFile(file.string()).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

TEST(DesktopProgramTest, AWindowLogsToItsFileKeepsOneCopyPerStoreAndEchoesTheLogOnlyWhenVerbose)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    const auto environment = dummyWindowEnvironment(scratch);
    const fs::path log = scratch / "state" / "tumblecove" / "tumblecove.log";
    const fs::path trace = scratch / "trace.txt";
    const std::string logLine = "iOS device screen res is 1280.000000 x 720.000000";

    RunningProgram window(kProgram, {"--trace", trace.string()}, environment, scratch.string());
    // The log line shows that the window is up, so the store is held before the second copy
    // starts. Starting that one earlier would leave open which of the two is refused.
    ASSERT_TRUE(waitForFileText(log, logLine, 20)) << window.errorSoFar();
    // Neither copy names a store: they collide because the shared environment gives both the same
    // default one.
    const ProgramResult second = runProgram(kProgram, {}, environment, scratch.string());
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(contains(second.err, "Tumble Cove is already running on " + (scratch / "data" / "tumblecove" / "store.json").string()))
        << second.err;
    // Status 0 means the program caught the signal and closed in order. Had SIGTERM simply killed
    // it, finish() would report -1.
    window.signal(SIGTERM);
    const ProgramResult quiet = window.finish();
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_TRUE(contains(quiet.err, "tumblecove: seed ")) << quiet.err;
    // Without --verbose only the program's own messages, such as the seed, reach standard error.
    // The two log lines checked here belong to the file.
    EXPECT_FALSE(contains(quiet.err, logLine)) << quiet.err;
    EXPECT_FALSE(contains(quiet.err, "D/main: tumblecoveMain")) << quiet.err;
    // The trace wraps each log line as log "...", so the search includes the quotes.
    EXPECT_TRUE(contains(readWholeFile(trace.string()), "log \"" + logLine + "\"")) << "the trace still records log lines";

    // Runs in the same environment, so it opens the same log file and pushes the first window's
    // log to ".1". It can start only because the first window has ended and released the store.
    RunningProgram verbose(kProgram, {"--verbose"}, environment, scratch.string());
    ASSERT_TRUE(verbose.waitForError(logLine, 20)) << verbose.errorSoFar();
    verbose.signal(SIGTERM);
    // The log is read only after the program has ended, when nothing more is being added to it.
    EXPECT_EQ(verbose.finish().status, 0);
    EXPECT_TRUE(contains(readWholeFile(log.string() + ".1"), logLine)) << "the previous run's log is kept";
    const std::string latest = readWholeFile(log.string());
    EXPECT_EQ(latest.rfind("Tumble Cove " TUMBLECOVE_VERSION, 0), 0u) << "the log starts with the version and the seed: " << latest;
    // Cut at the first newline, so the seed has to be on the opening line beside the version and
    // not somewhere further down.
    EXPECT_TRUE(contains(latest.substr(0, latest.find('\n')), ", seed ")) << latest;
    EXPECT_TRUE(contains(latest, "D/main: tumblecoveMain"));
}

TEST(DesktopProgramTest, WithNoDisplayAWindowSaysSoAndExitsOneWhateverSdlFallsBackTo)
{
    // The default path: no driver asked for, no X, no Wayland (SDL would fall back to a
    // driver that shows nothing).
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    // Names without "=" are removed from the child's environment. SDL_VIDEODRIVER has to go as
    // well: a value inherited from the test machine would count as a driver asked for.
    const std::vector<std::string> environment{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                                               "XDG_DATA_HOME=" + (scratch / "data").string(), "XDG_STATE_HOME=" + (scratch / "state").string()};
    // If the program did open an invisible window it would run on, and runProgram waits without a
    // limit. The timeout command ends it after 20 seconds, and its own exit status (124 by
    // default) then fails the check for 1.
    const ProgramResult run = runProgram("/usr/bin/timeout", timeoutArguments("20", kProgram, {"--seed", "1"}), environment, scratch.string());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "tumblecove: cannot open a window: there is no display here")) << run.err;
    // The message has to offer a way on: the same game can run headless from a script.
    EXPECT_TRUE(contains(run.err, "tumblecove --headless --script FILE")) << run.err;
}

TEST(DesktopProgramTest, ATruncatedPackPlaysThroughTheWindowBackendSayingWhatItCannotUse)
{
    // The pack as an interrupted copy or a careless edit leaves it: sounds of 4 and 10 bytes,
    // a picture cut short, one far too large. The rest of the pack is linked in as it is.
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    const fs::path pack = scratch / "pack";
    // Made absolute because a relative target in a symbolic link is resolved from the link's own
    // folder, not from the working directory.
    const fs::path whole = fs::absolute(TUMBLECOVE_TEST_ASSETS);
    for (const auto& entry : fs::recursive_directory_iterator(whole)) {
        // Folders are made for real and only files are linked, so single files can be replaced
        // below without touching the source pack. The iterator visits a folder before its
        // contents, so nested links find their parent there.
        const fs::path copy = pack / fs::relative(entry.path(), whole);
        if (entry.is_directory()) {
            fs::create_directories(copy);
        } else {
            fs::create_symlink(entry.path(), copy);
        }
    }
    const auto truncate = [&](const std::string& file, std::size_t bytes) {
        const std::string content = readWholeFile((whole / file).string());
        // The link must go first. Opening it for writing would follow it and cut short the real
        // asset that the other tests use.
        fs::remove(pack / file);
        std::ofstream(pack / file, std::ios::binary) << content.substr(0, bytes);
    };
    truncate("audio/button.mp3", 4);
    truncate("audio/bg_mainMenu.mp3", 10);
    // A PNG's signature and header chunk take 33 bytes, so 100 bytes keep the picture's size but
    // not all of its data. No message is checked for this one; the run just has to get past it.
    truncate("2x/mainMenu/title.png", 100);
    // A picture whose header says 16384x16384: refused from its size, never decoded.
    std::string huge = readWholeFile((whole / "2x/mainMenu/plane.png").string());
    // Width and height are two big-endian 4-byte numbers at offset 16, after the 8-byte signature
    // and the header chunk's length and type. 00 00 40 00 is 16384. The length 8 is needed because
    // the literal holds zero bytes and would otherwise end at the first. The chunk's checksum is
    // left as it was, so the size has to be judged before a decoder that checks it.
    huge.replace(16, 8, std::string("\x00\x00\x40\x00\x00\x00\x40\x00", 8));
    // Removed first for the same reason as in truncate: writing through the link would change the
    // real picture.
    fs::remove(pack / "2x/mainMenu/plane.png");
    std::ofstream(pack / "2x/mainMenu/plane.png", std::ios::binary) << huge;
    // A real sound driver (into a file), so that every sound goes through the decoder.
    const std::vector<std::string> environment{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (scratch / "mix.raw").string()};
    // The script plays 3.7 seconds in all (1.6 + 1.6 + 0.5) with two taps between, then takes a
    // shot named "strip".
    const ProgramResult run = runProgram(kProgram, {"--seed", "1", "--assets", pack.string(), "--script", "-", "--screenshot", (scratch / "shots").string()},
                                         environment, scratch.string(), "advance 1.6\ntap 540 189\nadvance 1.6\ntap 540 189\nadvance 0.5\nshot strip\n");
    // Damaged files are reported but are not a failure of the run.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "cannot play sound audio/button.mp3: too short to be a sound (4 bytes)")) << run.err;
    EXPECT_TRUE(contains(run.err, "cannot play music audio/bg_mainMenu.mp3: too short to be a sound (10 bytes)")) << run.err;
    // The picture is named without its "2x" folder, while the sounds above keep their "audio/"
    // folder.
    EXPECT_TRUE(contains(run.err, "cannot draw picture mainMenu/plane.png: too large to draw (16384x16384 pixels; at most 4096x4096)")) << run.err;
    // The shot is the script's last command, so its file shows that the game got through the whole
    // script in spite of the damaged files.
    EXPECT_TRUE(fs::exists(scratch / "shots" / "strip.png"));
}
#endif
