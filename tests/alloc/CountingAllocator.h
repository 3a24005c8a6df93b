#pragma once

// A global operator new that counts, for tests that assert a piece of code allocates nothing.
// Counting is off until a CountedScope is open; only the allocations made inside one count.
// With ALLOC_TRACE set in the environment each counted allocation prints a backtrace (to find
// the one that broke a zero).

#include <cstddef>

namespace alloc {

/// Counts every heap allocation (operator new, any form) while it is alive.
class CountedScope {
public:
    CountedScope();
    ~CountedScope();
    CountedScope(const CountedScope&) = delete;
    CountedScope& operator=(const CountedScope&) = delete;
    /// Allocations since the scope opened.
    std::size_t allocations() const;

private:
    std::size_t start_;
};

} // namespace alloc
