#pragma once

#include <string>

namespace engine {

/// The engine's debug log and the platform (Android) log.
class Logger {
public:
    virtual ~Logger() = default;
    /// One line of the engine's debug log, already formatted.
    virtual void debug(const std::string& text) = 0;
    /// One line of the platform log: priority letter ('D', 'I', …), tag and text.
    virtual void platform(char priority, const std::string& tag, const std::string& text) = 0;
};

/// A logger that writes both logs to standard error.
class StderrLogger final : public Logger {
public:
    void debug(const std::string& text) override;
    void platform(char priority, const std::string& tag, const std::string& text) override;
};

} // namespace engine
