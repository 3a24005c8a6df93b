// The word tables a reviewer reads and the game and the asset generator take their words from:
// all ten hold exactly the English table's keys, English is exactly what the pack says and
// draws, and the one reader both use turns every malformed line away with its place while
// keeping every good one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "Words.h"
#include "game/words/WordTable.h"

namespace {

const char* const kCodes[] = {"en", "es", "fr", "de", "it", "pt", "nl", "pl", "tr", "ru"};

std::string tablePath(const std::string& code)
{
    return std::string(TUMBLECOVE_TEST_ASSETS) + "/lang/" + code + "/words.tsv";
}

WordTable readClean(const std::string& code)
{
    std::vector<std::string> problems;
    WordTable table = WordTable::read(tablePath(code), problems);
    EXPECT_THAT(problems, testing::IsEmpty()) << code;
    return table;
}

std::set<std::string> keysOf(const WordTable& table)
{
    std::set<std::string> keys;
    for (const auto& entry : table.entries()) {
        keys.insert(entry.first);
    }
    return keys;
}

TEST(WordTables, EveryLanguageHasExactlyTheEnglishKeys)
{
    const std::set<std::string> english = keysOf(readClean("en"));
    ASSERT_FALSE(english.empty());
    for (const char* code : kCodes) {
        const std::set<std::string> keys = keysOf(readClean(code));
        std::vector<std::string> missing;
        std::vector<std::string> extra;
        for (const std::string& key : english) {
            if (keys.count(key) == 0) {
                missing.push_back(key);
            }
        }
        for (const std::string& key : keys) {
            if (english.count(key) == 0) {
                extra.push_back(key);
            }
        }
        EXPECT_THAT(missing, testing::IsEmpty()) << code << " lacks these keys";
        EXPECT_THAT(extra, testing::IsEmpty()) << code << " has keys English does not";
    }
}

TEST(WordTables, EnglishIsWhatThePackSaysAndDraws)
{
    const WordTable table = readClean("en");
    for (const auto& [key, text] : words::english()) {
        const std::string* inTable = table.find(key);
        ASSERT_NE(inTable, nullptr) << key;
        EXPECT_EQ(*inTable, text) << key;
    }
    // The keys the game reads at run time sit beside the pack's.
    for (const char* key : {"language.name", "gate.digit.1", "gate.digit.9", "rate.rate", "settings.title",
                            "settings.showWordHint"}) {
        EXPECT_NE(table.find(key), nullptr) << key;
    }
}

// Each language's spoken texts are told apart by ear (and by the listening check's grammar):
// no two clips of a language say the same words.
TEST(WordTables, NoLanguageSaysTheSameWordsForTwoClips)
{
    for (const char* code : kCodes) {
        const WordTable table = readClean(code);
        std::set<std::string> spoken;
        for (const auto& [key, text] : table.entries()) {
            if (key.rfind("piece.", 0) == 0 || key.rfind("category.", 0) == 0 || key.rfind("cheer.", 0) == 0) {
                EXPECT_TRUE(spoken.insert(text).second) << code << ": '" << text << "' is said twice";
            }
        }
        EXPECT_EQ(spoken.size(), 144u + 8u + 3u) << code;
    }
}

TEST(WordTables, AnotherLanguageReplacesTheWordsInUse)
{
    const WordTable german = readClean("de");
    words::useLanguage(&german);
    EXPECT_STREQ(words::pieceName(1, 1, 1), "Löwe");
    EXPECT_STREQ(words::categoryName(2), "Bauernhoftiere");
    EXPECT_STREQ(words::text("base_blue.heading"), "Für Erwachsene");
    words::useLanguage(nullptr);
    EXPECT_STREQ(words::pieceName(1, 1, 1), "lion");
}

TEST(WordTableReader, ReadsKeysAndTextsPastAByteOrderMarkCommentsBlankLinesAndCarriageReturns)
{
    std::vector<std::string> problems;
    const WordTable table = WordTable::parse(
        "\xEF\xBB\xBF# a comment\n\npiece.1.1.1\tle lion\r\nlanguage.name\tEspañol\ngate.digit.1\tuno dos", "t.tsv", problems);
    EXPECT_THAT(problems, testing::IsEmpty());
    EXPECT_EQ(table.size(), 3u);
    ASSERT_NE(table.find("piece.1.1.1"), nullptr);
    EXPECT_EQ(*table.find("piece.1.1.1"), "le lion");
    EXPECT_EQ(*table.find("language.name"), "Español");
    EXPECT_EQ(*table.find("gate.digit.1"), "uno dos") << "the last line needs no newline";
    EXPECT_EQ(table.find("cheer.2"), nullptr);

    const WordTable marked = WordTable::parse("\xEF\xBB\xBF" "cheer.1\tBravo !\n", "t.tsv", problems);
    EXPECT_THAT(problems, testing::IsEmpty());
    EXPECT_NE(marked.find("cheer.1"), nullptr) << "the mark is no part of the first key";
}

TEST(WordTableReader, NamesTheFileAndLineOfEveryMalformedLine)
{
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"ok\tfine\nno tab here\n", "t.tsv:2: no tab between the key and its text in 'no tab here'"},
        {"\tno key\n", "t.tsv:1: no key before the tab"},
        {"empty.text\t\n", "t.tsv:1: no text after the tab of empty.text"},
        {"empty.text\t\r\n", "t.tsv:1: no text after the tab of empty.text"},
        {"two\ttabs\there\n", "t.tsv:1: a second tab in the text of two (one tab a line, between the key and its text)"},
        {"a\tone\n#\na\ttwo\n", "t.tsv:3: the key a is there twice (first on line 1)"},
        {"bad\t\xC3\n", "t.tsv:1: not UTF-8 (byte 5 of the line)"},
        {"a\t\xC3\x28\n", "t.tsv:1: not UTF-8 (byte 3 of the line)"},
        {"stray\t\x80\n", "t.tsv:1: not UTF-8 (byte 7 of the line)"},
        {"overlong\t\xC0\xAF\n", "t.tsv:1: not UTF-8 (byte 10 of the line)"},
        {"overlong3\t\xE0\x80\xAF\n", "t.tsv:1: not UTF-8 (byte 11 of the line)"},
        {"surrogate\t\xED\xA0\x80\n", "t.tsv:1: not UTF-8 (byte 11 of the line)"},
        {"too.high\t\xF4\x90\x80\x80\n", "t.tsv:1: not UTF-8 (byte 10 of the line)"},
        {"cut\tsnow \xE2\x98\n", "t.tsv:1: not UTF-8 (byte 10 of the line)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        WordTable::parse(c.text, "t.tsv", problems);
        EXPECT_THAT(problems, testing::ElementsAre(c.problem)) << c.text;
    }
}

// A bad line costs only itself: every one is reported, and the good lines around them are read
// (a key given twice keeps its first text).
TEST(WordTableReader, ReportsEveryBadLineAndKeepsEveryGoodOne)
{
    std::vector<std::string> problems;
    const WordTable table =
        WordTable::parse("a\tfirst\nno tab\nb\tsecond\n\tno key\na\tagain\nc\tthird\n", "lang/fr/words.tsv", problems);
    EXPECT_THAT(problems, testing::ElementsAre("lang/fr/words.tsv:2: no tab between the key and its text in 'no tab'",
                                               "lang/fr/words.tsv:4: no key before the tab",
                                               "lang/fr/words.tsv:5: the key a is there twice (first on line 1)"));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(*table.find("a"), "first");
    EXPECT_EQ(*table.find("c"), "third");
}

// A table that is not there, or is not a file, is a problem, never an empty language that
// reads cleanly; the problem names it as its user knows it.
TEST(WordTableReader, AMissingOrUnreadableFileIsAProblemNotAnEmptyLanguage)
{
    std::vector<std::string> problems;
    const WordTable missing = WordTable::read(tablePath("xx"), problems);
    EXPECT_THAT(problems, testing::ElementsAre(testing::EndsWith("lang/xx/words.tsv: missing")));
    EXPECT_EQ(missing.size(), 0u);

    problems.clear();
    WordTable::read(std::string(TUMBLECOVE_TEST_ASSETS) + "/lang/fr", problems, "lang/fr");
    EXPECT_THAT(problems, testing::ElementsAre("lang/fr: cannot be read"));

    const std::string file = testing::TempDir() + "words-" + std::to_string(::getpid()) + ".tsv";
    std::ofstream(file, std::ios::binary) << "a\tx\nb\n";
    problems.clear();
    const WordTable read = WordTable::read(file, problems, "lang/es/words.tsv");
    std::filesystem::remove(file);
    EXPECT_THAT(problems, testing::ElementsAre("lang/es/words.tsv:2: no tab between the key and its text in 'b'"));
    EXPECT_NE(read.find("a"), nullptr);
}

} // namespace
