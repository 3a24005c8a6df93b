// One screenshot of every screen of the game, drawn by the SDL backend's software renderer
// and kept in screenshots/ of the build folder; each is checked to be really drawn, with the
// pictures that make the screen where the engine placed them.

#include "ScreenFixture.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

struct ScreenShot {
    const char* name;
    /// Plays from launch to the moment of the picture.
    std::function<void(ScreenFixture&)> reach;
    const char* screenClass;
    std::vector<std::string> drawn;
    /// The part of each node's box that must change without it (bursts are mostly air).
    double share = 0.1;
};

void PrintTo(const ScreenShot& shot, std::ostream* out)
{
    *out << shot.name;
}

const std::vector<ScreenShot>& screens()
{
    static const std::vector<ScreenShot> all = {
        {"splash", [](ScreenFixture& f) { f.advance(0.5); }, "SplashScene", {"splashSprite"}},
        {"title", [](ScreenFixture& f) { f.reachTitle(); }, "MainMenuScene",
         {"backgroundSprite", "titleSprite", "planeSprite", "playButton", "infoButton", "showcaseSprite"}},
        {"gate",
         [](ScreenFixture& f) {
             f.reachTitle();
             f.tapNode("infoButton");
             f.advance(0.2);
         },
         "MainMenuScene", {"lockBase", "lockClose", "digitButtons.1", "digitButtons.5", "digitButtons.9", "answerSlots.2", "promptLabel"}},
        {"strip", [](ScreenFixture& f) { f.reachStrip(); }, "SelectionScene",
         {"backgroundSprite", "backButton", "categoryButtons.1", "categoryLabels.1", "categoryButtons.2"}},
        {"puzzle",
         [](ScreenFixture& f) {
             f.reachStrip();
             f.reachPuzzle();
             ASSERT_TRUE(f.placeOfferedPiece());
             ASSERT_TRUE(f.placeOfferedPiece());
         },
         "GameplayScene", {"background", "box", "backItem", "outlines.*", "pieces.*"}},
        {"celebration",
         [](ScreenFixture& f) {
             f.reachStrip();
             f.reachPuzzle();
             f.finishPuzzle();
             f.advance(0.5);
         },
         "GameplayScene", {"burstSprites.*", "pieces.*"}, 0.03},
        {"focus-areas",
         [](ScreenFixture& f) {
             f.reachTitle();
             f.tapNode("infoButton");
             f.solveGate();
             f.settle();
         },
         "FocusAreasScene", {"background", "areaItems.1", "areaItems.3", "areaItems.6", "privacyItem", "moreItem", "closeItem"}},
        {"catalogue",
         [](ScreenFixture& f) {
             f.reachTitle();
             f.tapNode("showcaseHolder");
             f.solveGate();
             f.settle();
         },
         "MoreAppsScene", {"background", "appRows.0", "privacyItem", "infoItem", "closeItem"}},
        {"rate-us",
         [](ScreenFixture& f) {
             f.runtime->store().setInteger("rateCounter", 2); // this visit is the third
             f.reachTitle();
             f.tapNode("infoButton");
             f.solveGate();
             f.settle();
         },
         "FocusAreasScene", {"rateBase", "rateHeading", "rateButton", "laterButton", "neverButton", "neverButtonLabel"}},
        {"popup",
         [](ScreenFixture& f) {
             f.reachStrip();
             f.reachPuzzle();
             for (int level = 1; level <= 3; ++level) {
                 f.finishPuzzle();
                 f.advance(4.5); // the celebration, then the buttons fade in
                 f.tapNode("nextItem");
                 f.settle();
                 f.advance(0.2);
             }
             f.advance(0.3);
         },
         "SelectionScene", {"bannerItem", "downloadItem", "popupCloseItem"}},
    };
    return all;
}

} // namespace

class ScreensTest : public ScreenFixture, public ::testing::WithParamInterface<ScreenShot> {};

TEST_P(ScreensTest, IsDrawn)
{
    const ScreenShot& shot = GetParam();
    start();
    shot.reach(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(screen(), shot.screenClass);
    shoot(shot.name, shot.drawn, shot.share);
    // Every frame on the way, each screen and each transition with what earlier screens left
    // in the texture cache, within the GPU draw calls a phone can take.
    EXPECT_LE(runtime->stats().mostBatches(), 12);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreensTest, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenShot>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
