/*
 * Plays a text script against a ScriptHost, line by line. A line is cut into words, the first word
 * picks a row of the command table, and the argument names in that row decide how many words may
 * follow and how each is parsed and limited. The row's member pointer then runs the handler, which
 * can index its arguments without checking them again. Handlers report back through two
 * references: a non-empty error fails the line, and the quit flag ends the script. The run loop
 * looks at both, then at whether the director has ended, before it reads on.
 */
#include "engine/script/ScriptDriver.h"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/base/DecimalText.h"
#include "engine/core/Scene.h"
#include "engine/nodes/SceneDump.h"

namespace engine {

namespace {

constexpr double kDefaultDragSteps = 10;

// The comment is cut off before splitting, so a '#' counts even inside a word: "tap 1 2#x" gives
// tap, 1 and 2. Without a '#', find returns npos and the whole line is kept. A carriage return at
// the end of a line is whitespace to >> and disappears.
std::vector<std::string> wordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The views point into the given text, which must outlive them; the table's string literals do.
// Names must be separated by exactly one space, as a second one would produce an empty name.
std::vector<std::string_view> namesIn(std::string_view arguments)
{
    std::vector<std::string_view> names;
    while (!arguments.empty()) {
        const std::size_t space = arguments.find(' ');
        names.push_back(arguments.substr(0, space));
        arguments = space == std::string_view::npos ? std::string_view{} : arguments.substr(space + 1);
    }
    return names;
}

bool isOptional(std::string_view name)
{
    return name.starts_with('[');
}

// Strips the brackets of an optional name, so that "[STEPS]" is looked up as "STEPS".
std::string_view bare(std::string_view name)
{
    return isOptional(name) ? name.substr(1, name.size() - 2) : name;
}

// A stream prints a limit without trailing zeros, "3600" where std::to_string would give
// "3600.000000". Its default six digits are just enough for 100000; a larger limit would appear in
// exponent form.
std::string shortest(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Infinities and NaN are refused here because the range check that follows would let NaN through:
// it compares as neither below the minimum nor above the maximum.
bool parseNumber(const std::string& text, double& value)
{
    return parseDecimal(text, value) && std::isfinite(value);
}

// The end pointer must reach the end of the word, which rejects "3.5" and "12x"; a number too
// large for long long comes back as an error. A leading minus is parsed and left to the range
// check. On failure the value may already have been overwritten.
bool parseWholeNumber(const std::string& text, double& value)
{
    long long whole = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, whole);
    value = static_cast<double>(whole);
    return error == std::errc() && ptr == end;
}

// What an argument's name (as the command table writes it) asks of its word.
struct ArgumentKind {
    enum class Type { Text, Number, WholeNumber } type = Type::Text;
    double minimum = 0;
    double maximum = 0;
};

// Exact names are tried first, then any name starting with X or Y counts as a coordinate, which
// covers X1 to Y2. The rest, such as KEY and NAME, is free text, so a new text argument must not
// start with X or Y.
ArgumentKind kindOf(std::string_view name)
{
    using Type = ArgumentKind::Type;
    if (name == "SECONDS") return {Type::Number, 0, ScriptDriver::kMaxAdvanceSeconds};
    if (name == "ID") return {Type::WholeNumber, 0, ScriptDriver::kMaxTouchId};
    if (name == "STEPS") return {Type::WholeNumber, 1, ScriptDriver::kMaxDragSteps};
    if (name == "CODE") return {Type::WholeNumber, 0, ScriptDriver::kMaxKeyCode};
    if (name.starts_with('X') || name.starts_with('Y')) {
        return {Type::Number, -ScriptDriver::kMaxCoordinate, ScriptDriver::kMaxCoordinate};
    }
    return {};
}

bool parseArgument(std::string_view name, const std::string& word, ScriptDriver::Argument& argument, std::string& error)
{
    const ArgumentKind kind = kindOf(name);
    // The word is kept for numbers too, but handlers of text arguments depend on it.
    argument.text = word;
    if (kind.type == ArgumentKind::Type::Text) {
        return true;
    }
    const bool whole = kind.type == ArgumentKind::Type::WholeNumber;
    if (!whole && !parseNumber(word, argument.number)) {
        error = "not a number: '" + word + "'";
        return false;
    }
    // A malformed whole number and one out of range share this message: a step count of 0 gives
    // "STEPS must be a whole number from 1 to 3600: '0'".
    if ((whole && !parseWholeNumber(word, argument.number)) || argument.number < kind.minimum || argument.number > kind.maximum) {
        error = std::string(name) + " must be " + (whole ? "a whole number " : "") + "from " + shortest(kind.minimum) + " to " +
                shortest(kind.maximum) + ": '" + word + "'";
        return false;
    }
    return true;
}

std::string countError(const ScriptDriver::Command& command, std::size_t given)
{
    const std::string takes = command.arguments.empty() ? "no arguments" : std::string(command.arguments);
    return std::string(command.name) + " takes " + takes + ", got " + std::to_string(given) + " argument" + (given == 1 ? "" : "s");
}

// Checks the word count against the command's arguments and parses each by its kind.
bool parseArguments(const ScriptDriver::Command& command, const std::vector<std::string>& words,
                    std::vector<ScriptDriver::Argument>& arguments, std::string& error)
{
    const std::vector<std::string_view> names = namesIn(command.arguments);
    // Words are matched to names by position, so optional names have to come last in a row. For
    // drag, four of the five names are required, and four or five words are accepted.
    std::size_t required = 0;
    for (std::string_view name : names) {
        required += isOptional(name) ? 0 : 1;
    }
    // The first word is the command itself, so the list must not be empty or this would wrap
    // around.
    const std::size_t given = words.size() - 1;
    if (given < required || given > names.size()) {
        error = countError(command, given);
        return false;
    }
    // Only the words given get an entry; a handler learns from the size that an optional argument
    // was left out.
    arguments.resize(given);
    for (std::size_t i = 0; i < given; ++i) {
        if (!parseArgument(bare(names[i]), words[i + 1], arguments[i], error)) {
            return false;
        }
    }
    return true;
}

// Reads two neighbouring arguments as x and y; the caller must know that both exist.
Vec2 pointAt(std::span<const ScriptDriver::Argument> arguments, std::size_t first)
{
    return {static_cast<float>(arguments[first].number), static_cast<float>(arguments[first + 1].number)};
}

} // namespace

// The table is static, so the returned span stays valid. Handlers read their arguments by
// position, so changing the order of names in a row means changing its handler as well.
std::span<const ScriptDriver::Command> ScriptDriver::commands()
{
    static constexpr std::array table{
        Command{"advance", "SECONDS", &ScriptDriver::advance},
        Command{"down", "ID X Y", &ScriptDriver::touchDown},
        Command{"move", "ID X Y", &ScriptDriver::touchMove},
        Command{"up", "ID X Y", &ScriptDriver::touchUp},
        Command{"cancel", "ID X Y", &ScriptDriver::touchCancel},
        Command{"tap", "X Y", &ScriptDriver::tap},
        Command{"drag", "X1 Y1 X2 Y2 [STEPS]", &ScriptDriver::drag},
        Command{"key", "CODE", &ScriptDriver::key},
        Command{"dump", "", &ScriptDriver::dump},
        Command{"store", "KEY", &ScriptDriver::storeValue},
        Command{"background", "", &ScriptDriver::background},
        Command{"foreground", "", &ScriptDriver::foreground},
        Command{"quit", "", &ScriptDriver::quit},
        Command{"shot", "NAME", &ScriptDriver::shot},
    };
    return table;
}

ScriptDriver::Outcome ScriptDriver::run(std::istream& script, std::ostream& errors)
{
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so that the reported number matches the script's
        // text.
        ++number;
        std::string error;
        bool quit = false;
        if (!runLine(line, error, quit)) {
            errors << "script:" << number << ": " << error << std::endl;
            return Outcome::ScriptError;
        }
        if (quit) {
            return Outcome::Quit;
        }
        // Asked only after a complete line, and after quit, so a quit on the line where the
        // director ends is reported as Quit.
        if (runtime_.director().hasEnded()) {
            return Outcome::DirectorEnded;
        }
    }
    // getline also stops at the normal end of the script; bad() singles out a read failure, which
    // concerns the line after the last one counted.
    if (script.bad()) {
        errors << "script:" << number + 1 << ": the script cannot be read" << std::endl;
        return Outcome::ScriptError;
    }
    return Outcome::Finished;
}

// The error must be empty on entry, because a handler's success is judged by whether it still is
// afterwards.
bool ScriptDriver::runLine(const std::string& line, std::string& error, bool& quit)
{
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) {
        return true;
    }
    for (const Command& command : commands()) {
        if (words[0] != command.name) {
            continue;
        }
        std::vector<Argument> arguments;
        if (!parseArguments(command, words, arguments, error)) {
            return false;
        }
        (this->*command.handler)(arguments, error, quit);
        return error.empty();
    }
    error = "unknown command '" + words[0] + "'";
    return false;
}

void ScriptDriver::frameAfterInput()
{
    runtime_.step();
}

void ScriptDriver::advance(std::span<const Argument> arguments, std::string&, bool&)
{
    runtime_.advance(arguments[0].number);
}

// Serves the four commands that take ID X Y. The ID was limited to 0..99 when parsed, so the cast
// to int loses nothing.
void ScriptDriver::touch(TouchPhase phase, std::span<const Argument> arguments)
{
    runtime_.touch(phase, static_cast<int>(arguments[0].number), pointAt(arguments, 1));
    frameAfterInput();
}

void ScriptDriver::touchDown(std::span<const Argument> arguments, std::string&, bool&)
{
    touch(TouchPhase::Began, arguments);
}

void ScriptDriver::touchMove(std::span<const Argument> arguments, std::string&, bool&)
{
    touch(TouchPhase::Moved, arguments);
}

void ScriptDriver::touchUp(std::span<const Argument> arguments, std::string&, bool&)
{
    touch(TouchPhase::Ended, arguments);
}

void ScriptDriver::touchCancel(std::span<const Argument> arguments, std::string&, bool&)
{
    touch(TouchPhase::Cancelled, arguments);
}

// Press and release each get their own frame, so the game sees the touch held for one frame
// instead of both events at once. It uses touch id 0, as drag does.
void ScriptDriver::tap(std::span<const Argument> arguments, std::string&, bool&)
{
    const Vec2 point = pointAt(arguments, 0);
    runtime_.touch(TouchPhase::Began, 0, point);
    frameAfterInput();
    runtime_.touch(TouchPhase::Ended, 0, point);
    frameAfterInput();
}

void ScriptDriver::drag(std::span<const Argument> arguments, std::string&, bool&)
{
    const Vec2 from = pointAt(arguments, 0);
    const Vec2 to = pointAt(arguments, 2);
    // The fifth argument exists only when STEPS was given. Its minimum of 1 keeps the division
    // below from dividing by zero.
    const int steps = static_cast<int>(arguments.size() > 4 ? arguments[4].number : kDefaultDragSteps);
    runtime_.touch(TouchPhase::Began, 0, from);
    frameAfterInput();
    // Counting from 1 to steps makes the last t exactly 1. From x = 0 to 100 in 4 steps, the moves
    // go to 25, 50, 75 and 100. With the press and the release, a drag takes steps + 2 frames, 12
    // by default.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        runtime_.touch(TouchPhase::Moved, 0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        frameAfterInput();
    }
    runtime_.touch(TouchPhase::Ended, 0, to);
    frameAfterInput();
}

void ScriptDriver::key(std::span<const Argument> arguments, std::string&, bool&)
{
    const int code = static_cast<int>(arguments[0].number);
    runtime_.key(code, true);
    // This frame lets the game see the key down before the release is sent.
    frameAfterInput();
    runtime_.key(code, false);
    frameAfterInput();
}

void ScriptDriver::dump(std::span<const Argument>, std::string&, bool&)
{
    const Scene* scene = runtime_.director().runningScene();
    // Without a running scene the trace still gets a line, holding null.
    runtime_.record(TraceLine("dump", "").raw(scene != nullptr ? dumpTree(*scene).dump() : "null"));
}

void ScriptDriver::storeValue(std::span<const Argument> arguments, std::string&, bool&)
{
    const std::string& key = arguments[0].text;
    // An absent key reads as 0, so the trace doesn't distinguish it from a stored 0.
    runtime_.record(TraceLine("store", "value").quoted(key).number(runtime_.store().getInteger(key)));
}

void ScriptDriver::background(std::span<const Argument>, std::string&, bool&)
{
    // Calling an empty std::function would throw, so an app that sets no hook simply ignores the
    // command.
    if (hooks_.enteredBackground) {
        hooks_.enteredBackground();
    }
}

void ScriptDriver::foreground(std::span<const Argument>, std::string&, bool&)
{
    if (hooks_.willEnterForeground) {
        hooks_.willEnterForeground();
    }
}

void ScriptDriver::quit(std::span<const Argument>, std::string&, bool& quit)
{
    quit = true;
}

void ScriptDriver::shot(std::span<const Argument> arguments, std::string& error, bool&)
{
    // When the backend refuses the command, this message replaces anything it put in the error.
    // When it accepts, an error it set is left alone and fails the line.
    if (!extra_ || !extra_({"shot", arguments[0].text}, error)) {
        error = "shot needs a run that renders (--script FILE --screenshot DIR)";
    }
}

} // namespace engine
