#pragma once

#include <cstdint>

/// How many heap allocations the process has made so far (every operator new).
std::uint64_t allocationCount();
