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

namespace fs = std::filesystem;

namespace {

std::vector<std::string> problemLines(const std::string& report)
{
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    if (!lines.empty()) {
        lines.pop_back(); // the summary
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
