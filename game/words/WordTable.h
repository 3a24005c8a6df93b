#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// A language's words as its table holds them (`assets/lang/<code>/words.tsv`), read by the
/// game and by the asset generator alike, so a table one accepts the other accepts too.
///
/// The format: UTF-8 throughout (a byte-order mark at the very start is skipped), one
/// `key<TAB>text` a line, exactly one tab, neither side empty, every key once; a line that
/// starts with `#` is a comment, blank lines are allowed, a line may end in CR LF.
///
/// A malformed line is one problem, "<source>:<line>: <what is wrong>", and reading goes on:
/// every malformed line of a table is reported, and the table keeps every good line (a key
/// given twice keeps its first text). What a user of the table does with problems is its
/// own choice: the generator stops, the game falls back to English.
class WordTable {
public:
    /// Reads the table in the file `file`; a file that is missing or cannot be read is a
    /// problem ("<file>: missing"), never an empty table that reads cleanly. `source` names
    /// the file in the problems when its user knows it by another name ("lang/fr/words.tsv"
    /// for a file under an asset folder); empty, it is `file`.
    static WordTable read(const std::string& file, std::vector<std::string>& problems, std::string_view source = {});
    /// Reads a table's text; `source` names it in the problems (its file, as its user knows it).
    static WordTable parse(std::string_view text, const std::string& source, std::vector<std::string>& problems);

    /// The text under `key`, or nullptr when the table has none.
    const std::string* find(std::string_view key) const;
    /// Every key and its text, by key.
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, std::string, std::less<>> entries_;
};
