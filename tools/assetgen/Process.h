#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

/// A program and its arguments, run without a shell.
using Command = std::vector<std::string>;

/// One step of a batch: a program to run, or work done inside the generator (a function
/// returning an empty string on success, else what went wrong).
struct Step {
    Step(std::initializer_list<std::string> words) : command(words) {}
    Step(Command words) : command(std::move(words)) {}
    Step(std::string what, std::function<std::string()> work) : command{std::move(what)}, inside(std::move(work)) {}

    Command command;
    std::function<std::string()> inside;
};

/// Steps that must run one after the other (each uses the previous one's output).
using Batch = std::vector<Step>;

/// Runs one program and waits for it; an empty string when it exited with 0, else what failed.
std::string runCommand(const Command& command);

/// Runs every batch, up to `jobs` batches at a time, each stopping at its first failing
/// step. Returns one message per failed batch (empty when all succeeded).
std::vector<std::string> runBatches(const std::vector<Batch>& batches, int jobs);
