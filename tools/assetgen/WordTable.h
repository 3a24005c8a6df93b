#pragma once

#include <map>
#include <string>
#include <vector>

/// One language's words as its table file holds them (assets/lang/<code>/words.tsv): UTF-8,
/// one "key<TAB>text" a line, "#" starting a comment line, blank lines allowed, every key once.
class WordTable {
public:
    /// Reads `file`. On any fault (no file, a line without a tab, an empty key or text, a key
    /// twice, bytes that are not UTF-8) `problems` gets one line per fault, naming the file
    /// and line, and the table keeps what it could read.
    static WordTable read(const std::string& file, std::vector<std::string>& problems);
    /// Parses table text; `source` names it in the problems.
    static WordTable parse(const std::string& text, const std::string& source, std::vector<std::string>& problems);

    /// The text under `key`, or nullptr when the table lacks it.
    const std::string* find(const std::string& key) const;
    const std::map<std::string, std::string>& entries() const { return entries_; }

private:
    std::map<std::string, std::string> entries_;
};
