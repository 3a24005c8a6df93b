// Every screen fits every device: at each rung of the design-resolution ladder, and on
// portrait and odd frames, everything a child or a parent can touch lies wholly inside the
// visible part of the screen, and every puzzle can be finished by dragging each piece onto
// its outline.

#include <cstdio>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/core/Director.h"
#include "game/parents/FocusAreasScene.h"
#include "game/moreapps/MoreAppsScene.h"
#include "game/selection/SelectionScene.h"

namespace {

// Size of a device's frame, and the parameter that each test below runs with.
struct Frame {
    int width;
    int height;
};

// Serves in failure messages and as the suffix of the test names, for example "1024x768".
// GoogleTest needs such suffixes to be unique and made of letters, digits and underscores, so a
// frame may be listed only once.
std::string describe(Frame f)
{
    return std::to_string(f.width) + "x" + std::to_string(f.height);
}

// Rungs 1 to 7 with their usual frames, then portrait frames and frames no rung was made for.
const Frame kFrames[] = {
    {2048, 1536}, {2048, 1200}, {1920, 1080}, {1024, 768}, {1024, 600}, {1280, 720}, {960, 480}, {800, 480},
    {600, 1024},  {768, 1024},  {480, 800},   {1080, 1920}, {2560, 1440}, {1366, 768}, {2960, 1440}, {1024, 1366},
};

// A box that starts 0.4 outside the visible edge still passes; one at 0.6 fails.
constexpr float kSlack = 0.5f; // rounding of boxes in the dump

// Starts the game at the frame under test, then checks dumps of each screen against the visible
// rectangle. The boxes in a dump and that rectangle share one coordinate system, so they can be
// compared directly.
class FitTest : public GameplayFixture, public ::testing::WithParamInterface<Frame> {
protected:
    void SetUp() override
    {
        start({static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
        reachMainMenu();
    }

    // The origin matters as well as the size: when the design is cropped to the frame, the visible
    // part need not start at 0, 0.
    engine::Rect visible() const
    {
        const engine::Director& director = runtime->director();
        return {director.visibleOrigin(), director.visibleSize()};
    }

    static bool inside(const engine::Rect& outer, const nlohmann::ordered_json& box)
    {
        const float x = box[0], y = box[1], w = box[2], h = box[3];
        return x >= outer.minX() - kSlack && y >= outer.minY() - kSlack && x + w <= outer.maxX() + kSlack &&
               y + h <= outer.maxY() + kSlack;
    }

    static std::string text(const nlohmann::ordered_json& box)
    {
        char line[96];
        std::snprintf(line, sizeof line, "[%.1f, %.1f, %.1f, %.1f]", box[0].get<float>(), box[1].get<float>(),
                      box[2].get<float>(), box[3].get<float>());
        return line;
    }

    // Every shown button and menu item outside the scroll and list windows (whose rows scroll
    // in and out of view), and not a full-screen backdrop that only stops touches.
    void collectTouchable(const nlohmann::ordered_json& entry, std::vector<const nlohmann::ordered_json*>& found) const
    {
        // Returning here drops the entry with everything below it, so a button inside a hidden
        // panel is left out too. An entry without a "shown" value is taken as shown.
        const std::string kind = entry.value("kind", "");
        if (kind == "ScrollView" || kind == "ListView" || entry.value("shown", true) == false) {
            return;
        }
        const std::string name = entry.value("name", "");
        // The length test must come first: for a name shorter than eight characters the
        // subtraction would wrap around. In "rateBackdrop" the comparison starts at position 4.
        const bool backdrop = name.size() >= 8 && name.compare(name.size() - 8, 8, "Backdrop") == 0;
        if ((kind == "Button" || kind == "MenuItem") && !backdrop) {
            // The pointer leads into the caller's tree, which has to outlive the list.
            found.push_back(&entry);
        }
        // Also reached for buttons and backdrops, so anything touchable nested in them is still
        // found.
        if (entry.contains("children")) {
            for (const auto& child : entry["children"]) {
                collectTouchable(child, found);
            }
        }
    }

    // Fails for each touchable node (and each named one) that is not wholly on screen.
    void expectOnScreen(const std::string& where, const std::vector<std::string>& alsoNamed = {})
    {
        const auto tree = dump();
        std::vector<const nlohmann::ordered_json*> touchable;
        collectTouchable(tree, touchable);
        // Named nodes bypass the filter above. That brings in labels, outlines and cards inside a
        // scroll window, and a name that is missing counts as a failure.
        for (const auto& name : alsoNamed) {
            const auto* entry = engine::findByName(tree, name);
            if (entry == nullptr) {
                ADD_FAILURE() << where << ": no node named " << name;
            } else {
                touchable.push_back(entry);
            }
        }
        // With an empty list the loop below would pass without having checked anything.
        ASSERT_FALSE(touchable.empty()) << where;
        const engine::Rect frame = visible();
        for (const auto* entry : touchable) {
            EXPECT_TRUE(inside(frame, (*entry)["box"]))
                << describe(GetParam()) << " " << where << ": " << entry->value("name", entry->value("kind", "")) << " at "
                << text((*entry)["box"]) << " outside the visible " << frame.minX() << ", " << frame.minY() << ", "
                << frame.size.width << " x " << frame.size.height;
        }
    }

    // The strip's card nearest the middle of the screen.
    std::string middleCard() const
    {
        const auto tree = dump();
        const engine::Rect frame = visible();
        std::string nearest;
        float best = 1e9f;
        for (int k = 1; k <= 8; ++k) {
            const auto* card = engine::findByName(tree, "categoryButtons." + std::to_string(k));
            if (card == nullptr) {
                continue;
            }
            const auto& box = (*card)["box"];
            // Horizontal distance between the card's centre and that of the visible area. A card
            // at x 400 with width 200 is 12 away from the middle of a 1024 wide screen that starts
            // at 0. On a tie the lower number stays.
            const float off = std::abs(box[0].get<float>() + box[2].get<float>() / 2 - (frame.minX() + frame.size.width / 2));
            if (off < best) {
                best = off;
                nearest = "categoryButtons." + std::to_string(k);
            }
        }
        return nearest;
    }
};

TEST_P(FitTest, TheTitleAndTheGateFit)
{
    expectOnScreen("title", {"playButton", "infoButton"});
    tapNode("infoButton");
    advance(0.5);
    ASSERT_TRUE(hasNode("lockClose"));
    expectOnScreen("gate", {"lockClose", "digitButtons.1", "digitButtons.7", "digitButtons.9"});
}

// Only the card in the middle has to fit whole, as the strip scrolls and its outer cards may hang
// over the edge. The flag is written before both entries, so the first runs without the popup and
// the second with it.
TEST_P(FitTest, TheStripAndThePopupFit)
{
    state().crossPromoPending = 0;
    state().category = 1;
    runtime->director().replaceScene(SelectionScene::createScene(runtime->director()));
    advance(1.5);
    expectOnScreen("strip", {"backButton", middleCard()});
    state().crossPromoPending = 1;
    state().category = 4;
    runtime->director().replaceScene(SelectionScene::createScene(runtime->director()));
    advance(1.5);
    ASSERT_TRUE(hasNode("downloadItem"));
    expectOnScreen("popup", {"downloadItem", "popupCloseItem"});
}

TEST_P(FitTest, TheParentsScreensAndTheRatePromptFit)
{
    // At 0 the rate prompt stays away and the plain screen is measured. The value 2 set further
    // down brings the prompt up on the next entry, which the assertion on its backdrop confirms.
    store().setInteger("rateCounter", 0);
    runtime->director().replaceScene(FocusAreasScene::createScene(runtime->director()));
    frame();
    expectOnScreen("focus areas");
    runtime->director().replaceScene(MoreAppsScene::createScene(runtime->director()));
    frame();
    expectOnScreen("catalogue");
    store().setInteger("rateCounter", 2);
    runtime->director().replaceScene(FocusAreasScene::createScene(runtime->director()));
    frame();
    ASSERT_TRUE(hasNode("rateBackdrop"));
    expectOnScreen("rate prompt");
}

// The settings button shares its corner with nothing; its card, with every row, fits.
TEST_P(FitTest, TheSettingsCardFitsAndItsButtonCoversNoOtherButton)
{
    store().setInteger("rateCounter", 0);
    runtime->director().replaceScene(FocusAreasScene::createScene(runtime->director()));
    frame();
    const auto tree = dump();
    std::vector<const nlohmann::ordered_json*> touchable;
    collectTouchable(tree, touchable);
    // A reference into the tree dumped above, so it describes the screen before the card is
    // opened. The check of the open card takes a dump of its own.
    const auto& button = (*engine::findByName(tree, "settingsItem"))["box"];
    // Two boxes overlap when they do so on both axes. The comparisons are strict, so boxes that
    // merely share an edge, such as x 0 to 10 and x 10 to 20, do not count.
    const auto overlaps = [](const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
        return a[0].get<float>() < b[0].get<float>() + b[2].get<float>() && b[0].get<float>() < a[0].get<float>() + a[2].get<float>() &&
               a[1].get<float>() < b[1].get<float>() + b[3].get<float>() && b[1].get<float>() < a[1].get<float>() + a[3].get<float>();
    };
    for (const auto* entry : touchable) {
        // The button is in the list itself and would always overlap its own box.
        if (entry->value("name", "") != "settingsItem") {
            EXPECT_FALSE(overlaps(button, (*entry)["box"])) << describe(GetParam()) << ": over " << entry->value("name", "");
        }
    }
    tapNode("settingsItem");
    ASSERT_TRUE(hasNode("settingsBackdrop"));
    expectOnScreen("settings card", {"settingsTitle", "musicRowTitle", "keepInGameRowHint", "soundsRowState"});
}

// Plays all 24 puzzles on the frame. A failed assertion ends the run for that frame, since the
// puzzles after it could not be reached in a known state.
TEST_P(FitTest, EveryPuzzleFitsAndCanBeFinished)
{
    for (int category = 1; category <= 8; ++category) {
        for (int level = 1; level <= 3; ++level) {
            const std::string where = "puzzle " + std::to_string(category) + "_" + std::to_string(level);
            // Puts the level under test first and the other two behind it: level 1 gives 1, 2, 3,
            // level 2 gives 2, 3, 1 and level 3 gives 3, 1, 2.
            enterPuzzle(category, {level, level % 3 + 1, (level + 1) % 3 + 1});
            advance(0.1);
            expectOnScreen(where, {"box", "outlines.1", "outlines.2", "outlines.3", "outlines.4", "outlines.5", "outlines.6"});
            for (int placed = 0; placed < 6; ++placed) {
                // The piece to place is asked for anew each round, because placing one changes
                // what is on offer. Zero means that nothing is offered, and the puzzle could not
                // be finished.
                const int n = offeredPiece();
                ASSERT_NE(n, 0) << describe(GetParam()) << " " << where << ", placement " << placed + 1;
                drag(centreOf(pieceName(n)), centreOf(outlineName(n)), 4);
            }
            advance(10); // the longest win delay and the celebration
            ASSERT_TRUE(node("nextItem").value("shown", false)) << describe(GetParam()) << " " << where << " not finished";
            expectOnScreen(where + " celebration", {"nextItem", "replayItem"});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, FitTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<Frame>& info) { return describe(info.param); });

} // namespace
