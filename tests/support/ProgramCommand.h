#pragma once
// How a test starts a program this build made. A build for another architecture (the ARM
// builds, run under qemu) starts it through its emulator: TUMBLECOVE_EMULATOR is the
// emulator's command line, words separated by single spaces, and empty on a native build.
// A program of this build is one under the build folder (TUMBLECOVE_BUILD_DIR: the program
// itself and the copies the tests make in their scratch folders); the system's own tools
// (timeout, Xvfb) run as they are.
#include <sstream>
#include <string>
#include <vector>

#ifndef TUMBLECOVE_EMULATOR
#define TUMBLECOVE_EMULATOR ""
#endif
#ifndef TUMBLECOVE_BUILD_DIR
#define TUMBLECOVE_BUILD_DIR ""
#endif

inline bool isThisBuildsProgram(const std::string& program)
{
    const std::string build = std::string(TUMBLECOVE_BUILD_DIR) + "/";
    return build.size() > 1 && program.compare(0, build.size(), build) == 0;
}

// The words of a command that runs `program`, for posix_spawn: the emulator's words first
// where it needs one.
inline std::vector<std::string> programWords(const std::string& program)
{
    std::vector<std::string> words;
    if (isThisBuildsProgram(program)) {
        std::istringstream emulator(TUMBLECOVE_EMULATOR);
        for (std::string word; emulator >> word;) {
            words.push_back(word);
        }
    }
    words.push_back(program);
    return words;
}

// The same as the start of a shell command line.
inline std::string programCommand(const std::string& program)
{
    std::string command;
    for (const std::string& word : programWords(program)) {
        command += (command.empty() ? "" : " ") + word;
    }
    return command;
}

// The arguments of timeout(1) that run `program` with `arguments`, killed after `seconds`.
inline std::vector<std::string> timeoutArguments(const std::string& seconds, const std::string& program, std::vector<std::string> arguments)
{
    std::vector<std::string> words{seconds};
    for (const std::string& word : programWords(program)) {
        words.push_back(word);
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}
