/*
 * Checks how the game starts: the design size chosen for a frame, the launch sequence, the stored
 * counters, the pause in the background, and the splash up to the main menu. Most tests drive the
 * app through the fixture and read its text trace, taking a mark() first so that traceSince()
 * returns just the lines their own steps caused. Tests that need another view, screen table or
 * asset list call startEngine() and then build and launch their own GameApp, since what they
 * change must be in place before launch.
 */
#include "GameFixture.h"

#include <limits>
#include <set>
#include <vector>

#include "engine/core/Director.h"
#include "game/app/DisplayProfile.h"

using engine::ResolutionPolicy;

// Rung, size and policy are checked together because a rung alone does not fix the result:
// 1024x768 and 1024x600 both land on rung 4, yet their design heights are 768 and 600. Orientation
// matters too, as 2048x1200 gives rung 2 and the same sides swapped give rung 1.
TEST(DisplayProfileTest, LadderPicksTheFirstMatchingRung)
{
    const struct {
        engine::Size frame;
        int rung;
        float width, height;
        ResolutionPolicy policy;
    } cases[] = {
        {{2048, 1536}, 1, 1080, 640, ResolutionPolicy::ExactFit},
        {{2048, 1200}, 2, 1024, 768, ResolutionPolicy::NoBorder},
        {{1200, 2048}, 1, 1080, 640, ResolutionPolicy::ExactFit}, // H >= 1440 comes first
        {{1920, 1080}, 3, 1080, 640, ResolutionPolicy::ExactFit},
        {{1024, 768}, 4, 1024, 768, ResolutionPolicy::NoBorder},
        {{1024, 600}, 4, 1024, 600, ResolutionPolicy::NoBorder},
        {{1280, 720}, 5, 1080, 640, ResolutionPolicy::ExactFit},
        {{960, 540}, 5, 1080, 640, ResolutionPolicy::ExactFit},
        {{960, 480}, 6, 960, 640, ResolutionPolicy::NoBorder},
        {{800, 480}, 7, 540, 320, ResolutionPolicy::ExactFit},
    };
    for (const auto& c : cases) {
        const DisplayProfile profile = chooseDisplayProfile(c.frame);
        EXPECT_EQ(profile.rung, c.rung) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(profile.width, c.width) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(profile.height, c.height) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(profile.policy, c.policy) << c.frame.width << "x" << c.frame.height;
    }
}

using StartupTest = GameFixture;

// The whole trace is compared, so an added, lost or moved line fails the test. The 1280x720 frame
// is rung 5 of the ladder above, hence the 1080x640 exact-fit design.
TEST_F(StartupTest, LaunchReportsInitialisesAndShowsTheSplashInOrder)
{
    const std::vector<std::string> expected{
        "view context 8 8 8 8 24 8",
        "flurry init",
        "ga init",
        "view create \"tumbleCove_FREE\"",
        "store set \"kidozCounter-Completed\" 0",
        "store set \"kidozCounter-Aborted\" 0",
        "log \"iOS device screen res is 1280.000000 x 720.000000\"",
        "view design 1080 640 exact-fit",
        "assets search-paths \"2x\"",
        "scene run SplashScene",
    };
    // Lines about missing or unreadable files depend on the assets at hand, not on the launch
    // order, so they are left out before the comparison.
    std::vector<std::string> seen;
    for (const auto& line : traceLines()) {
        if (line.rfind("log \"missing", 0) != 0 && line.rfind("log \"unreadable", 0) != 0) {
            seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(state().storeKind, 2);
    EXPECT_EQ(state().category, 0);
    EXPECT_EQ(state().crossPromoPending, 0);
}

// The counters start at 2 and 3 so that a reset to 0 can be seen. The view is set before launch,
// and its 960x480 frame is rung 6, so the design must become 960x640 without a second view being
// created.
TEST_F(StartupTest, LaunchResetsBothCountersAndUsesAViewThatExists)
{
    startEngine();
    store().setInteger("kidozCounter-Completed", 2);
    store().setInteger("kidozCounter-Aborted", 3);
    runtime->director().setView(std::make_unique<engine::View>("host view", engine::Size{960, 480}));
    const auto before = mark();
    app = std::make_unique<GameApp>(makeScreenScene);
    app->launch(runtime->director());
    EXPECT_TRUE(traceSince(before, "view create").empty());
    EXPECT_EQ(traceSince(before, "view design"), (std::vector<std::string>{"view design 960 640 no-border"}));
    EXPECT_EQ(store().getInteger("kidozCounter-Completed"), 0);
    EXPECT_EQ(store().getInteger("kidozCounter-Aborted"), 0);
}

namespace {
// Kept outside the function because a free function has no state of its own; the test clears it
// before launch.
std::vector<Screen> gScreensAsked;
engine::Scene* recordingScreenTable(engine::Director& director, Screen screen)
{
    gScreensAsked.push_back(screen);
    return makeScreenScene(director, screen);
}
} // namespace

// The list holds MainMenu alone although the splash was shown first: the splash is not asked of
// the table.
TEST_F(StartupTest, ScreensComeFromTheTableTheAppWasMadeWith)
{
    startEngine();
    gScreensAsked.clear();
    app = std::make_unique<GameApp>(recordingScreenTable);
    app->launch(runtime->director());
    reachMainMenu();
    EXPECT_EQ(screen(), "MainMenuScene");
    EXPECT_EQ(gScreensAsked, (std::vector<Screen>{Screen::MainMenu}));
}

// The two counters part above 3: a stored 7 sends completed back to 0 but takes aborted on to 8,
// while a stored 3 sends both to 0. The -1 row ends at 0 by plain counting.
TEST_F(StartupTest, CountersFollowTheirOwnRules)
{
    // A store edited by hand can hold anything: at the top of an int a count starts again.
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    const struct {
        int stored, completedAfter, abortedAfter;
    } cases[] = {{0, 1, 1}, {2, 3, 3}, {3, 0, 0}, {7, 0, 8}, {-1, 0, 0}, {kIntMax, 0, 0}, {kIntMin, kIntMin + 1, kIntMin + 1}};
    for (const auto& c : cases) {
        store().setInteger("kidozCounter-Completed", c.stored);
        store().setInteger("kidozCounter-Aborted", c.stored);
        // Taken after the two stores above, so the two flushes counted are one for each increment.
        const auto before = mark();
        app->incKidozCounterComplete();
        app->incKidozCounterAbort();
        EXPECT_EQ(store().getInteger("kidozCounter-Completed"), c.completedAfter) << c.stored;
        EXPECT_EQ(store().getInteger("kidozCounter-Aborted"), c.abortedAfter) << c.stored;
        EXPECT_EQ(traceSince(before, "store flush").size(), 2u);
    }
}

// The splash lasts one second in all: half before the pause and half after it. The five seconds
// between must not count, or the menu would come early.
TEST_F(StartupTest, BackgroundStopsTheLoopAndForegroundResumesTheSameScene)
{
    advance(0.5);
    const auto before = mark();
    app->enteredBackground();
    advance(5); // time passes outside the app; the splash does not move on
    EXPECT_EQ(screen(), "SplashScene");
    app->willEnterForeground();
    EXPECT_EQ(traceSince(before), (std::vector<std::string>{"loop stop", "loop start"}));
    advance(0.5);
    EXPECT_EQ(traceSince(before, "scene replace"), (std::vector<std::string>{"scene replace MainMenuScene fade 0.5 0,0,0"}));
}

using SplashTest = GameFixture;

// The box is x, y, width, height, so position plus half the size is the centre: 540, 320 is the
// middle of the 1080x640 design.
TEST_F(SplashTest, ShowsOneSecondThenFadesToTheMenuAndIgnoresTheBackKey)
{
    EXPECT_EQ(node("splashSprite")["image"], "mainMenu/bg_splash.png");
    const auto box = node("splashSprite")["box"];
    EXPECT_FLOAT_EQ(box[0].get<float>() + box[2].get<float>() / 2, 540);
    EXPECT_FLOAT_EQ(box[1].get<float>() + box[3].get<float>() / 2, 320);
    pressBack();
    // Stops just short of the full second, so that the single frame() below is the one that starts
    // the fade.
    advance(1.0 - 3 * engine::HeadlessRuntime::kFrameSeconds);
    EXPECT_TRUE(traceSince(0, "scene replace").empty());
    EXPECT_TRUE(traceSince(0, "director end").empty());
    frame();
    EXPECT_EQ(traceSince(0, "scene replace"), (std::vector<std::string>{"scene replace MainMenuScene fade 0.5 0,0,0"}));
    advance(0.5);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(screen(), "MainMenuScene");
}

namespace {
// Every picture a dumped node shows now, hidden nodes' too.
void collectImages(const nlohmann::ordered_json& entry, std::set<std::string>& images)
{
    if (entry.contains("image")) {
        images.insert(entry["image"].get<std::string>());
    }
    if (entry.contains("children")) {
        for (const auto& child : entry["children"]) {
            collectImages(child, images);
        }
    }
}
} // namespace

// What the splash names for a window to load behind it must be what the title holds from its
// first frame (shown or hidden, the gate's included, and the pictures its buttons show while
// pressed), or the title waits for the rest.
TEST_F(SplashTest, NamesEveryPictureAndTheFontTheTitleHoldsButTheRandomShowcase)
{
    startEngine();
    app = std::make_unique<GameApp>(makeScreenScene, screenAssets);
    app->initContextAttributes(runtime->director());
    app->launch(runtime->director());
    // Read while the splash is still up, before the menu is reached.
    const engine::ComingScreen named = runtime->director().takeExpectedScreen();
    EXPECT_EQ(named.fonts, (std::vector<std::string>{"fonts/MYRIADPRO-BOLD.ttf"}));
    const std::set<std::string> namedPictures(named.pictures.begin(), named.pictures.end());
    EXPECT_EQ(namedPictures.size(), named.pictures.size()) << "each named once";

    reachMainMenu();
    std::set<std::string> held;
    collectImages(dump(), held);
    // The showcase pictures are picked at random, so they cannot be named ahead. A named one would
    // fail the second loop, as it is gone from the held set.
    std::erase_if(held, [](const std::string& image) { return image.rfind("mainMenu/appShowcase/", 0) == 0; });
    for (const std::string& image : held) {
        EXPECT_EQ(namedPictures.count(image), 1u) << image << " is not named";
    }
    for (std::string picture : named.pictures) {
        const std::size_t pressed = picture.rfind("_1.png");
        // Accepts the suffix only at the very end: in "name_1.png" it is found at 4, and 4 + 6 is
        // the length, 10. The name checked is then "name_0.png".
        if (pressed != std::string::npos && pressed + 6 == picture.size()) {
            picture.replace(pressed, 6, "_0.png"); // a button's pressed picture, beside its own
        }
        EXPECT_EQ(held.count(picture), 1u) << picture << " is named but the title does not hold it";
    }
}
