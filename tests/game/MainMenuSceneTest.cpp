/*
 * Drives the main menu in a headless run and judges it by three things: the ordered trace of
 * sounds, reports and scene changes, the dump of named nodes, and the fields of the layer itself.
 * SetUp brings the run to the menu, and a test then touches, presses keys or advances time. Where
 * order matters, it takes a mark before the input and reads the trace lines written since. The
 * showcase tests instead build many layers from one director and count the pictures drawn.
 */
#include "GameFixture.h"

#include <map>

#include "engine/core/Director.h"
#include "game/menu/MainMenuScene.h"

class MainMenuSceneTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        reachMainMenu();
    }
    /// Builds the main menu again (as returning from another screen does) with a seed.
    void rebuildMenu(std::uint32_t seed)
    {
        // Starts a fresh run, so the gate is closed and nothing is left of the previous case. A
        // mark taken before this call would also catch the trace of the start-up.
        start({1280, 720}, seed);
        reachMainMenu();
    }
};

TEST_F(MainMenuSceneTest, BuildReportsStartsTheMusicAndLaysOutTheTitle)
{
    const auto lines = traceLines();
    // Anchors the check at the screen report. The four lines after it must follow without a gap,
    // so a new trace line in between fails the test even if the order is kept.
    const auto from = std::find(lines.begin(), lines.end(), "ga screen \"SCREEN: Main Menu\"");
    ASSERT_NE(from, lines.end());
    EXPECT_EQ(*(from + 1), "flurry event \"SCREEN: Main Menu\"");
    EXPECT_EQ(*(from + 2), "music stop");
    EXPECT_EQ(*(from + 3), "music preload \"audio/bg_mainMenu.mp3\"");
    EXPECT_EQ(*(from + 4), "music play \"audio/bg_mainMenu.mp3\" loop");

    const auto background = node("backgroundSprite")["box"];
    const float bgH = background[3].get<float>();
    EXPECT_NEAR(centreOf("titleSprite").y, 320 + 0.15f * bgH, 0.01);
    EXPECT_NEAR(centreOf("playButton").y, 320 - 0.17f * bgH, 0.6); // it pulses around its place
    EXPECT_EQ(node("infoButton")["box"][0], 0);
    // The holder (the larger, the frame that takes the tap) fills the corner; the card sits in it.
    EXPECT_EQ(node("showcaseHolder")["box"][0], 0);
    EXPECT_EQ(node("showcaseHolder")["box"][1], 0);
    EXPECT_EQ(node("showcaseHolder")["pos"], node("showcaseSprite")["pos"]);
    EXPECT_EQ(node("lockMenu")["visible"], false);
}

// No store is set here, so the test relies on the store kind the fixture starts with.
TEST_F(MainMenuSceneTest, ShowcaseForGooglePlayNeverShowsFourFiveOrSevenAndFavoursOne)
{
    std::map<int, int> shown;
    constexpr int kBuilds = 2000;
    for (int i = 0; i < kBuilds; ++i) {
        auto* layer = MainMenuScene::create(runtime->director());
        const std::string image = layer->showcaseSprite->imageName();
        // Takes the number after the last underscore: for a name ending in "_10.png" the rest is
        // "10.png", and stoi stops at the dot and gives 10.
        shown[std::stoi(image.substr(image.rfind('_') + 1))]++;
    }
    for (int never : {4, 5, 7}) {
        // count looks a key up without adding it, while the subscript used below would insert a
        // zero entry.
        EXPECT_EQ(shown.count(never), 0u) << never;
    }
    // Expected 800 for 1 and 200 for each of 2, 3, 6, 8, 9, 10; five standard deviations of slack.
    EXPECT_NEAR(shown[1], 800, 5 * 22);
    for (int other : {2, 3, 6, 8, 9, 10}) {
        EXPECT_NEAR(shown[other], 200, 5 * 14) << other;
    }
}

TEST_F(MainMenuSceneTest, ShowcaseForTheAppStoreDrawsOneToEightAndOtherStoresShowNone)
{
    state().storeKind = 1;
    std::map<int, int> shown;
    for (int i = 0; i < 800; ++i) {
        auto* layer = MainMenuScene::create(runtime->director());
        const std::string image = layer->showcaseSprite->imageName();
        shown[std::stoi(image.substr(image.rfind('_') + 1))]++;
    }
    // Eight distinct keys with smallest 1 and largest 8 can only be 1 to 8 without a gap, since
    // the map is sorted by integer.
    EXPECT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.begin()->first, 1);
    EXPECT_EQ(shown.rbegin()->first, 8);
    state().storeKind = 3;
    auto* plain = MainMenuScene::create(runtime->director());
    EXPECT_EQ(plain->showcaseSprite, nullptr);
    // The holder exists even without a picture, so code that handles the showcase must allow for a
    // null showcaseSprite beside a valid showcaseHolder.
    EXPECT_NE(plain->showcaseHolder, nullptr);
}

TEST_F(MainMenuSceneTest, AdultButtonsOpenTheGateOnTouchDown)
{
    const struct {
        const char* button;
        const char* label;
        int target;
        std::size_t sounds;
    } cases[] = {{"showcaseHolder", "MORE APPS BUTTON tapped", 1, 1}, {"infoButton", "INFO BUTTON tapped", 2, 2}};
    for (const auto& c : cases) {
        rebuildMenu(5);
        const auto before = mark();
        // Only the press is sent. The gate, both reports and the sounds must be there before the
        // finger is lifted.
        down(centreOf(c.button));
        EXPECT_EQ(node("lockMenu")["visible"], true) << c.button;
        const auto lines = traceSince(before);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], std::string("ga event \"MAIN MENU\" \"button tap\" \"") + c.label + "\" 0");
        EXPECT_EQ(lines[1], std::string("flurry event \"MAIN MENU\" \"action\"=\"button tap\" \"label\"=\"") + c.label + "\"");
        EXPECT_EQ(traceSince(before, "effect play \"audio/button.mp3\"").size(), c.sounds);
        // The menu layer has to be the first child of its scene. The cast gives null for any other
        // type, which the next check turns into a clear failure.
        auto* menu = dynamic_cast<MainMenuScene*>(runtime->director().runningScene()->children()[0]);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->gateTarget, c.target);
        up({1000, 600}); // lifting the finger elsewhere changes nothing: the gate is open
        EXPECT_EQ(node("lockMenu")["visible"], true);
    }
}

TEST_F(MainMenuSceneTest, PlayReportsFadesTheAdultButtonsAndSlidesToTheStrip)
{
    const auto before = mark();
    tapNode("playButton");
    const auto lines = traceSince(before);
    // Gives the position of an exact line, or lines.size() when it is absent. The chain of
    // EXPECT_LT below therefore also proves that each line exists: an absent one cannot be less
    // than its successor.
    const auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    // Reports first (Google Analytics before Flurry), then the sound, then the transition.
    const auto ga = at("ga event \"MAIN MENU\" \"button tap\" \"PLAY BUTTON tapped\" 0");
    const auto flurry = at("flurry event \"MAIN MENU\" \"action\"=\"button tap\" \"label\"=\"PLAY BUTTON tapped\"");
    const auto sound = at("effect play \"audio/button.mp3\" once 1 0 1");
    const auto slide = at("scene replace SelectionScene slide-in-bottom 0.5");
    EXPECT_LT(ga, flurry);
    EXPECT_LT(flurry, sound);
    EXPECT_LT(sound, slide);
    EXPECT_LT(slide, static_cast<long>(lines.size()));
    EXPECT_EQ(state().category, 1);
    // One fifth of the 0.5 second slide: the adult buttons must already be fully faded while the
    // play button still shows. The later 0.4 completes the slide.
    advance(0.1);
    for (const char* faded : {"infoButton", "showcaseHolder", "showcaseSprite"}) {
        EXPECT_EQ(node(faded)["opacity"], 0) << faded;
    }
    EXPECT_EQ(node("playButton")["opacity"], 255);
    advance(0.4);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_FALSE(inTransition());
}

TEST_F(MainMenuSceneTest, BackKeyQuitsEvenWithTheGateOpenAndOtherKeysOnlyLog)
{
    key(82);
    // Searches from the start of the trace, so this also shows that no key was logged before this
    // one.
    EXPECT_EQ(traceSince(0, "log \"Key with keycode"), (std::vector<std::string>{"log \"Key with keycode 82 pressed\""}));
    EXPECT_FALSE(runtime->director().hasEnded());
    tapNode("infoButton");
    ASSERT_EQ(node("lockMenu")["visible"], true);
    pressBack();
    EXPECT_EQ(traceSince(0, "director end").size(), 1u);
    EXPECT_TRUE(runtime->director().hasEnded());
}

TEST_F(MainMenuSceneTest, ReturningRestartsTheMenuMusicFromItsBeginning)
{
    const auto before = mark();
    runtime->director().replaceScene(MainMenuScene::createScene(runtime->director()));
    frame();
    // The stop has to come before the new play even though the same track is already running.
    // Without it the music would not be shown to start over.
    EXPECT_EQ(traceSince(before, "music"),
              (std::vector<std::string>{"music stop", "music preload \"audio/bg_mainMenu.mp3\"", "music play \"audio/bg_mainMenu.mp3\" loop"}));
}
