#pragma once

#include <string>

namespace engine {

class Logger;

/// Writes one printf-style line to the engine's debug log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one line at the given priority ('D', 'I', 'W', 'E') to the platform log.
void platformLog(char priority, const std::string& tag, const std::string& text);
/// Where log lines go while no engine runs (null: standard error, the default). A native
/// library sets the platform's log here before its start hook writes its line. Not owned.
void setLoggerOutsideEngine(Logger* logger);
/// Formats like printf into a string.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
