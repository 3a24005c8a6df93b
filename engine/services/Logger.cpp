/*
 * Writes both logs to standard error, one line per call, the platform ones as `I/tag: text`.
 */
#include "engine/services/Logger.h"

#include <iostream>

namespace engine {

void StderrLogger::debug(const std::string& text)
{
    std::cerr << text << '\n';
}

void StderrLogger::platform(char priority, const std::string& tag, const std::string& text)
{
    std::cerr << priority << '/' << tag << ": " << text << '\n';
}

} // namespace engine
