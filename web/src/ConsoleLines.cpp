/*
 * Gathers written text into lines and prints each one to the browser's console when its newline
 * arrives. Text after the last newline waits in the buffer, and a flush does not send it.
 */
#include "web/src/ConsoleLines.h"

#include <string_view>

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, logLine, (const char* text, int length), { console.log(UTF8ToString(text, length)); });

} // namespace

ConsoleLines::ConsoleLines() : std::ostream(&lines_) {}

ConsoleLines::Lines::int_type ConsoleLines::Lines::overflow(int_type character)
{
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    const char text = traits_type::to_char_type(character);
    xsputn(&text, 1);
    return character;
}

std::streamsize ConsoleLines::Lines::xsputn(const char* text, std::streamsize count)
{
    std::string_view rest(text, static_cast<std::size_t>(count));
    // With "x" already in line_, writing "a\nb" logs "xa" and keeps "b".
    for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        line_.append(rest.substr(0, end));
        logLine(line_.data(), static_cast<int>(line_.size()));
        line_.clear();
        rest.remove_prefix(end + 1);
    }
    line_.append(rest);
    return count;
}
