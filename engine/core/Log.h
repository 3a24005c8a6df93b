#pragma once

#include <string>

namespace engine {

/// Writes one printf-style line to the engine's debug log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one line at the given priority ('D', 'I', 'W', 'E') to the platform log.
void platformLog(char priority, const std::string& tag, const std::string& text);
/// Formats like printf into a string.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
