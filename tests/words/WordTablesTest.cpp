// The word tables a reviewer reads and the game and the asset generator take their words from:
// all ten hold exactly the English table's keys, English is exactly what the pack says and
// draws, and the reader turns every malformed line away with its place.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WordTable.h"
#include "Words.h"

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

TEST(WordTableReader, ReadsKeysAndTextsPastCommentsBlankLinesAndCarriageReturns)
{
    std::vector<std::string> problems;
    const WordTable table =
        WordTable::parse("# a comment\n\npiece.1.1.1\tle lion\r\ncheer.1\tBravo !\n", "t.tsv", problems);
    EXPECT_THAT(problems, testing::IsEmpty());
    ASSERT_NE(table.find("piece.1.1.1"), nullptr);
    EXPECT_EQ(*table.find("piece.1.1.1"), "le lion");
    EXPECT_EQ(*table.find("cheer.1"), "Bravo !");
    EXPECT_EQ(table.find("cheer.2"), nullptr);
}

TEST(WordTableReader, NamesTheFileAndLineOfEveryMalformedLine)
{
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"ok\tfine\nno tab here\n", "t.tsv:2: expected 'key<TAB>text', got 'no tab here'"},
        {"\tno key\n", "t.tsv:1: expected one key and one text, a tab between them"},
        {"empty.text\t\n", "t.tsv:1: expected one key and one text, a tab between them"},
        {"two\ttabs\there\n", "t.tsv:1: expected one key and one text, a tab between them"},
        {"a\tone\n#\na\ttwo\n", "t.tsv:3: the key a is there twice"},
        {"bad\t\xC3\n", "t.tsv:1: not UTF-8"},
        {"overlong\t\xC0\xAF\n", "t.tsv:1: not UTF-8"},
        {"surrogate\t\xED\xA0\x80\n", "t.tsv:1: not UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        WordTable::parse(c.text, "t.tsv", problems);
        EXPECT_THAT(problems, testing::ElementsAre(c.problem)) << c.text;
    }
}

TEST(WordTableReader, AMissingFileIsAProblemNotAnEmptyLanguage)
{
    std::vector<std::string> problems;
    WordTable::read(tablePath("xx"), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], testing::EndsWith("lang/xx/words.tsv: cannot be read"));
}

} // namespace
