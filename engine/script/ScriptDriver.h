#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/ScriptHost.h"

namespace engine {

/// Runs a QA script against a headless runtime, one command per line (`#` starts a comment).
/// The commands are the rows of `commands()`; the README's command table lists the same.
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
    /// A backend's own commands (`shot NAME`): returns false when the command is not its own;
    /// sets `error` for a bad use of one of its own. The driver has checked the word count.
    using ExtraCommand = std::function<bool(const std::vector<std::string>& words, std::string& error)>;

    enum class Outcome { Finished, Quit, DirectorEnded, ScriptError };

    /// What a script may ask for; anything beyond is a bad line. They keep a mistyped number
    /// from running for ever, or from reaching the game as an infinity.
    static constexpr double kMaxAdvanceSeconds = 3600;
    static constexpr double kMaxCoordinate = 100000;
    static constexpr int kMaxDragSteps = 3600;
    static constexpr int kMaxTouchId = 99;
    static constexpr int kMaxKeyCode = 9999;

    /// One argument of a command line, as parsed by the kind its name gives.
    struct Argument {
        double number = 0;
        std::string text;
    };
    using Handler = void (ScriptDriver::*)(std::span<const Argument> arguments, std::string& error, bool& quit);
    /// One script command: its name, its arguments as the README writes them (`[STEPS]` is
    /// optional) and what runs it.
    struct Command {
        std::string_view name;
        std::string_view arguments;
        Handler handler;
    };
    static std::span<const Command> commands();

    ScriptDriver(ScriptHost& runtime, AppHooks hooks, ExtraCommand extra = {})
        : runtime_(runtime), hooks_(std::move(hooks)), extra_(std::move(extra)) {}

    /// Runs the script to its end, a `quit`, the end of the director or the first bad line;
    /// a bad line (or a script that cannot be read) is reported on `errors` as
    /// "script:LINE: message".
    Outcome run(std::istream& script, std::ostream& errors);
    /// Runs one line (without its line break); returns false with a message for a bad line.
    bool runLine(const std::string& line, std::string& error, bool& quit);

private:
    void advance(std::span<const Argument> arguments, std::string& error, bool& quit);
    void touchDown(std::span<const Argument> arguments, std::string& error, bool& quit);
    void touchMove(std::span<const Argument> arguments, std::string& error, bool& quit);
    void touchUp(std::span<const Argument> arguments, std::string& error, bool& quit);
    void touchCancel(std::span<const Argument> arguments, std::string& error, bool& quit);
    void tap(std::span<const Argument> arguments, std::string& error, bool& quit);
    void drag(std::span<const Argument> arguments, std::string& error, bool& quit);
    void key(std::span<const Argument> arguments, std::string& error, bool& quit);
    void dump(std::span<const Argument> arguments, std::string& error, bool& quit);
    void storeValue(std::span<const Argument> arguments, std::string& error, bool& quit);
    void background(std::span<const Argument> arguments, std::string& error, bool& quit);
    void foreground(std::span<const Argument> arguments, std::string& error, bool& quit);
    void quit(std::span<const Argument> arguments, std::string& error, bool& quit);
    void shot(std::span<const Argument> arguments, std::string& error, bool& quit);

    void touch(TouchPhase phase, std::span<const Argument> arguments);
    void frameAfterInput();

    ScriptHost& runtime_;
    AppHooks hooks_;
    ExtraCommand extra_;
};

} // namespace engine
