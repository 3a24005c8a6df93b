#pragma once

// Runs the `tumblecove` program as a child process with a changed environment, for the
// tests of the program as a whole: its flags, the data it looks for, the lock on the store,
// where its log goes.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramCommand.h" // a program of this build starts through its emulator

/// A finished run: exit status (-1 when killed by a signal), standard output and error.
struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// One running copy of a program. Its standard input is a pipe kept open until `finish`
/// (a headless driver reading "-" waits on it); its output goes to files in `scratch`.
class RunningProgram {
public:
    /// Starts `program` with `arguments`; `changes` edit this process's environment
    /// ("NAME=VALUE" sets, "NAME" alone removes).
    RunningProgram(const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& changes,
                   const std::string& scratch);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    /// Writes to the program's standard input.
    void send(const std::string& text);
    /// Waits (up to `seconds`) until the program's standard error holds `text`; false on
    /// timeout or when the program has ended without it.
    bool waitForError(const std::string& text, double seconds);
    /// The standard error so far.
    std::string errorSoFar() const;
    /// The standard output so far.
    std::string outputSoFar() const;
    /// Sends a signal (SIGTERM asks a window to close as its close button would).
    void signal(int number);
    /// Closes standard input, waits for the end and returns what the run gave.
    ProgramResult finish();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    std::string outFile_;
    std::string errFile_;
    bool finished_ = false;
    int finishedStatus_ = -1;
};

/// Runs a program to its end with `input` on standard input.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& changes,
                         const std::string& scratch, const std::string& input = "");

/// The contents of a file, or "" when it cannot be read.
std::string readWholeFile(const std::string& path);

/// An empty folder for the running test: ROOT/TEST_NAME.
std::filesystem::path freshScratch(const std::string& root);
