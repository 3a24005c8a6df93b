// The program with a folder where a file should be: it says so and goes on, or stops with 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    // Stays -1 unless the program exits by itself; a run ended by a signal reports -1 too.
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program through the shell with its three standard streams tied to files, then reads the
// output files back. The arguments are pasted in as shell text, so one string can carry several
// options.
ProgramRun runProgram(const std::string& arguments, const std::string& input)
{
    const fs::path dir = fs::temp_directory_path() / ("tumblecove-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream closes here, so the input is on disk before the program starts.
    std::ofstream(dir / "in") << input;
    const std::string command = std::string(TUMBLECOVE_BINARY) + " " + arguments + " <" + (dir / "in").string() + " >" +
                                (dir / "out").string() + " 2>" + (dir / "err").string();
    ProgramRun run;
    // Waits for the program to end and gives a wait status, not the exit code; the macros below
    // take the code out of it.
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(dir / "out");
    run.err = slurp(dir / "err");
    fs::remove_all(dir);
    return run;
}

// The destructor removes the folder even when a test returns early. The name is the same
// throughout one process, so two of these must not be alive together.
struct ScratchFolder {
    fs::path path = fs::temp_directory_path() / ("tumblecove-scratch-" + std::to_string(::getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder() { fs::remove_all(path); }
};

} // namespace

TEST(CommandLineInputTest, AFolderWhereTheStoreShouldBeIsLoggedAndTheGamePlaysOn)
{
    ScratchFolder scratch;
    // Makes a folder that has the store file's own name.
    fs::create_directories(scratch.path / "store.json");
    const ProgramRun run = runProgram("--headless --seed 3 --store " + (scratch.path / "store.json").string(),
                                      "advance 1.6\nstore rateUs\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("cannot be read (it is a folder)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene replace MainMenuScene"), std::string::npos);
    EXPECT_NE(run.out.find("store value \"rateUs\" 0"), std::string::npos);
}

TEST(CommandLineInputTest, AFolderGivenAsTheScriptExitsTwoSayingSo)
{
    ScratchFolder scratch;
    const ProgramRun run = runProgram("--headless --seed 3 --script " + scratch.path.string(), "");
    EXPECT_EQ(run.status, 2);
    // Compares the whole error output, so an extra line would fail the test as well.
    EXPECT_EQ(run.err, "tumblecove: cannot read script " + scratch.path.string() +
                           ": it is a folder, not a file (use --script - to read a script from standard input)\n");
}
