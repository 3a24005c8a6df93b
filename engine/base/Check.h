#pragma once

// Misuse checks: a broken rule of the engine's API stops the program with the rule it broke.
// They are on where TUMBLECOVE_CHECKS is 1: every build but a shipping one (the build's
// TUMBLECOVE_CHECKS option, docs/builds.md). Off, the check is skipped and the engine goes on
// as gracefully as it can. A file compiled outside the build follows NDEBUG.

#include <cstdio>
#include <cstdlib>

#ifndef TUMBLECOVE_CHECKS
#ifdef NDEBUG
#define TUMBLECOVE_CHECKS 0
#else
#define TUMBLECOVE_CHECKS 1
#endif
#endif

#if TUMBLECOVE_CHECKS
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
