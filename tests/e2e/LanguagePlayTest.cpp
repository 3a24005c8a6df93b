// Each of the ten languages played as a child plays: the title, the strip, the first
// category's three puzzles, through the real program; the trace names that language's own
// voices, and every picture the language has its own of is shown from its folder. The
// language comes from --language, or from the locale variables as a desktop sets them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "DriverSession.h"
#include "engine/nodes/SceneDump.h"
#include "tests/support/GameReading.h"

namespace {

std::string number(float value)
{
    return std::to_string(value);
}

// Every "file" a shown picture is read from, anywhere in the scene.
void collectFiles(const nlohmann::ordered_json& node, std::vector<std::string>& files)
{
    if (node.contains("file") && node.value("shown", false)) {
        files.push_back(node["file"]);
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            collectFiles(child, files);
        }
    }
}

// Title, Play, the first card, its three puzzles placed piece by piece and each celebration
// waited out; the pictures shown from a language folder on the way.
std::vector<std::string> playTheFirstCategory(DriverSession& driver)
{
    std::vector<std::string> files;
    driver.send("advance 1.6");
    collectFiles(driver.scene(), files);
    driver.tapNode("playButton");
    driver.send("advance 1.6");
    collectFiles(driver.scene(), files);
    driver.tapNode("categoryButtons.1");
    driver.send("advance 1.1");
    for (int puzzle = 1; puzzle <= 3; ++puzzle) {
        for (int placed = 0; placed < 6; ++placed) {
            const int n = player::offeredPiece(driver.scene());
            if (n == 0) {
                ADD_FAILURE() << "no piece offered in puzzle " << puzzle;
                return files;
            }
            const engine::Vec2 from = driver.centreOf("pieces." + std::to_string(n));
            const auto& to = engine::findByName(driver.scene(), "outlines." + std::to_string(n))->at("pos");
            driver.send("drag " + number(from.x) + " " + number(from.y) + " " + number(to[0].get<float>()) + " " +
                        number(to[1].get<float>()) + " 4");
        }
        driver.send("advance 10");
        collectFiles(driver.scene(), files);
        driver.tapNode("nextItem");
        driver.send("advance 1.5");
    }
    collectFiles(driver.scene(), files);
    return files;
}

// The spoken clips played: the names, the category's name and the cheers.
std::vector<std::string> spokenClips(const std::vector<std::string>& lines)
{
    static const std::regex spoken(R"re(effect play "((lang/\w+/)?audio/(\d+_\d+_\d+|right_\d+)\.mp3)" once 1 0 1)re");
    std::vector<std::string> clips;
    std::smatch match;
    for (const std::string& line : lines) {
        if (std::regex_match(line, match, spoken)) {
            clips.push_back(match[1]);
        }
    }
    return clips;
}

class LanguagePlayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguagePlayTest, AWholeCategoryIsSpokenAndShownInTheLanguage)
{
    const std::string code = GetParam();
    const bool english = code == "en";
    DriverSession driver({"--seed", "23", "--language", code});
    const std::vector<std::string> files = playTheFirstCategory(driver);
    driver.send("quit");
    EXPECT_EQ(driver.finish(), 0);

    const auto lines = withoutTimes(driver.trace());
    const std::vector<std::string> languageLog = english ? std::vector<std::string>{}
                                                         : std::vector<std::string>{"log \"Language: " + code + "\""};
    std::vector<std::string> logged;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(logged), [](const std::string& line) { return line.rfind("log \"Language", 0) == 0; });
    EXPECT_EQ(logged, languageLog);

    const std::vector<std::string> clips = spokenClips(lines);
    EXPECT_EQ(clips.size(), 1u + 18u + 3u) << "the category's name, six names in each of three puzzles, three cheers";
    const std::string folder = english ? "audio/" : "lang/" + code + "/audio/";
    for (const std::string& clip : clips) {
        EXPECT_EQ(clip.rfind(folder, 0), 0u) << clip;
    }
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "effect play \"" + folder + "1_1_0.mp3\" once 1 0 1") != lines.end())
        << "the category's name, said at the tap on its card";
    for (const std::string& file : files) {
        EXPECT_EQ(file.rfind("lang/" + code + "/", 0), 0u) << file;
    }
    EXPECT_EQ(files.empty(), english) << "the strip's captions are lettered in each language";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("missing picture"), std::string::npos) << line;
        EXPECT_EQ(line.rfind("assets search-paths", 0) == 0 ? line : "assets search-paths \"2x\"", "assets search-paths \"2x\"");
    }
}

INSTANTIATE_TEST_SUITE_P(TenLanguages, LanguagePlayTest,
                         ::testing::Values("en", "es", "fr", "de", "it", "pt", "nl", "pl", "tr", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The locale variables, as a desktop sets them, choose the language (LANGUAGE's list first,
// unless the locale is "C"); a locale of none of the game's languages is English with one
// line in the log.
TEST(LanguageFromTheLocaleTest, TheLocaleVariablesChooseTheLanguage)
{
    struct Case {
        std::vector<std::string> environment;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}, {"log \"Language: de\""}},
        {{"LANGUAGE=ja:pl", "LC_ALL=", "LC_MESSAGES=it_IT.UTF-8", "LANG=en_US.UTF-8"}, {"log \"Language: pl\""}},
        {{"LANGUAGE=fr", "LC_ALL=C", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}, {}},
        {{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"},
         {"log \"Language: the system's (ja_JP.UTF-8) are none of the game's; English\""}},
    };
    for (const Case& c : cases) {
        DriverSession driver({"--seed", "1"}, DriverLaunch{false, c.environment});
        driver.send("advance 0.1");
        driver.send("quit");
        EXPECT_EQ(driver.finish(), 0);
        std::vector<std::string> logged;
        for (const std::string& line : withoutTimes(driver.trace())) {
            if (line.rfind("log \"Language", 0) == 0) {
                logged.push_back(line);
            }
        }
        EXPECT_EQ(logged, c.logged) << c.environment.back();
    }
}

} // namespace
