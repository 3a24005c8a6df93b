#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include <vector>

#include "engine/backends/headless/ScriptHost.h"

namespace engine {

/// Runs a QA script against a headless runtime, one command per line (`#` starts a comment):
///
///     advance SECONDS | down ID X Y | move ID X Y | up ID X Y | cancel ID X Y
///     tap X Y | drag X1 Y1 X2 Y2 [STEPS] | key CODE | dump | store KEY
///     background | foreground | quit
///
/// Every input event is followed by one frame, so that it has been handled when the next
/// command runs. Output goes to the trace; the trace is flushed after every command.
class ScriptDriver {
public:
    /// What the app does when it leaves or regains the foreground.
    struct AppHooks {
        std::function<void()> enteredBackground;
        std::function<void()> willEnterForeground;
    };
    /// A backend's own commands (e.g. `shot NAME`): returns false when the command is not
    /// its own; sets `error` for a bad use of one of its own.
    using ExtraCommand = std::function<bool(const std::vector<std::string>& words, std::string& error)>;

    enum class Outcome { Finished, Quit, DirectorEnded, ScriptError };

    ScriptDriver(ScriptHost& runtime, AppHooks hooks, ExtraCommand extra = {})
        : runtime_(runtime), hooks_(std::move(hooks)), extra_(std::move(extra)) {}

    /// Runs the script to its end, a `quit`, the end of the director or the first bad line;
    /// a bad line is reported on `errors` as "script:LINE: message".
    Outcome run(std::istream& script, std::ostream& errors);
    /// Runs one line (without its line break); returns false with a message for a bad line.
    bool runLine(const std::string& line, std::string& error, bool& quit);

private:
    void frameAfterInput();
    void tap(Vec2 point);
    void drag(Vec2 from, Vec2 to, int steps);

    ScriptHost& runtime_;
    AppHooks hooks_;
    ExtraCommand extra_;
};

} // namespace engine
