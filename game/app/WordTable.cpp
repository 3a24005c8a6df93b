/*
 * Reads key and text lines into a map and looks texts up by key. parse() cuts the input line by
 * line, checks each entry with isUtf8() before storing it, and gives up at the first bad line,
 * leaving the map empty. find() then serves whatever the last parse kept.
 */
#include "game/app/WordTable.h"

namespace {

// The length of the UTF-8 sequence a lead byte starts (0: not a lead byte).
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::string lineError(std::size_t number, const char* problem)
{
    return "line " + std::to_string(number) + ": " + problem;
}

} // namespace

bool isUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        if (length == 0 || at + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

bool WordTable::parse(std::string_view text, std::string& error)
{
    texts_.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3); // a byte-order mark some editors write
    }
    std::size_t number = 0;
    while (!text.empty()) {
        // Skipped lines count too, so the number matches the file.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline the rest is taken whole, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The first tab splits the line; later ones stay in the text.
        const std::size_t tab = line.find('\t');
        const char* problem = nullptr;
        if (!isUtf8(line)) {
            problem = "not UTF-8";
        } else if (tab == std::string_view::npos) {
            problem = "no tab between the key and its text";
        } else if (tab == 0) {
            problem = "no key before the tab";
        } else if (tab + 1 == line.size()) {
            problem = "no text after the tab";
        } else if (!texts_.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))).second) {
            problem = "the key is there twice";
        }
        if (problem != nullptr) {
            error = lineError(number, problem);
            // A line that fails the UTF-8 check is reported by number alone.
            if (isUtf8(line)) {
                error += " (" + std::string(line.substr(0, tab == std::string_view::npos ? 40 : tab)) + ")";
            }
            texts_.clear();
            return false;
        }
    }
    return true;
}

const std::string* WordTable::find(std::string_view key) const
{
    // The pointer returned lasts only until the next parse, which clears the map.
    const auto it = texts_.find(key);
    return it != texts_.end() ? &it->second : nullptr;
}
