#pragma once

#include <string>
#include <vector>

/// A program and its arguments, run without a shell.
using Command = std::vector<std::string>;

/// Commands that must run one after the other (each uses the previous one's output).
using Batch = std::vector<Command>;

/// Runs every batch, up to `jobs` batches at a time, each stopping at its first failing
/// command. Returns one message per failed batch (empty when all succeeded).
std::vector<std::string> runBatches(const std::vector<Batch>& batches, int jobs);
