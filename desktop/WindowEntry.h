#pragma once

#include "desktop/Options.h"

/// The name the program looks the window library's entry point up by.
inline constexpr const char* kWindowEntryName = "tumblecoveRunWindow";
/// The file name of the window library, next to the program.
inline constexpr const char* kWindowLibraryName = "libtumblecove-window.so";

/// Runs the game in a window (runOnWindowBackend); what the window library exports.
extern "C" int tumblecoveRunWindow(const Options* options);
