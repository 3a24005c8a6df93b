// Where the game's files come in after it has started (the web page streams them in behind
// the title), a tap that leads to a screen whose package is not in yet waits for it: the
// tapped button wobbles, the package is asked for first, and the game goes on once it is in.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/services/AssetPacks.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = engine::HeadlessRuntime::kFrameSeconds;

class PendingPacks : public engine::AssetPacks {
public:
    bool ready(const std::string& pack) override { return missing.count(pack) == 0; }
    void hurry(const std::string& pack) override { hurried.push_back(pack); }

    std::set<std::string> missing;
    std::vector<std::string> hurried;
};

class PackWaitTest : public GameFixture {
protected:
    void SetUp() override
    {
        startEngine();
        engine::Services services = runtime->director().services();
        services.packs = &packs;
        runtime->director().setServices(services);
        app = std::make_unique<GameApp>(makeScreenScene);
        app->initContextAttributes(runtime->director());
        app->launch(runtime->director());
        reachMainMenu();
    }

    // The largest tilt of a node over `seconds` of frames, in degrees.
    float largestTilt(const std::string& name, double seconds)
    {
        float largest = 0;
        for (double t = 0; t < seconds; t += kFrame) {
            frame();
            largest = std::max(largest, std::abs(node(name)["rotation"].get<float>()));
        }
        return largest;
    }

    void reachStrip()
    {
        tapNode("playButton");
        advance(0.5 + 2 * kFrame);
        ASSERT_EQ(screen(), "SelectionScene");
        advance(1.5); // the strip's scroll to the first category
    }

    PendingPacks packs;
};

TEST_F(PackWaitTest, PlayWaitsForTheStripWithItsButtonWobblingAndTakesNoSecondTap)
{
    packs.missing = {"strip"};
    const auto bookmark = mark();
    tapNode("playButton");
    EXPECT_GT(largestTilt("playButton", 1.0), 4.0f);
    EXPECT_EQ(screen(), "MainMenuScene");
    EXPECT_FALSE(inTransition());
    EXPECT_THAT(packs.hurried, ElementsAre("strip"));
    tapNode("playButton");
    EXPECT_THAT(traceSince(bookmark, "ga event"),
                ElementsAre("ga event \"MAIN MENU\" \"button tap\" \"PLAY BUTTON tapped\" 0"));

    packs.missing.clear();
    advance(0.1 + kFrame);
    EXPECT_EQ(node("playButton")["rotation"].get<float>(), 0.0f);
    advance(0.5 + 2 * kFrame);
    EXPECT_EQ(screen(), "SelectionScene");
}

TEST_F(PackWaitTest, ACategoryWaitsForItsPicturesThenFadesIntoItsPuzzle)
{
    reachStrip();
    packs.missing = {"category_1"};
    const auto bookmark = mark();
    tapNode("categoryButtons.1");
    EXPECT_GT(largestTilt("categoryButtons.1", 2.0), 4.0f);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_THAT(packs.hurried, ElementsAre("category_1"));
    // The child hears the category's name at once; a second card takes no tap meanwhile.
    EXPECT_THAT(traceSince(bookmark, "effect play"), ElementsAre("effect play \"audio/1_1_0.mp3\" once 1 0 1"));
    tapNode("categoryButtons.2");
    EXPECT_THAT(traceSince(bookmark, "ga event"), ElementsAre("ga event \"SELECTION\" \"button tap\" \"WILD ANIMALS tapped\" 0"));

    packs.missing.clear();
    advance(0.1 + 1.0 + 3 * kFrame);
    EXPECT_EQ(screen(), "GameplayScene");
    EXPECT_THAT(traceSince(bookmark, "log \"missing"), IsEmpty());
}

TEST_F(PackWaitTest, TheBackButtonDuringTheWaitGoesBackAndThePuzzleNeverComes)
{
    reachStrip();
    packs.missing = {"category_1"};
    tapNode("categoryButtons.1");
    advance(0.5);
    tapNode("backButton");
    packs.missing.clear();
    advance(2.0);
    EXPECT_EQ(screen(), "MainMenuScene");
    EXPECT_FALSE(inTransition());
}

} // namespace
