#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

/// A language's words (`assets/lang/<code>/words.tsv`): UTF-8, one `key<TAB>text` a line,
/// `#` starting a comment line, blank lines allowed, every key once.
class WordTable {
public:
    /// Reads a table's text, replacing what was held; false with `error` naming the first bad
    /// line ("line 4: no tab between the key and its text"), and then the table is empty.
    bool parse(std::string_view text, std::string& error);
    /// The text under a key; null when the table has none.
    const std::string* find(std::string_view key) const;
    std::size_t size() const { return texts_.size(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

/// True when the bytes are well-formed UTF-8.
bool isUtf8(std::string_view text);
