#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/app/AssetCheck.h"
#include "game/app/AssetManifest.h"
#include "game/app/Languages.h"

namespace fs = std::filesystem;

namespace {

// The lines before the English summary (the languages' checks follow it).
std::vector<std::string> problemLines(const std::string& report)
{
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line) && line.find(" assets ") == std::string::npos;) {
        lines.push_back(line);
    }
    return lines;
}

// The lines of the languages' checks that name a problem (each language's summary aside).
std::vector<std::string> languageProblemLines(const std::string& report)
{
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        const bool language = line.size() > 4 && line[2] == ':' && line[3] == ' ';
        const bool summary = line.find(" present in lang/") != std::string::npos || line.find(" in lang/") != std::string::npos ||
                             line.find("its table is whole") != std::string::npos;
        if (language && !summary) {
            lines.push_back(line);
        }
    }
    return lines;
}

void overwrite(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// A scratch copy of the committed pack, removed again after the test.
class AssetCheckCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("tumblecove-assets-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::copy(TUMBLECOVE_TEST_ASSETS, root_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

} // namespace

TEST(AssetManifestTest, CommittedPackHasEveryAsset)
{
    std::ostringstream report;
    EXPECT_EQ(checkAssets(TUMBLECOVE_TEST_ASSETS, report), 0) << report.str();
    EXPECT_THAT(report.str(), ::testing::StartsWith("all " + std::to_string(assetNames().size()) + " assets present"));
    // Each of the game's languages, as `--check-assets DIR --language CODE` checks it.
    for (const char* code : languages::kCodes) {
        std::ostringstream one;
        EXPECT_EQ(checkAssets(TUMBLECOVE_TEST_ASSETS, one, code), 0) << one.str();
    }
}

TEST(AssetManifestTest, NamesFollowTheGamesPatternsOnce)
{
    const auto names = assetNames();
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (const char* expected :
         {"category_3/3_2_4.png", "category_3/3_2_4_0.png", "audio/3_2_4.mp3", "common/bg_3_2.png", "audio/bg_3_2.mp3",
          "audio/bg_7.mp3", "audio/8_1_0.mp3", "audio/right_3.mp3", "category_8/8_3_6_0.png",
          "mainMenu/appShowcase/appShowcase_7.png", "common/blast_04.plist", "common/blast_04.png",
          "0_childLock/bn_blue/bn_blue_9_1.png", "0_moreSection/apps/ma_10.png", "fonts/MYRIADPRO-BOLD.ttf"}) {
        EXPECT_EQ(unique.count(expected), 1u) << expected;
    }
    // Categories 6..8 share one tune across their levels.
    EXPECT_EQ(unique.count("audio/bg_7_1.mp3"), 0u);
}

TEST_F(AssetCheckCopyTest, ReportsExactlyTheDamagedFiles)
{
    const fs::path pictures = root_ / "2x";
    fs::remove(pictures / "common/box.png");
    overwrite(pictures / "common/blast_03.plist", "<plist><dict><key>frames</key><dict>");
    overwrite(pictures / "common/blast_04.plist", "<plist version=\"1.0\"><dict><key>frames</key><dict/></dict></plist>");
    overwrite(pictures / "mainMenu/title.png", "\x89PNG\r\n");
    overwrite(root_ / "audio/button.mp3", "");
    // The lookup falls back to the root, so a picture found there is not missing.
    fs::create_directories(root_ / "common");
    fs::rename(pictures / "common/star.png", root_ / "common/star.png");

    std::ostringstream report;
    EXPECT_EQ(checkAssets(root_.string(), report), 1);
    EXPECT_THAT(problemLines(report.str()),
                ::testing::UnorderedElementsAre("mainMenu/title.png: picture header does not parse",
                                                "common/box.png: missing",
                                                "common/blast_03.plist: atlas is not well-formed XML",
                                                "common/blast_04.plist: atlas has no frames",
                                                "audio/button.mp3: file is empty"));
    EXPECT_THAT(report.str(), ::testing::HasSubstr("5 of " + std::to_string(assetNames().size())));
}

TEST(AssetCheckTest, AMissingFolderIsOneClearLine)
{
    std::ostringstream report;
    EXPECT_EQ(checkAssets("/nonexistent/tumblecove-assets", report), 1);
    EXPECT_EQ(report.str(), "no asset folder at /nonexistent/tumblecove-assets\n");
}

// Each language must have its own table with every key and no malformed line (each is listed
// with its line), its own spoken clips and its own copy of every lettered picture; a file of
// its folder that stands for nothing the game names (a misspelt path) is a gap too.
// --language checks one language alone.
TEST_F(AssetCheckCopyTest, ReportsEachLanguagesGaps)
{
    const fs::path languages = root_ / "lang";
    fs::remove(languages / "es/audio/1_1_1.mp3");
    fs::remove(languages / "it/2x/selection/text_1.png");
    overwrite(languages / "nl/audio/right_2.mp3", "");
    std::string table;
    {
        std::ifstream in(languages / "fr/words.tsv");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("gate.digit.3\t", 0) != 0) {
                table += line + "\n";
            }
        }
    }
    overwrite(languages / "fr/words.tsv", table);
    std::size_t portugueseLines = 0;
    {
        std::ifstream in(languages / "pt/words.tsv");
        for (std::string line; std::getline(in, line);) {
            ++portugueseLines;
        }
    }
    std::ofstream(languages / "pt/words.tsv", std::ios::binary | std::ios::app) << "broken line\n\tno key\n";
    const std::string portuguese = "pt: lang/pt/words.tsv:";
    fs::create_directories(languages / "de/2x/common");
    overwrite(languages / "de/2x/common/bx.png", "typo");

    std::ostringstream report;
    EXPECT_EQ(checkAssets(root_.string(), report), 1);
    EXPECT_THAT(problemLines(report.str()), ::testing::IsEmpty()) << "English's files are whole";
    EXPECT_THAT(languageProblemLines(report.str()),
                ::testing::UnorderedElementsAre("es: lang/es/audio/1_1_1.mp3: missing",
                                                "it: lang/it/2x/selection/text_1.png: missing",
                                                "nl: lang/nl/audio/right_2.mp3: file is empty",
                                                "fr: lang/fr/words.tsv: no gate.digit.3",
                                                portuguese + std::to_string(portugueseLines + 1) +
                                                    ": no tab between the key and its text in 'broken line'",
                                                portuguese + std::to_string(portugueseLines + 2) + ": no key before the tab",
                                                "de: common/bx.png: stands for none of the game's assets"));

    std::ostringstream spanish;
    EXPECT_EQ(checkAssets(root_.string(), spanish, "es"), 1);
    EXPECT_EQ(spanish.str(), "es: lang/es/audio/1_1_1.mp3: missing\nes: 1 problem in lang/es\n");
    std::ostringstream polish;
    EXPECT_EQ(checkAssets(root_.string(), polish, "pl"), 0);
    EXPECT_THAT(polish.str(), ::testing::MatchesRegex("pl: all [0-9]+ files present in lang/pl\n"));
    std::ostringstream unknown;
    EXPECT_EQ(checkAssets(root_.string(), unknown, "xx"), 1);
    EXPECT_EQ(unknown.str(), "no language 'xx': the game's are en es fr de it pt nl pl tr ru\n");
}

// The lettered pictures are the game's own list, not whatever the other languages happen to
// have: a picture every language lacks is every language's gap.
TEST_F(AssetCheckCopyTest, AsksEveryLanguageForEveryLetteredPicture)
{
    for (const char* code : languages::kCodes) {
        fs::remove(root_ / "lang" / code / "2x/selection/text_2.png");
    }
    std::ostringstream turkish;
    EXPECT_EQ(checkAssets(root_.string(), turkish, "tr"), 1);
    EXPECT_EQ(turkish.str(), "tr: lang/tr/2x/selection/text_2.png: missing\ntr: 1 problem in lang/tr\n");
}
