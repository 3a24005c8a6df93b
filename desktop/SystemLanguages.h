#pragma once

#include <functional>
#include <string>
#include <vector>

/// The languages the desktop's locale variables ask for, in order of preference: the
/// entries of LANGUAGE (a colon-separated list) and then the first set of LC_ALL,
/// LC_MESSAGES and LANG, which is the locale messages are shown in. LANGUAGE counts only
/// when that locale names a language (not "C" or "POSIX"), as the C library has it.
/// `variable` reads one variable (null or "" when it is not set).
std::vector<std::string> systemLanguages(const std::function<const char*(const char*)>& variable);
