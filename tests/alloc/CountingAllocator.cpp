/*
 * Replaces the global operator new and delete so that allocations can be counted while at least
 * one CountedScope is open. The plain and aligned forms share one running total, which is never
 * reset; a scope remembers the total at its start and reports the difference.
 */
#include "CountingAllocator.h"

#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
std::size_t gAllocations = 0;
int gOpenScopes = 0;

void* countedAllocate(std::size_t size)
{
    if (gOpenScopes > 0) {
        ++gAllocations;
        // The limit bounds the trace output. backtrace_symbols_fd writes straight to descriptor 2
        // (stderr) without calling malloc for its strings.
        if (std::getenv("ALLOC_TRACE") != nullptr && gAllocations < 2000000) {
            void* frames[12];
            const int n = backtrace(frames, 12);
            backtrace_symbols_fd(frames, n, 2);
            write(2, "--\n", 3);
        }
    }
    // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* countedAllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (gOpenScopes > 0) {
        ++gAllocations;
    }
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at alignment 16
    // give 35 / 16 * 16 = 32.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace

namespace alloc {

// Scopes may nest: an inner scope's allocations count for the outer one too.
CountedScope::CountedScope() : start_(gAllocations)
{
    ++gOpenScopes;
}

CountedScope::~CountedScope()
{
    --gOpenScopes;
}

std::size_t CountedScope::allocations() const
{
    return gAllocations - start_;
}

} // namespace alloc

void* operator new(std::size_t size) { return countedAllocate(size); }
void* operator new[](std::size_t size) { return countedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The exception has to be caught here, because one leaving a noexcept function ends the
    // program.
    try {
        return countedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return countedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return countedAllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return countedAllocateAligned(size, alignment); }
// free accepts memory from both malloc and aligned_alloc, so the delete forms can ignore size and
// alignment.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
