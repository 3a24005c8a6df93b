// The native library as its host runs it: libtumblecove.so loaded by the host activity's
// stand-in in a JVM of its own (java -Xcheck:jni), playing a driver script through the
// activity's touches, keys and lifecycle. Its trace must be the driver's, line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DriverSession.h"
#include "tests/support/GameReading.h"
#include "ProgramRun.h"
#include "engine/nodes/SceneDump.h"

namespace fs = std::filesystem;

namespace {

const std::string kInterstitialCall = "jni call \"org/tumblecove/app/HostActivity\" \"showKidozInterstitial\" \"()V\"";

std::string number(float value)
{
    return std::to_string(value);
}

// Plays the first category by node names on a live driver and writes down every command
// but the dumps, so that the same play can be given to the host as a plain script. The
// first piece is dragged half way, the app goes to the background and comes back (the drag
// is cancelled), and then dragged again.
std::vector<std::string> recordCategoryPlay()
{
    std::vector<std::string> script;
    DriverSession driver({"--seed", "23"});
    auto send = [&](const std::string& command) {
        script.push_back(command);
        driver.send(command);
    };
    auto tap = [&](const std::string& name) {
        const engine::Vec2 at = driver.centreOf(name);
        send("tap " + number(at.x) + " " + number(at.y));
    };
    send("advance 1.6");
    tap("playButton");
    send("advance 1.6");
    tap("categoryButtons.1");
    send("advance 1.1");
    for (int puzzle = 1; puzzle <= 3; ++puzzle) {
        for (int placed = 0; placed < 6; ++placed) {
            const int n = player::offeredPiece(driver.scene());
            if (n == 0) {
                ADD_FAILURE() << "no piece offered in puzzle " << puzzle;
                return script;
            }
            const engine::Vec2 from = driver.centreOf("pieces." + std::to_string(n));
            const auto* outline = engine::findByName(driver.scene(), "outlines." + std::to_string(n));
            const engine::Vec2 to{(*outline)["pos"][0].get<float>(), (*outline)["pos"][1].get<float>()};
            if (puzzle == 1 && placed == 0) {
                send("down 0 " + number(from.x) + " " + number(from.y));
                send("move 0 " + number((from.x + to.x) / 2) + " " + number((from.y + to.y) / 2));
                send("background");
                send("advance 0.5");
                send("foreground");
                send("advance 0.5");
            }
            send("drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " + number(to.y) + " 4");
        }
        send("advance 10");
        tap("nextItem");
        send("advance 1.5");
    }
    driver.send("quit");
    driver.finish();
    return script;
}

// The running test's own folder: ctest runs the tests side by side.
fs::path scratchFolder()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '.');
    fs::path folder = fs::path(TUMBLECOVE_TEST_SCRATCH) / name;
    fs::create_directories(folder);
    return folder;
}

// The category script, recorded once per test process.
const fs::path& categoryScript()
{
    static const fs::path path = [] {
        const fs::path file = scratchFolder() / "category.script";
        std::ofstream out(file);
        for (const std::string& line : recordCategoryPlay()) {
            out << line << '\n';
        }
        return file;
    }();
    return path;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// What a run with a JVM needs besides: in a sanitized build, no leak scan (the JVM keeps its
// memory for the life of the process, and the scan faults in what it reserves).
std::vector<std::string> jvmEnvironment()
{
#ifdef TUMBLECOVE_SANITIZER_PRELOAD
    return {"ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
#else
    return {};
#endif
}

// The driver's trace of a script, with the host class reachable as it is for the library.
std::string driverTrace(const fs::path& script)
{
    const ProgramResult run = runProgram(TUMBLECOVE_BINARY,
                                         {"--headless", "--seed", "23", "--assets", TUMBLECOVE_TEST_ASSETS, "--script",
                                          script.string(), "--host-classpath", TUMBLECOVE_HOST_JAR},
                                         jvmEnvironment(), scratchFolder().string());
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

struct HostRun {
    const char* name;
    /// The asset source the host gives.
    std::string assets;
    /// Settings words besides the seed and the trace.
    std::string settings;
    bool recreateSurface = false;
    std::vector<std::string> environment = {};
};

void PrintTo(const HostRun& run, std::ostream* out)
{
    *out << run.name;
}

struct HostResult {
    ProgramResult run;
    std::string trace;
};

HostResult runHost(const HostRun& host, const fs::path& script)
{
    const fs::path trace = scratchFolder() / (std::string(host.name) + ".trace");
    std::vector<std::string> arguments{"-Xcheck:jni",
                                       "-Djava.library.path=" + fs::path(TUMBLECOVE_LIBRARY).parent_path().string(),
                                       "-cp",
                                       TUMBLECOVE_HOST_JAR,
                                       "org.tumblecove.app.ScriptedHost",
                                       "--assets",
                                       host.assets,
                                       "--script",
                                       script.string(),
                                       "--settings",
                                       "seed=23 trace=" + trace.string() + " " + host.settings};
    if (host.recreateSurface) {
        arguments.push_back("--recreate-surface");
    }
    std::vector<std::string> environment = host.environment;
    for (const std::string& change : jvmEnvironment()) {
        environment.push_back(change);
    }
#ifdef TUMBLECOVE_SANITIZER_PRELOAD
    // A sanitized library loads into the JVM only with the sanitizer's runtime loaded first.
    environment.push_back("LD_PRELOAD=" TUMBLECOVE_SANITIZER_PRELOAD);
#endif
    HostResult result;
    result.run = runProgram(TUMBLECOVE_JAVA, arguments, environment, scratchFolder().string());
    result.trace = readWholeFile(trace.string());
    return result;
}

// Empty when the traces are equal; else where they part, for the failure message.
std::string firstDifference(const std::vector<std::string>& got, const std::vector<std::string>& expected)
{
    const std::size_t shared = std::min(got.size(), expected.size());
    for (std::size_t i = 0; i < shared; ++i) {
        if (got[i] != expected[i]) {
            return "line " + std::to_string(i + 1) + ": the host's\n  " + got[i] + "\nthe driver's\n  " + expected[i];
        }
    }
    if (got.size() != expected.size()) {
        return "the host's trace has " + std::to_string(got.size()) + " lines, the driver's " + std::to_string(expected.size());
    }
    return {};
}

void expectNoJniWarning(const ProgramResult& run)
{
    for (const std::string* output : {&run.out, &run.err}) {
        EXPECT_EQ(output->find("WARNING in native method"), std::string::npos) << *output;
        EXPECT_EQ(output->find("FATAL ERROR in native method"), std::string::npos) << *output;
    }
}

std::size_t countOf(const std::vector<std::string>& lines, const std::string& wanted)
{
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.size() > wanted.size() && line.compare(line.size() - wanted.size(), wanted.size(), wanted) == 0;
    }));
}

class HostCategoryPlay : public ::testing::TestWithParam<HostRun> {};

} // namespace

// A whole category, with a pause in the middle of a drag, through the host: headless from
// the asset folder; headless from the pack zipped as an app's package holds it, the surface
// going and coming back with the pause (an activity recreated); and drawing into an SDL
// window. Each trace is the driver's for the same script and seed, start hook included.
TEST_P(HostCategoryPlay, GivesTheDriversTraceForTheSameScriptAndSeed)
{
    const HostRun& host = GetParam();
    const std::string expected = driverTrace(categoryScript());
    const HostResult result = runHost(host, categoryScript());
    EXPECT_EQ(result.run.status, 0) << result.run.err;
    expectNoJniWarning(result.run);
    EXPECT_EQ(firstDifference(linesOf(result.trace), linesOf(expected)), "");

    const std::vector<std::string> lines = linesOf(result.trace);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "0.000 android-log D \"main\" \"tumblecoveMain\"");
    EXPECT_EQ(lines[1], "0.000 view context 8 8 8 8 24 8");
    EXPECT_EQ(countOf(lines, " flurry init"), 1u) << "launched once";
    EXPECT_EQ(countOf(lines, " scene run SplashScene"), 1u);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(countOf(lines, "\"level complete\" \"WILD ANIMALS completed " + std::to_string(k) + "/3\" 0"), 1u) << k;
    }
    EXPECT_EQ(countOf(lines, kInterstitialCall), 1u);
    EXPECT_EQ(result.run.out, "host received showKidozInterstitial() on the frames thread\n");
}

const HostRun kHosts[] = {
    {.name = "headless", .assets = TUMBLECOVE_TEST_ASSETS, .settings = "backend=headless"},
    {.name = "zipped", .assets = std::string(TUMBLECOVE_ASSET_ZIP) + "!assets", .settings = "backend=headless", .recreateSurface = true},
#ifdef TUMBLECOVE_HAVE_SDL
    {.name = "window",
     .assets = TUMBLECOVE_TEST_ASSETS,
     .settings = "backend=window clock=fixed",
     .environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}},
#endif
};
INSTANTIATE_TEST_SUITE_P(Hosts, HostCategoryPlay, ::testing::ValuesIn(kHosts),
                         [](const ::testing::TestParamInfo<HostRun>& info) { return std::string(info.param.name); });

// The back key on the title ends the game, and the host finishes at once: the rest of the
// script is never played.
TEST(HostLibrary, TheBackKeyOnTheTitleFinishesTheHost)
{
    const fs::path script = scratchFolder() / "back-on-title.script";
    std::ofstream(script) << "advance 1.6\nkey 6\nadvance 5\ntap 540 320\n";
    const HostResult result = runHost({.name = "back", .assets = TUMBLECOVE_TEST_ASSETS, .settings = "backend=headless"}, script);
    EXPECT_EQ(result.run.status, 0) << result.run.err;
    EXPECT_EQ(result.run.out, "host finished: the game ended\n");
    expectNoJniWarning(result.run);
    const std::vector<std::string> lines = linesOf(result.trace);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "1.617 director end");
    EXPECT_EQ(firstDifference(lines, linesOf(driverTrace(script))), "");
}

// The host's configure call carries the system's languages; the game speaks the first it
// knows. The host activity adds its own locale only when the settings name none.
TEST(HostLibrary, TheHostsLanguagesChooseTheGamesLanguage)
{
    const fs::path script = scratchFolder() / "languages.script";
    std::ofstream(script) << "advance 1\n";
    const HostResult result =
        runHost({.name = "languages", .assets = TUMBLECOVE_TEST_ASSETS, .settings = "backend=headless languages=ja-JP,pl-PL,de"}, script);
    EXPECT_EQ(result.run.status, 0) << result.run.err;
    const std::vector<std::string> lines = linesOf(result.trace);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "0.000 log \"Language: pl\""), lines.end()) << result.trace;
    expectNoJniWarning(result.run);
}

// A host that names assets that are not there gets a refusal, not a game on nothing.
TEST(HostLibrary, AnAssetSourceThatIsNotThereStopsTheStart)
{
    const fs::path script = scratchFolder() / "short.script";
    std::ofstream(script) << "advance 1\n";
    const HostResult result = runHost({.name = "nowhere", .assets = "/nonexistent/assets", .settings = "backend=headless"}, script);
    EXPECT_EQ(result.run.status, 1);
    EXPECT_NE(result.run.err.find("host: the game did not start"), std::string::npos) << result.run.err;
    expectNoJniWarning(result.run);
}

// The desktop program plays from the zipped pack as from the folder (a porter checking the
// pack as the package will hold it).
TEST(HostLibrary, TheDriverPlaysTheZippedPackAsTheFolder)
{
    const fs::path script = scratchFolder() / "walk.script";
    std::ofstream(script) << "advance 1.6\ntap 540 189\nadvance 2\ntap 433 350\nadvance 3\n";
    auto traceFrom = [&](const std::string& assets) {
        const ProgramResult run = runProgram(TUMBLECOVE_BINARY, {"--headless", "--seed", "5", "--assets", assets, "--script", script.string()},
                                             {}, scratchFolder().string());
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    const std::string zipped = traceFrom(std::string(TUMBLECOVE_ASSET_ZIP) + "!assets");
    EXPECT_NE(zipped.find("scene replace GameplayScene"), std::string::npos) << zipped;
    EXPECT_EQ(zipped.find("missing"), std::string::npos) << zipped;
    EXPECT_EQ(zipped, traceFrom(TUMBLECOVE_TEST_ASSETS));
}

// The library's only export is the JNI entry point; everything else is registered through it.
TEST(HostLibrary, ExportsJniOnLoadAlone)
{
    const ProgramResult run = runProgram("/usr/bin/nm", {"-D", "--defined-only", "--format=just-symbols", TUMBLECOVE_LIBRARY}, {},
                                         scratchFolder().string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "JNI_OnLoad\n");
}
