#pragma once
// How a test starts a program this build made. A build for another architecture (the ARM
// builds, run under qemu) starts it through its emulator: TUMBLECOVE_EMULATOR is the
// emulator's command line, words separated by single spaces, and empty on a native build.
#include <sstream>
#include <string>
#include <vector>

#ifndef TUMBLECOVE_EMULATOR
#define TUMBLECOVE_EMULATOR ""
#endif

// The words of a command that runs `program`, for posix_spawn: the emulator's words first.
inline std::vector<std::string> programWords(const std::string& program)
{
    std::vector<std::string> words;
    std::istringstream emulator(TUMBLECOVE_EMULATOR);
    for (std::string word; emulator >> word;) {
        words.push_back(word);
    }
    words.push_back(program);
    return words;
}

// The same as the start of a shell command line.
inline std::string programCommand(const std::string& program)
{
    const std::string emulator = TUMBLECOVE_EMULATOR;
    return emulator.empty() ? program : emulator + " " + program;
}
