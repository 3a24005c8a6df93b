#pragma once

// Misuse checks: a broken rule of the engine's API stops a debug (and sanitizer) build with
// the rule it broke; a release build skips the check and goes on as gracefully as it can.

#include <cstdio>
#include <cstdlib>

#ifndef NDEBUG
#define TC_CHECK(condition, message)                                                                    \
    do {                                                                                                \
        if (!(condition)) {                                                                             \
            std::fprintf(stderr, "%s:%d: engine misuse: %s (%s)\n", __FILE__, __LINE__, message, #condition); \
            std::abort();                                                                               \
        }                                                                                               \
    } while (false)
#else
#define TC_CHECK(condition, message) ((void)0)
#endif
