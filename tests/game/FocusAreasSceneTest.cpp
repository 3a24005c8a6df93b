/*
 * Checks the focus-areas screen: its layout, the six area buttons with their highlights, the
 * corner buttons, the back key and the way in from the main menu. Most tests call enter, which
 * puts the screen up without a fade, then mark the trace, act once and compare both the node tree
 * and the lines written since. Two parameterised classes repeat a test, one for two frame sizes
 * and one for the two ways of leaving. The order of trace lines matters in several places, above
 * all that the button sound comes before the scene change.
 */
#include <gmock/gmock.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "game/parents/FocusAreasScene.h"
#include "game/settings/GameSettings.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One step of the headless runtime, added where a transition needs a further frame to finish.
constexpr double kFrame = engine::HeadlessRuntime::kFrameSeconds;
constexpr const char* kButtonSound = "effect play \"audio/button.mp3\" once 1 0 1";

// An area button's place, given as its distance from the middle of the screen in fractions of the
// background's width and height.
struct AreaCase {
    int area;
    float dx;
    float dy;
};
// On a background of 1000 by 600, area 2 sits 180 to the right of the middle and 193.2 along y.
// Opposite areas, such as 1 and 4, have the same offsets with the signs reversed.
constexpr std::array<AreaCase, 6> kAreas = {{{1, -0.18f, 0.322f},
                                            {2, 0.18f, 0.322f},
                                            {3, 0.306f, 0.0f},
                                            {4, 0.18f, -0.322f},
                                            {5, -0.18f, -0.322f},
                                            {6, -0.306f, 0.0f}}};

// The index of the first line that starts with a prefix, or -1.
long firstIndexOf(const std::vector<std::string>& lines, const std::string& prefix)
{
    // The search is tied to position 0, so a line that has the text further in does not match. The
    // -1 for a miss makes the callers' "greater than" checks fail when a scene change was never
    // written.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::string item(int area) { return "areaItems." + std::to_string(area); }
std::string highlight(int area) { return "areaHighlights." + std::to_string(area); }

class FocusAreasSceneTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        reachMainMenu();
    }

    /// A fresh game on another frame size, at the main menu.
    void restart(engine::Size frameSize)
    {
        // Replaces the game that SetUp has already started, so anything read from the old one is
        // out of date.
        start(frameSize);
        reachMainMenu();
    }

    /// Shows the focus-areas screen at once, as a finished transition would.
    void enter()
    {
        // The new scene is on screen only after the frame below. An ASSERT inside this helper ends
        // the helper alone; the calling test goes on and reports its own failures too.
        runtime->director().replaceScene(FocusAreasScene::createScene(runtime->director()));
        frame();
        ASSERT_EQ(screen(), "FocusAreasScene");
    }
    engine::Size visible() const { return runtime->director().visibleSize(); }
    // The visible areas in ascending order. Comparing the whole list with a single number proves
    // that this highlight is on and the other five are off.
    std::vector<int> shownHighlights() const
    {
        std::vector<int> shown;
        for (int area = 1; area <= 6; ++area) {
            if (node(highlight(area))["visible"].get<bool>()) {
                shown.push_back(area);
            }
        }
        return shown;
    }
    bool visibleNode(const std::string& name) const { return node(name)["visible"].get<bool>(); }
};

// ---- set-up ----

TEST_F(FocusAreasSceneTest, AFreshVisitShowsAreaOneAndSendsNoReport)
{
    // Marked before entering, so that a sound or a report sent by the set-up itself would be
    // caught.
    const auto before = mark();
    enter();
    EXPECT_EQ(node("background")["image"], "0_moreSection/bgs/bg_focusArea_1.png");
    EXPECT_THAT(shownHighlights(), ElementsAre(1));
    EXPECT_THAT(traceSince(before, "ga "), IsEmpty());
    EXPECT_THAT(traceSince(before, "flurry "), IsEmpty());
    EXPECT_THAT(traceSince(before, "effect "), IsEmpty());
    EXPECT_FALSE(hasNode("rateBackdrop")) << "the first visit is too early for the rate-us prompt";
}

class FocusAreasLayoutTest : public FocusAreasSceneTest, public ::testing::WithParamInterface<engine::Size> {};

// On a 2048 × 1200 frame the 1024 × 768 design is cropped: the visible area (1024 × 600) does
// not start at the origin; the screen is placed from the visible size within the layer, and
// the layer sits at the visible origin, so the corner buttons stay on screen.
TEST_P(FocusAreasLayoutTest, PlacesEverythingFromTheVisibleSizeAndTheBackground)
{
    // The frame size has to be applied before entering, because the screen is laid out from the
    // visible size.
    restart(GetParam());
    enter();
    const float W = visible().width, H = visible().height;
    EXPECT_EQ(node("background")["pos"], nlohmann::ordered_json::array({W / 2, H / 2}));
    EXPECT_EQ(node("background")["z"], 1);
    EXPECT_EQ(node("cornerMenu")["z"], 10);
    EXPECT_EQ(node("areaMenu")["z"], 10);

    // The background's drawn size is the unit for the button offsets, so the buttons stay on their
    // spots in the picture at any frame size.
    const auto bgBox = node("background")["box"];
    const float bw = bgBox[2].get<float>(), bh = bgBox[3].get<float>();
    for (const AreaCase& c : kAreas) {
        const auto entry = node(item(c.area));
        EXPECT_NEAR(entry["pos"][0].get<float>(), W / 2 + c.dx * bw, 0.01) << c.area;
        EXPECT_NEAR(entry["pos"][1].get<float>(), H / 2 + c.dy * bh, 0.01) << c.area;
        EXPECT_EQ(entry["image"], "0_moreSection/buttons/bn_focusArea_" + std::to_string(c.area) + "_0.png");
        const auto mark = node(highlight(c.area));
        EXPECT_EQ(mark["image"], "0_moreSection/buttons/bn_focusArea_" + std::to_string(c.area) + "_1.png");
        EXPECT_EQ(mark["box"], entry["box"]) << "the highlight covers its button";
    }

    // A "box" is in screen coordinates and needs the visible origin added, while a "pos" counts
    // within the layer, which already sits at that origin. That is why the close button below is
    // compared with W and H alone.
    const engine::Vec2 origin = runtime->director().visibleOrigin();
    const auto privacy = node("privacyItem")["box"];
    EXPECT_EQ(privacy[0], origin.x);
    EXPECT_EQ(privacy[1], origin.y);
    const auto more = node("moreItem")["box"];
    EXPECT_NEAR(more[0].get<float>() + more[2].get<float>(), origin.x + W, 0.01);
    EXPECT_EQ(more[1], origin.y);
    const auto close = node("closeItem");
    const float cw = close["box"][2].get<float>(), ch = close["box"][3].get<float>();
    EXPECT_NEAR(close["pos"][0].get<float>(), W - cw, 0.01);
    EXPECT_NEAR(close["pos"][1].get<float>(), H - ch, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Frames, FocusAreasLayoutTest, ::testing::Values(engine::Size{1280, 720}, engine::Size{2048, 1200}));

// ---- the areas ----

TEST_F(FocusAreasSceneTest, EachAreaShowsItsPictureAndOnlyItsHighlightWithOneSound)
{
    enter();
    // Kept to show that changing the picture does not move the background.
    const auto bgPos = node("background")["pos"];
    // The last two taps choose area 1 twice: a tap on the area already chosen still plays its
    // sound once and leaves the highlight on.
    for (int area : {4, 2, 6, 3, 5, 1, 1}) {
        const auto before = mark();
        tapNode(item(area));
        EXPECT_THAT(traceSince(before, "effect "), ElementsAre(kButtonSound)) << area;
        EXPECT_EQ(node("background")["image"], "0_moreSection/bgs/bg_focusArea_" + std::to_string(area) + ".png");
        EXPECT_EQ(node("background")["pos"], bgPos);
        EXPECT_THAT(shownHighlights(), ElementsAre(area));
    }
    EXPECT_EQ(screen(), "FocusAreasScene");
}

TEST_F(FocusAreasSceneTest, AnAreaButtonShowsItsSelectedPictureOnlyWhileTheFingerIsDown)
{
    enter();
    down(centreOf(item(3)));
    EXPECT_EQ(node(item(3))["image"], "0_moreSection/buttons/bn_focusArea_3_1.png");
    // The press changes only the button's own picture. The highlight of area 1 stays until the
    // finger is lifted.
    EXPECT_THAT(shownHighlights(), ElementsAre(1)) << "chosen on release, not on touch";
    up(centreOf(item(3)));
    EXPECT_EQ(node(item(3))["image"], "0_moreSection/buttons/bn_focusArea_3_0.png");
    EXPECT_THAT(shownHighlights(), ElementsAre(3));
}

TEST_F(FocusAreasSceneTest, ALaterVisitStartsAgainAtAreaOne)
{
    enter();
    // Leaves the screen on another area, so that a choice carried over to the next visit would be
    // noticed.
    tapNode(item(5));
    enter();
    EXPECT_EQ(node("background")["image"], "0_moreSection/bgs/bg_focusArea_1.png");
    EXPECT_THAT(shownHighlights(), ElementsAre(1));
}

// ---- the corner buttons and the back key ----

TEST_F(FocusAreasSceneTest, PrivacyPlaysTheSoundThenOpensThePrivacyPageAndStays)
{
    enter();
    const auto before = mark();
    tapNode("privacyItem");
    EXPECT_THAT(traceSince(before), ElementsAre(kButtonSound, std::string("url open \"") + settings::kPrivacyPage + "\""));
    // Longer than the one-second fades of the other corner buttons, so a scene change started by
    // this tap would have finished by now.
    advance(1.5);
    EXPECT_EQ(screen(), "FocusAreasScene");
    EXPECT_FALSE(inTransition());
}

TEST_F(FocusAreasSceneTest, MoreFadesToTheCatalogueWithTheCornerButtonsStillShown)
{
    enter();
    const auto before = mark();
    tapNode("moreItem");
    const auto lines = traceSince(before);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kButtonSound);
    // Above 0 means that the change comes after the sound at index 0, and it also rules out the -1
    // of a missing line.
    EXPECT_GT(firstIndexOf(lines, "scene replace MoreAppsScene fade 1 0,165,249"), 0);
    EXPECT_THAT(traceSince(before, "effect "), ElementsAre(kButtonSound));
    EXPECT_THAT(traceSince(before, "ga "), IsEmpty());
    frame();
    ASSERT_TRUE(inTransition());
    EXPECT_TRUE(visibleNode("closeItem"));
    EXPECT_TRUE(visibleNode("privacyItem"));
    EXPECT_TRUE(visibleNode("moreItem"));
    advance(1.0);
    EXPECT_EQ(screen(), "MoreAppsScene");
}

class FocusAreasLeaveTest : public FocusAreasSceneTest, public ::testing::WithParamInterface<bool> {};

// Both ways out must do the same, apart from the line the key press logs first. Unlike the fade to
// the catalogue, this one hides the corner buttons at once.
TEST_P(FocusAreasLeaveTest, CloseAndTheBackKeyHideTheCornerButtonsAndFadeHomeViaWhite)
{
    const bool byKey = GetParam();
    enter();
    const auto before = mark();
    if (byKey) {
        pressBack();
    } else {
        tapNode("closeItem");
    }
    const auto lines = traceSince(before);
    const long sound = firstIndexOf(lines, kButtonSound);
    // The key's log line takes index 0, which moves the sound to 1; with the close button the
    // sound is the first line.
    EXPECT_EQ(sound, byKey ? 1 : 0);
    if (byKey) {
        EXPECT_EQ(lines[0], "log \"Key with keycode 6 pressed\"");
    }
    EXPECT_GT(firstIndexOf(lines, "scene replace MainMenuScene fade 1 255,255,255"), sound);
    EXPECT_THAT(traceSince(before, "effect "), ElementsAre(kButtonSound));
    ASSERT_TRUE(inTransition());
    // The outgoing screen is still drawn during the first half of the fade: without its corner buttons.
    EXPECT_FALSE(visibleNode("closeItem"));
    EXPECT_FALSE(visibleNode("privacyItem"));
    EXPECT_FALSE(visibleNode("moreItem"));
    EXPECT_TRUE(visibleNode(item(1)));
    // The fade lasts one second, and the extra frame lets it hand over to the main menu.
    advance(1.0 + kFrame);
    EXPECT_EQ(screen(), "MainMenuScene");
    EXPECT_FALSE(inTransition());
}

INSTANTIATE_TEST_SUITE_P(CloseOrBack, FocusAreasLeaveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BackKey" : "CloseButton"; });

TEST_F(FocusAreasSceneTest, OtherKeysOnlyLog)
{
    enter();
    const auto before = mark();
    // A key other than the one pressBack sends, whose code is 6 in the log: it must neither play a
    // sound nor leave the screen.
    key(82);
    EXPECT_THAT(traceSince(before), ElementsAre("log \"Key with keycode 82 pressed\""));
    EXPECT_EQ(screen(), "FocusAreasScene");
    EXPECT_TRUE(visibleNode("closeItem"));
}

// ---- the way in ----

TEST_F(FocusAreasSceneTest, TheMainMenusInfoButtonAndItsGateLeadHere)
{
    tapNode("infoButton");
    answerGate();
    // The gate's check takes 0.2 s and the fade 1 s; the two frames cover the steps between and
    // after them.
    advance(0.2 + 1.0 + 2 * kFrame);
    EXPECT_EQ(screen(), "FocusAreasScene");
    EXPECT_FALSE(inTransition());
    // Shows that the screen takes taps after a real transition, and not only when enter puts it up
    // directly.
    tapNode(item(2));
    EXPECT_THAT(shownHighlights(), ElementsAre(2));
}

} // namespace
