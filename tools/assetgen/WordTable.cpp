/*
 * Reads one language's word table from tab-separated text into a sorted map. read loads the whole
 * file and hands it to parse, which takes it line by line, checks each line on its own and stores
 * the good ones. A fault adds a message to the caller's list and parsing goes on, so one run
 * reports every faulty line. An empty problem list is therefore the sign that nothing was dropped.
 */
#include "WordTable.h"

#include <fstream>
#include <sstream>

namespace {

// True when `text` is well-formed UTF-8 (no stray continuation bytes, no overlong or
// truncated sequences, nothing past U+10FFFF, no surrogates).
bool isUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            value = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            value = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            value = lead & 0x07u;
        } else {
            return false;
        }
        // The last byte of the sequence sits at i + extra and must exist before the loop reads it.
        // With the two bytes E2 82, extra is 2 and 0 + 2 >= 2, so the text is rejected as cut
        // short.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            value = (value << 6) | (next & 0x3Fu);
        }
        // Indexed by the number of continuation bytes, the least code point that needs that
        // length. E2 82 AC gives 0x20AC, above 0x800, and passes; E0 80 80 gives 0 and fails as
        // overlong.
        const unsigned smallest[] = {0, 0x80, 0x800, 0x10000};
        if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace

WordTable WordTable::read(const std::string& file, std::vector<std::string>& problems)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(file + ": cannot be read");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file, problems);
}

WordTable WordTable::parse(const std::string& text, const std::string& source, std::vector<std::string>& problems)
{
    WordTable table;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        // The file is opened in binary and getline cuts only at the line feed, so a Windows line
        // ending would leave its carriage return in the text, and a blank line would not look
        // empty.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (!isUtf8(line)) {
            problems.push_back(where + "not UTF-8");
            continue;
        }
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            problems.push_back(where + "expected 'key<TAB>text', got '" + line + "'");
            continue;
        }
        const std::string key = line.substr(0, tab);
        const std::string value = line.substr(tab + 1);
        if (key.empty() || value.empty() || value.find('\t') != std::string::npos) {
            problems.push_back(where + "expected one key and one text, a tab between them");
            continue;
        }
        // emplace leaves an existing entry alone, so the first text for a key wins.
        if (!table.entries_.emplace(key, value).second) {
            problems.push_back(where + "the key " + key + " is there twice");
        }
    }
    return table;
}

const std::string* WordTable::find(const std::string& key) const
{
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}
