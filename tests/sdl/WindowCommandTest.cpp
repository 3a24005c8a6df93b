// The `tumblecove` program itself on the window backend: a script with `shot NAME` saves
// screenshots without a display; a bad shot stops the script; without any display the
// program says so and shows the ways to run without one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

#include "engine/backends/sdl/PixelImage.h"

// POSIX leaves the declaration to the program; runTumblecove builds the child's environment from
// it.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // Stays -1 when the program could not be started or a signal ended it, so it matches no exit
    // status a test expects.
    int status = -1;
    std::string errors;
};

// Runs tumblecove with arguments and a script on standard input; the environment is this
// process's with `changes` applied ("NAME=VALUE" sets, "NAME" alone removes).
Outcome runTumblecove(const std::vector<std::string>& arguments, const std::string& script, const std::vector<std::string>& changes)
{
    // The running test's name gives each test a folder of its own, so a call is valid only inside
    // a running test, and a second call in the same test overwrites the first one's files.
    const fs::path scratch = fs::path(TUMBLECOVE_TEST_SCRATCH) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(scratch);
    const std::string scriptFile = (scratch / "in.script").string(), errorFile = (scratch / "stderr.txt").string();
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the child opens it.
    std::ofstream(scriptFile) << script;

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool changed = std::any_of(changes.begin(), changes.end(), [&](const std::string& change) {
            // Without a '=' the find gives npos and the whole text is the name, so both "DISPLAY"
            // and "DISPLAY=:1" drop the inherited DISPLAY entry.
            return change.substr(0, change.find('=')) == name;
        });
        if (!changed) {
            environment.push_back(text);
        }
    }
    // The inherited entry of the same name is gone by now, so the child cannot find the old value
    // first. A bare name adds nothing here, which is what removes it.
    for (const std::string& change : changes) {
        if (change.find('=') != std::string::npos) {
            environment.push_back(change);
        }
    }
    std::vector<std::string> words{TUMBLECOVE_BINARY, "--assets", TUMBLECOVE_TEST_ASSETS, "--seed", "7"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings' own buffers: `words` and `environment` must not change
    // or go out of scope before the spawn.
    std::vector<char*> argv, envp;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these as its descriptors 0, 1 and 2. An empty script still gives it a file,
    // so it reads end of input at once instead of waiting on the terminal of the test run.
    posix_spawn_file_actions_addopen(&actions, 0, scriptFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Outcome run;
    pid_t pid = 0;
    // posix_spawn returns 0 on success and takes argv[0] as a path, without searching PATH.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        // The error file is complete only once the child has ended, so the wait must come before
        // the reading below.
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::stringstream errors;
    errors << std::ifstream(errorFile).rdbuf();
    run.errors = errors.str();
    return run;
}

} // namespace

TEST(WindowCommandTest, SavesTheShotsOfAScriptWithoutADisplay)
{
    const fs::path shots = fs::path(TUMBLECOVE_TEST_SCRATCH) / "command-shots";
    // Pictures left by an earlier run would otherwise satisfy the checks below even if this run
    // saved none.
    fs::remove_all(shots);
    const Outcome run = runTumblecove({"--script", TUMBLECOVE_SDL_SCRIPTS "/title-and-gate.shots", "--screenshot", shots.string(),
                                       "--frame", "960x540"},
                                      "", {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.status, 0) << run.errors;
    std::string error;
    const engine::PixelImage title = engine::loadPicture((shots / "title.png").string(), error);
    ASSERT_FALSE(title.empty()) << error;
    EXPECT_EQ(title.width, 960);
    EXPECT_EQ(title.height, 540);
    const engine::PixelImage gate = engine::loadPicture((shots / "gate.png").string(), error);
    ASSERT_FALSE(gate.empty()) << error;
    // The point lies 30 pixels below the middle (480, 270) of the 960x540 frame.
    EXPECT_NE(title.at(480, 300), gate.at(480, 300)) << "the gate's keypad covers the middle of the title screen";
}

TEST(WindowCommandTest, StopsTheScriptAtABadShotName)
{
    const fs::path shots = fs::path(TUMBLECOVE_TEST_SCRATCH) / "bad-shots";
    // The "-" takes the script from standard input. Its second line holds the bad name, hence
    // "script:2" in the message expected below.
    const Outcome run = runTumblecove({"--script", "-", "--screenshot", shots.string()}, "advance 0.1\nshot ../outside\nshot fine\n",
                                  {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("script:2: shot name must be a plain file name"), std::string::npos) << run.errors;
    // The good shot comes after the bad one, so its absence shows that the script stopped there
    // and did not just skip a line.
    EXPECT_FALSE(fs::exists(shots / "fine.png"));
    // Where "../outside" would land if the name were simply joined to the screenshot folder.
    EXPECT_FALSE(fs::exists(shots.parent_path() / "outside.png"));
}

TEST(WindowCommandTest, SaysPlainlyThatThereIsNoDisplayAndHowToRunWithoutOne)
{
    // The user's own data folder stays out of it (the window locks the store it would use).
    const std::string data = std::string("XDG_DATA_HOME=") + TUMBLECOVE_TEST_SCRATCH + "/no-display-data";
    // Both display variables are removed and SDL is held to its X11 driver, so the window cannot
    // open even when the tests run on a desktop.
    const Outcome run = runTumblecove({}, "", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", data});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("there is no display"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("tumblecove --headless --script FILE"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("SDL_VIDEODRIVER=dummy tumblecove --script FILE --screenshot DIR"), std::string::npos) << run.errors;
}
