/*
 * Reads a tab-separated word table into a sorted map, collecting problems instead of stopping at
 * the first one. Reading a file only checks that it can be read and loads it whole; parsing then
 * cuts the text into lines and passes each through the same sequence: skip blanks and comments,
 * check the UTF-8, check the shape, check for a repeated key, store. A line that fails a check
 * adds one problem and is left out. Problems are appended to the caller's vector, so earlier
 * entries stay in it.
 */
#include "game/words/WordTable.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the sequence a well-formed UTF-8 character starting at `at` has, or 0 when
// the bytes there are not one: a stray continuation byte, a truncated or overlong sequence,
// a surrogate or a value past U+10FFFF.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned value = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII
        // characters.
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which reads text[at + k] without a bounds check of its own.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits: for C3 A9 the lead gives 0x03 and the next byte
        // 0x29, so the value becomes 0xE9.
        value = (value << 6) | (next & 0x3Fu);
    }
    // Indexed by sequence length; E0 80 80 has length 3 but decodes to 0, below 0x800, and is
    // refused as overlong.
    constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Where the first byte that is not well-formed UTF-8 is; npos when every byte is.
std::size_t firstBadByte(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

// What is wrong with one `key<TAB>text` line of well-formed UTF-8; empty when nothing is.
std::string shapeProblem(std::string_view line)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return "no tab between the key and its text in '" + std::string(line) + "'";
    }
    const std::string key(line.substr(0, tab));
    if (key.empty()) {
        return "no key before the tab";
    }
    if (tab + 1 == line.size()) {
        return "no text after the tab of " + key;
    }
    if (line.find('\t', tab + 1) != std::string_view::npos) {
        return "a second tab in the text of " + key + " (one tab a line, between the key and its text)";
    }
    return "";
}

} // namespace

WordTable WordTable::read(const std::string& file, std::vector<std::string>& problems, std::string_view source)
{
    const std::string name(source.empty() ? std::string_view(file) : source);
    // With an error code, the filesystem calls report failure through their result instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        problems.push_back(name + ": missing");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    // The file type is tested as well, since on some platforms a directory can be opened as a
    // stream.
    if (!std::filesystem::is_regular_file(file, error) || !in) {
        problems.push_back(name + ": cannot be read");
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problems.push_back(name + ": cannot be read");
        return {};
    }
    return parse(text, name, problems);
}

WordTable WordTable::parse(std::string_view text, const std::string& source, std::vector<std::string>& problems)
{
    WordTable table;
    // Holds accepted lines only, so a malformed line does not claim its key and a later good line
    // can still supply it.
    std::map<std::string, std::size_t, std::less<>> firstLineOf;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size()); // some editors write one; it is no part of a key
    }
    // The count rises in the loop header, so skipped and malformed lines are numbered too and
    // problems match what an editor shows.
    for (std::size_t number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; end is then npos, and end + 1 would wrap to 0 and
        // leave the loop running forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Only the first character counts: a line of spaces is not blank here and is reported as
        // having no tab.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = source + ":" + std::to_string(number) + ": ";
        if (const std::size_t bad = firstBadByte(line); bad != std::string_view::npos) {
            problems.push_back(where + "not UTF-8 (byte " + std::to_string(bad + 1) + " of the line)");
            continue;
        }
        // Runs after the UTF-8 check, so the line quoted in a problem is well-formed text.
        if (std::string problem = shapeProblem(line); !problem.empty()) {
            problems.push_back(where + problem);
            continue;
        }
        const std::size_t tab = line.find('\t');
        std::string key(line.substr(0, tab));
        if (const auto first = firstLineOf.find(key); first != firstLineOf.end()) {
            problems.push_back(where + "the key " + key + " is there twice (first on line " +
                               std::to_string(first->second) + ")");
            continue;
        }
        // Copies the key, which has to happen before the next statement moves it away.
        firstLineOf.emplace(key, number);
        table.entries_.emplace(std::move(key), std::string(line.substr(tab + 1)));
    }
    return table;
}

const std::string* WordTable::find(std::string_view key) const
{
    // The map's transparent std::less<> lets a string_view be looked up without building a
    // std::string.
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}
