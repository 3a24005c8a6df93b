#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <vector>

#include "engine/core/Director.h"
#include "engine/services/Logger.h"

namespace engine {

namespace {
std::string vformatted(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return {};
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

Logger* gLoggerOutsideEngine = nullptr;

// The log is one of the platform's entry points into the engine: a line can come from the
// library's start hook, before any engine exists, as well as from inside a frame, and either
// way it belongs to whichever engine is running then (or to the platform's log outside one).
Logger* currentLogger()
{
    Director* director = Director::current();
    return director != nullptr ? director->services().logger : gLoggerOutsideEngine;
}
} // namespace

void setLoggerOutsideEngine(Logger* logger)
{
    gLoggerOutsideEngine = logger;
}

std::string formatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformatted(format, args);
    va_end(args);
    return text;
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = vformatted(format, args);
    va_end(args);
    if (Logger* logger = currentLogger()) {
        logger->debug(text);
    } else {
        std::cerr << text << '\n';
    }
}

void platformLog(char priority, const std::string& tag, const std::string& text)
{
    if (Logger* logger = currentLogger()) {
        logger->platform(priority, tag, text);
    } else {
        std::cerr << priority << '/' << tag << ": " << text << '\n';
    }
}

} // namespace engine
