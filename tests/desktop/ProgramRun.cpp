/*
 * Starts a program through posix_spawn with an edited environment, a pipe as its standard input
 * and two numbered files for its output. Files rather than pipes let a test read the output while
 * the program runs, and the program never blocks on output nobody has read. A test may send input,
 * poll for text and signal the program; finish() then closes the input, collects the exit status
 * and reads both files. A process can be reaped only once, so whichever call does it records the
 * status and sets finished_, and the others go by that.
 */
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Drops each inherited entry whose name is in the changes, then appends the changes that hold "=".
// With {"DISPLAY", "SDL_AUDIODRIVER=dummy"} both old entries go and only the second returns. Whole
// names are compared, so a longer name with the same beginning is kept.
std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes)
{
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const bool changed = std::any_of(changes.begin(), changes.end(), [&](const std::string& change) { return nameOf(change) == nameOf(text); });
        if (!changed) {
            environment.push_back(text);
        }
    }
    for (const std::string& change : changes) {
        if (change.find('=') != std::string::npos) {
            environment.push_back(change);
        }
    }
    return environment;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn.
// The closing null is how posix_spawn finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& changes,
                               const std::string& scratch)
{
    // Counted over the whole test process, so several runs in one scratch folder write run1, run2
    // and so on, and do not overwrite each other.
    static int runs = 0;
    // A program that has already exited (as a refused second copy does) closes its input: the
    // write must fail, not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    std::filesystem::create_directories(scratch);
    const std::string stem = scratch + "/run" + std::to_string(++runs);
    outFile_ = stem + ".out";
    errFile_ = stem + ".err";

    std::vector<std::string> words = programWords(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = changedEnvironment(changes);
    std::vector<char*> argv = pointersTo(words), envp = pointersTo(environment);

    int pipeEnds[2];
    // Close-on-exec keeps this pipe out of other programs started meanwhile. If a second copy
    // inherited the write end, closing it here would not give the first one its end of input, and
    // finish() would hang.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made as descriptor 0 does not carry the close-on-exec flag, so it survives
    // into the program.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn does not search PATH, so the first word must be a usable path. On failure pid_
    // becomes -1, the later calls leave the process alone, and finish() reports -1.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    // Only the write end is kept. With a reader still open here, a write to an ended program would
    // not fail.
    input_ = pipeEnds[1];
}

RunningProgram::~RunningProgram()
{
    // A test that stops early at a failed ASSERT leaves its program running; it is killed here and
    // then reaped by finish().
    if (!finished_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        finish();
    }
}

void RunningProgram::send(const std::string& text)
{
    if (input_ >= 0) {
        // The result is dropped on purpose: a program that has already exited no longer reads, and
        // the tests judge it by its status and messages.
        const ssize_t written = ::write(input_, text.data(), text.size());
        (void)written;
    }
}

std::string RunningProgram::errorSoFar() const
{
    return readWholeFile(errFile_);
}

std::string RunningProgram::outputSoFar() const
{
    return readWholeFile(outFile_);
}

bool RunningProgram::waitForError(const std::string& text, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (errorSoFar().find(text) != std::string::npos) {
            return true;
        }
        int status = 0;
        // WNOHANG makes waitpid return 0 while the program is still running. Another result ends
        // the wait early instead of using up the whole time.
        if (pid_ <= 0 || finished_ || ::waitpid(pid_, &status, WNOHANG) != 0) {
            if (!finished_ && pid_ > 0) {
                // This call has reaped the process, so the status is kept for finish(), which can
                // no longer ask for it.
                finishedStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            finished_ = true;
            // Read once more, since the text may have been written between the check above and the
            // program's end.
            return errorSoFar().find(text) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void RunningProgram::signal(int number)
{
    // Once a process is reaped its number may be given to another one, so no signal is sent after
    // that.
    if (pid_ > 0 && !finished_) {
        ::kill(pid_, number);
    }
}

ProgramResult RunningProgram::finish()
{
    // Closed before waiting: a program that reads its input to the end would otherwise never exit,
    // and waitpid has no time limit here.
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
    ProgramResult result;
    if (pid_ > 0 && !finished_) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        finishedStatus_ = result.status;
    } else {
        result.status = finishedStatus_;
    }
    finished_ = true;
    // Read only after the program has ended, so both files are complete.
    result.out = readWholeFile(outFile_);
    result.err = readWholeFile(errFile_);
    return result;
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& changes,
                         const std::string& scratch, const std::string& input)
{
    RunningProgram run(program, arguments, changes, scratch);
    run.send(input);
    return run.finish();
}

std::filesystem::path freshScratch(const std::string& root)
{
    // Needs a running test, since current_test_info() is null outside one. The folder is named
    // after the test alone, without its suite, and a second call in the same test deletes what the
    // first part left there.
    const std::filesystem::path folder = std::filesystem::path(root) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
