/*
 * Reads a script line by line and turns each command into calls on the host. run() counts lines
 * and decides when to stop; runLine() splits a line into words, checks the arguments and carries
 * the command out. Input commands queue an event and then step the host one frame, so the order of
 * queueing and stepping decides what the game sees. Errors travel back as a message plus a false
 * result, and run() adds the line number.
 */
#include "engine/backends/headless/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/nodes/SceneDump.h"

namespace engine {

namespace {

// Without a '#', find() gives npos and substr() keeps the whole line. The cut is made before
// splitting, so a '#' inside a word ends the line too: "store a#b" yields the key "a".
std::vector<std::string> wordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The whole word must be used up, so "1.5x" fails because parsing stops at the x. from_chars
// accepts "inf" and "nan", which the finite check turns away.
bool parseNumber(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && std::isfinite(value);
}

// "3.0" is refused here because parsing stops at the point; a value too large for an int fails as
// well.
bool parseInteger(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end;
}

// Checks the argument count and parses every argument as a number; names the bad one.
bool numbersOf(const std::vector<std::string>& words, std::size_t minimum, std::size_t maximum,
               std::vector<double>& numbers, std::string& error)
{
    // The first word is the command itself, so it does not count as an argument; callers must pass
    // at least that word.
    const std::size_t given = words.size() - 1;
    if (given < minimum || given > maximum) {
        error = words[0] + " takes " + (minimum == maximum ? std::to_string(minimum) : std::to_string(minimum) + " to " + std::to_string(maximum)) +
                " argument" + (maximum == 1 ? "" : "s") + ", got " + std::to_string(given);
        return false;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        double value = 0;
        if (!parseNumber(words[i], value)) {
            error = "not a number: '" + words[i] + "'";
            return false;
        }
        // Values are appended, so the caller hands in an empty vector, and numbers[0] belongs to
        // words[1].
        numbers.push_back(value);
    }
    return true;
}

bool touchPhaseOf(const std::string& word, TouchPhase& phase)
{
    if (word == "down") phase = TouchPhase::Began;
    else if (word == "move") phase = TouchPhase::Moved;
    else if (word == "up") phase = TouchPhase::Ended;
    else if (word == "cancel") phase = TouchPhase::Cancelled;
    else return false;
    return true;
}

} // namespace

ScriptDriver::Outcome ScriptDriver::run(std::istream& script, std::ostream& errors)
{
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so that the number in a message matches the script.
        ++number;
        std::string error;
        bool quit = false;
        if (!runLine(line, error, quit)) {
            errors << "script:" << number << ": " << error << std::endl;
            return Outcome::ScriptError;
        }
        // Checked before the director, so a quit line reports Quit even if the director has ended.
        if (quit) {
            return Outcome::Quit;
        }
        if (runtime_.director().hasEnded()) {
            return Outcome::DirectorEnded;
        }
    }
    return Outcome::Finished;
}

void ScriptDriver::frameAfterInput()
{
    runtime_.step();
}

// Press and release get a frame each, so the game handles the press before the release is queued.
void ScriptDriver::tap(Vec2 point)
{
    runtime_.touch(TouchPhase::Began, 0, point);
    frameAfterInput();
    runtime_.touch(TouchPhase::Ended, 0, point);
    frameAfterInput();
}

// Moves the touch in equal parts and ends exactly on the target: from x = 100 to 200 in 4 steps it
// moves to 125, 150, 175 and 200. The whole drag takes steps + 2 frames, 12 with the default of 10
// steps.
void ScriptDriver::drag(Vec2 from, Vec2 to, int steps)
{
    runtime_.touch(TouchPhase::Began, 0, from);
    frameAfterInput();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        runtime_.touch(TouchPhase::Moved, 0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        frameAfterInput();
    }
    runtime_.touch(TouchPhase::Ended, 0, to);
    frameAfterInput();
}

// The caller passes an empty error, because text in it after the extra handler declines counts as
// a failure. Each branch checks its arguments before it touches the host, so a bad built-in
// command has no effect.
bool ScriptDriver::runLine(const std::string& line, std::string& error, bool& quit)
{
    const std::vector<std::string> words = wordsOf(line);
    // A line with nothing but blanks or a comment succeeds and runs no frame.
    if (words.empty()) {
        return true;
    }
    const std::string& command = words[0];
    std::vector<double> n;
    TouchPhase phase;

    if (command == "advance") {
        if (!numbersOf(words, 1, 1, n, error)) return false;
        if (n[0] < 0) {
            error = "advance needs a time of 0 or more seconds";
            return false;
        }
        runtime_.advance(n[0]);
    } else if (touchPhaseOf(command, phase)) {
        if (!numbersOf(words, 3, 3, n, error)) return false;
        int id = 0;
        // The id already passed as a number, but "1.5" would too; parsing the word again as an
        // integer rejects it. The coordinates are n[1] and n[2], since n[0] holds the id.
        if (!parseInteger(words[1], id)) {
            error = "touch id must be a whole number: '" + words[1] + "'";
            return false;
        }
        runtime_.touch(phase, id, {static_cast<float>(n[1]), static_cast<float>(n[2])});
        frameAfterInput();
    } else if (command == "tap") {
        if (!numbersOf(words, 2, 2, n, error)) return false;
        tap({static_cast<float>(n[0]), static_cast<float>(n[1])});
    } else if (command == "drag") {
        if (!numbersOf(words, 4, 5, n, error)) return false;
        int steps = 10;
        // Six words mean that STEPS was given. At least one step is required, so that the drag has
        // a move that reaches its end point.
        if (words.size() == 6 && (!parseInteger(words[5], steps) || steps < 1)) {
            error = "drag steps must be a whole number of 1 or more: '" + words[5] + "'";
            return false;
        }
        drag({static_cast<float>(n[0]), static_cast<float>(n[1])}, {static_cast<float>(n[2]), static_cast<float>(n[3])}, steps);
    } else if (command == "key") {
        int code = 0;
        if (words.size() != 2 || !parseInteger(words[1], code)) {
            error = "key takes one whole-number key code";
            return false;
        }
        runtime_.key(code, true);
        frameAfterInput();
        runtime_.key(code, false);
        frameAfterInput();
    } else if (command == "dump") {
        if (words.size() != 1) {
            error = "dump takes no arguments";
            return false;
        }
        const Scene* scene = runtime_.director().runningScene();
        // With no running scene the dump is recorded as a JSON null, not as an error.
        runtime_.record(TraceLine("dump", "").raw(scene != nullptr ? dumpTree(*scene).dump() : "null"));
    } else if (command == "store") {
        if (words.size() != 2) {
            error = "store takes one key";
            return false;
        }
        runtime_.record(TraceLine("store", "value").quoted(words[1]).number(runtime_.store().getInteger(words[1])));
    } else if (command == "background" || command == "foreground") {
        if (words.size() != 1) {
            error = command + " takes no arguments";
            return false;
        }
        const auto& hook = command == "background" ? hooks_.enteredBackground : hooks_.willEnterForeground;
        // An app may leave a hook unset; the command then succeeds and does nothing. No frame is
        // run here either way.
        if (hook) {
            hook();
        }
    } else if (command == "quit") {
        // Only raises the flag; stopping is up to the caller.
        quit = true;
    } else if (extra_ && extra_(words, error)) {
        return error.empty();
    } else if (!error.empty()) {
        return false;
    } else {
        error = "unknown command '" + command + "'";
        return false;
    }
    return true;
}

} // namespace engine
