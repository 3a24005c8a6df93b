#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/words/WordTable.h"

namespace engine {
class Resources;
} // namespace engine

/// The language the game speaks and writes in this run: its files are looked up first
/// (`Resources::setLanguageFolder`) and its words come from its table. English is the
/// default; its texts are built in, so an English game needs no table to read.
class GameLanguage {
public:
    /// Which language to use: the one asked for (the desktop's `--language`, the web's
    /// `?lang=`), else the stored choice, else the first of the system's languages the game
    /// speaks, else English. An unknown code asked for, or a system that names only languages
    /// the game does not speak, gives English with one log line.
    static std::string choose(const std::string& asked, const std::string& stored, const std::vector<std::string>& system);

    /// Makes a language the one in use: its folder is searched first and its table read.
    /// A code the game does not know, or whose table is missing or has a malformed line,
    /// gives English with one log line (naming the table's first bad line and how many more
    /// there are). Returns the code now in use.
    const std::string& use(const std::string& code, engine::Resources& resources);
    /// The code in use ("en" until `use`).
    const std::string& code() const { return code_; }

    /// The text of one of the game's run-time keys in the language in use: its table's, else
    /// English's (so a table that lacks a key shows the English word, never nothing).
    const std::string& text(std::string_view key) const;
    /// The table's text for a key (a piece's written word, "piece.1.2.3"); empty when the
    /// table has none.
    std::string word(std::string_view key) const;
    /// A language's own name ("Español") as its table gives it, read from the assets; empty
    /// when the table cannot be read (English's is "English" all the same).
    static std::string ownName(const std::string& code, const engine::Resources& resources);

    /// The run-time keys and their English texts, in the table's order.
    struct BuiltIn {
        const char* key;
        const char* english;
    };
    static const std::vector<BuiltIn>& runTimeKeys();

private:
    std::string code_ = "en";
    WordTable table_;
};
