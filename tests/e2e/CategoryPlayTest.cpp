/*
 * Walks a live driver process through one category and checks it in two ways. During play, each
 * command brings back a fresh scene dump, which tells the test where to tap and drag next and what
 * must be on screen. After the driver has quit, the whole trace is checked for the order of
 * scenes, the reports and the sounds. The level order is read from the scene as play goes on and
 * then used to build the clip names expected in the trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DriverSession.h"
#include "tests/support/GameReading.h"
#include "engine/nodes/SceneDump.h"

namespace {

// Gives fixed notation with six decimals, so 12.5 becomes "12.500000" and no exponent ever appears
// in a command.
std::string number(float value)
{
    return std::to_string(value);
}

// Reads a node's "pos", not the middle of its box as centreOf() does. A missing name fails the
// test without stopping it, and the caller goes on with a default point.
engine::Vec2 posIn(const nlohmann::ordered_json& scene, const std::string& name)
{
    const auto* entry = engine::findByName(scene, name);
    if (entry == nullptr) {
        ADD_FAILURE() << "no node named '" << name << "'";
        return {};
    }
    return {(*entry)["pos"][0].get<float>(), (*entry)["pos"][1].get<float>()};
}

std::size_t countOf(const std::vector<std::string>& lines, const std::string& line)
{
    // The count comes back signed; the cast lets it be compared with literals such as 3u without
    // mixing signs.
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

std::size_t countStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

} // namespace

// A child's whole category: title, Play, the first category on the strip, its three puzzles
// played piece by piece, each celebration waited out, next after each; back on the strip
// at the second category with the cross-promotion popup.
TEST(CategoryPlayEndToEnd, ThreePuzzlesOfTheFirstCategoryLeadToTheSecondOnTheStrip)
{
    DriverSession driver({"--seed", "23"});
    // The scene is empty until the first command has been answered, so has() can find nothing
    // before this.
    driver.send("advance 1.6");
    ASSERT_TRUE(driver.has("playButton"));
    driver.tapNode("playButton");
    driver.send("advance 1.6"); // the slide, then the strip's opening scroll
    ASSERT_TRUE(driver.has("categoryButtons.1"));
    driver.tapNode("categoryButtons.1");
    driver.send("advance 1.1");

    std::vector<int> levels;
    for (int puzzle = 1; puzzle <= 3; ++puzzle) {
        ASSERT_TRUE(driver.has("box")) << "puzzle " << puzzle;
        // This points into the scene of the last dump, which the next command replaces; the image
        // name is therefore copied out before any drag.
        const auto* background = engine::findByName(driver.scene(), "background");
        ASSERT_NE(background, nullptr);
        const std::string image = (*background)["image"];
        // ".png" takes the last four characters, so the fifth from the end is the level digit: '2'
        // - '0' gives 2. This holds for one-digit levels only.
        levels.push_back(image[image.size() - 5] - '0'); // "common/bg_1_L.png"
        for (int placed = 0; placed < 6; ++placed) {
            // Asked again after every drop, because the piece on offer changes with the scene; 0
            // means none was found.
            const int n = player::offeredPiece(driver.scene());
            ASSERT_NE(n, 0) << "puzzle " << puzzle << ", placement " << placed;
            // The drag starts at the middle of the piece's box but ends at the outline's own
            // position, both looked up under the same number, such as "pieces.3" and "outlines.3".
            const engine::Vec2 from = driver.centreOf("pieces." + std::to_string(n));
            const engine::Vec2 to = posIn(driver.scene(), "outlines." + std::to_string(n));
            driver.send("drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " + number(to.y) + " 4");
        }
        EXPECT_FALSE(driver.has("starTrail"));
        driver.send("advance 10"); // the longest win delay and the celebration
        // Being in the scene is not enough: the node's shown flag must be set before it is tapped.
        ASSERT_TRUE(engine::findByName(driver.scene(), "nextItem")->at("shown") == true) << "puzzle " << puzzle;
        driver.tapNode("nextItem");
        driver.send("advance 1.5");
    }
    // Sorting a copy checks that each level came up once, in whatever order: 2, 3, 1 passes and 2,
    // 2, 1 fails.
    std::vector<int> sortedLevels = levels;
    std::sort(sortedLevels.begin(), sortedLevels.end());
    EXPECT_EQ(sortedLevels, (std::vector<int>{1, 2, 3}));

    // Back on the strip, scrolled to the second category, with the popup up.
    ASSERT_TRUE(driver.has("scrollView"));
    EXPECT_NEAR(engine::findByName(driver.scene(), "scrollView")->at("percent").get<double>(), 12.7, 0.01);
    EXPECT_TRUE(driver.has("crossPromoPopup"));
    const auto counter = driver.send("store kidozCounter-Completed");
    // The whole answer is compared, so the query must not produce any other trace line either.
    EXPECT_EQ(withoutTimes(counter), (std::vector<std::string>{"store value \"kidozCounter-Completed\" 0"}));
    const auto aborted = driver.send("store kidozCounter-Aborted");
    EXPECT_EQ(withoutTimes(aborted), (std::vector<std::string>{"store value \"kidozCounter-Aborted\" 0"}));
    driver.send("quit");
    EXPECT_EQ(driver.finish(), 0);

    // Taken after finish(), which adds the driver's remaining output to the trace.
    const auto lines = withoutTimes(driver.trace());
    std::vector<std::string> scenes;
    for (const auto& line : lines) {
        if (line.rfind("scene replace", 0) == 0) {
            scenes.push_back(line);
        }
    }
    // Comparing the whole list checks order and number together: one extra or missing scene change
    // fails it.
    EXPECT_EQ(scenes, (std::vector<std::string>{
                          "scene replace MainMenuScene fade 0.5 0,0,0",
                          "scene replace SelectionScene slide-in-bottom 0.5",
                          "scene replace GameplayScene fade 1 130,220,253",
                          "scene replace GameplayScene slide-in-right 0.5",
                          "scene replace GameplayScene slide-in-right 0.5",
                          "scene replace SelectionScene fade 1 130,220,253",
                      }));
    EXPECT_EQ(countOf(lines, "ga screen \"GAME PLAY Wild Animals\""), 3u);
    EXPECT_EQ(countOf(lines, "ga screen \"SCREEN: Selection\""), 2u);
    // Here k counts finished puzzles, not levels, so the labels run from 1/3 to 3/3 whichever
    // level came first.
    for (int k = 1; k <= 3; ++k) {
        const std::string label = "WILD ANIMALS completed " + std::to_string(k) + "/3";
        EXPECT_EQ(countOf(lines, "ga event \"GAME PLAY\" \"level complete\" \"" + label + "\" 0"), 1u) << label;
        EXPECT_EQ(countOf(lines, "flurry event \"GAME PLAY\" \"action\"=\"level complete\" \"label\"=\"" + label + "\""), 1u) << label;
    }
    // Every piece said its name as it landed, in each of the three levels.
    for (int level : levels) {
        for (int n = 1; n <= 6; ++n) {
            // Level 2 and piece 5 give "audio/1_2_5.mp3"; a clip played twice fails just as a
            // missing one does.
            const std::string clip = "effect play \"audio/1_" + std::to_string(level) + "_" + std::to_string(n) + ".mp3\" once 1 0 1";
            EXPECT_EQ(countOf(lines, clip), 1u) << clip;
        }
        EXPECT_EQ(countOf(lines, "music play \"audio/bg_1_" + std::to_string(level) + ".mp3\" loop"), 1u) << level;
    }
    EXPECT_EQ(countStarting(lines, "effect play \"audio/right_"), 3u);
    EXPECT_EQ(countOf(lines, "effect play \"audio/blast3.mp3\" once 1 0 1"), 3u);
    // Play, the category button's own sound aside, and three next taps.
    EXPECT_GE(countOf(lines, "effect play \"audio/button.mp3\" once 1 0 1"), 4u);
    // The third completed puzzle asks the host for an interstitial (no JVM here: a logged miss).
    EXPECT_EQ(countOf(lines, "jni missing \"org/tumblecove/app/HostActivity\" \"showKidozInterstitial\" \"()V\""), 1u);
    const auto interstitial = std::find(lines.begin(), lines.end(),
                                        "jni missing \"org/tumblecove/app/HostActivity\" \"showKidozInterstitial\" \"()V\"");
    const auto lastCompleteReport =
        std::find(lines.begin(), lines.end(), "ga event \"GAME PLAY\" \"level complete\" \"WILD ANIMALS completed 3/3\" 0");
    // The earlier line has the smaller iterator, so the request must come before the report. A
    // missing report would be end() and pass here, but the count of its label above catches that.
    EXPECT_LT(interstitial, lastCompleteReport);
}
