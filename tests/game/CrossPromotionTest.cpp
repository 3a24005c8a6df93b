/*
 * Drives the cross-promotion popup over the selection screen: when it appears, where its parts
 * sit, how it closes, and how the three-digit gate behind its download button behaves. SetUp
 * brings a game to the main menu, enterSelection raises or clears the pending flag and enters the
 * screen, and the tests then tap and let time pass. Results are read in two ways: from a dump of
 * the node tree, and from the trace lines written since a mark. A mark therefore has to be taken
 * just before the step under test, because digit taps write reports of their own.
 */
#include "GameFixture.h"

#include <algorithm>

#include "engine/nodes/SceneDump.h"
#include "game/common/CrossPromotion.h"
#include "game/selection/SelectionScene.h"
#include "game/settings/GameSettings.h"

namespace {

const std::string kCloseReport = "ga event \"SELECTION\" \"button tap\" \"CROSS PROMO CLOSE tapped\" 0";
const std::string kStoreReport = "ga event \"CROSS PROMO\" \"store button tap\" \"MARBLETOFT\" 0";
const std::string kStoreFlurry = "flurry event \"CROSS PROMO: MARBLETOFT store button tapped\"";
const std::string kStorePage = std::string("url open \"") + settings::kSiblingStorePage + "\"";

/// How many nodes of a dump carry this name.
int countNamed(const nlohmann::ordered_json& tree, const std::string& name)
{
    // A node without a name counts as an empty string here, so it never matches a real name.
    // Hidden nodes count as well, because nothing looks at whether the entry is shown.
    int count = tree.value("name", "") == name ? 1 : 0;
    if (const auto children = tree.find("children"); children != tree.end()) {
        for (const auto& child : *children) {
            count += countNamed(child, name);
        }
    }
    return count;
}

/// How many nodes a dump entry holds, itself included.
int countNodes(const nlohmann::ordered_json& tree)
{
    // A node without children gives 1; a menu with two plain items gives 1 + 1 + 1 = 3.
    int count = 1;
    if (const auto children = tree.find("children"); children != tree.end()) {
        for (const auto& child : *children) {
            count += countNodes(child);
        }
    }
    return count;
}

} // namespace

class CrossPromotionTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        reachMainMenu();
    }

    /// Enters the selection screen the way the last puzzle of a category leaves for it.
    void enterSelection(bool promoPending)
    {
        // The flag has to be set before createScene, since it decides whether this entry gets the
        // popup. Category 2 is also the card that stripAnswers taps.
        state().crossPromoPending = promoPending ? 1 : 0;
        state().category = 2;
        runtime->director().replaceScene(SelectionScene::createScene(runtime->director()));
        advance(1.0); // the scene change and the strip's scroll
    }

    // ---- what is on screen ----
    const nlohmann::ordered_json* shown(const std::string& name) const
    {
        // Takes a fresh dump into the shared member and returns a pointer into it. The next call
        // of shown, isShown or shownCentre replaces the dump, so a pointer from an earlier call
        // must not be used after it.
        tree = dump();
        return engine::findShownByName(tree, name);
    }
    bool isShown(const std::string& name) const { return shown(name) != nullptr; }
    engine::Vec2 shownCentre(const std::string& name) const
    {
        const auto* entry = shown(name);
        if (entry == nullptr) {
            ADD_FAILURE() << "nothing named '" << name << "' is on screen";
            return {};
        }
        const auto& box = (*entry)["box"];
        // The box holds x, y, width and height: [100, 50, 40, 20] has its centre at (120, 60).
        return {box[0].get<float>() + box[2].get<float>() / 2, box[1].get<float>() + box[3].get<float>() / 2};
    }
    void tapShown(const std::string& name) { tap(shownCentre(name)); }
    /// A point on a shown item that no shown item added after it to its menu covers: a
    /// corner of its box, just inside. The pictures' sizes decide which corner is free.
    engine::Vec2 freePointOn(const std::string& name) const
    {
        const auto boxOf = [](const nlohmann::ordered_json& entry) {
            const auto& b = entry["box"];
            return engine::Rect{{b[0].get<float>(), b[1].get<float>()}, {b[2].get<float>(), b[3].get<float>()}};
        };
        // This is the one dump taken in the method. The menus below are searched in the same tree,
        // which keeps the item pointer valid and lets it be compared by address.
        const auto* item = shown(name);
        const nlohmann::ordered_json* menu = nullptr;
        for (const char* menuName : {"popupMenu", "lockMenu"}) {
            const auto* candidate = engine::findShownByName(tree, menuName);
            // Comparing addresses, not names, makes sure that the menu found holds this very entry
            // and not another one with the same name.
            if (candidate != nullptr && item != nullptr && engine::findShownByName(*candidate, name) == item) {
                menu = candidate;
            }
        }
        if (menu == nullptr) {
            ADD_FAILURE() << "no shown menu item named '" << name << "'";
            return {};
        }
        const engine::Rect box = boxOf(*item);
        // Keeps the point off the edge of the box, where rounding could put the tap beside the
        // item.
        const float inset = 3;
        const engine::Vec2 corners[] = {{box.origin.x + inset, box.origin.y + inset},
                                        {box.origin.x + box.size.width - inset, box.origin.y + inset},
                                        {box.origin.x + inset, box.origin.y + box.size.height - inset},
                                        {box.origin.x + box.size.width - inset, box.origin.y + box.size.height - inset}};
        for (const engine::Vec2 corner : corners) {
            // Only the items added after it take a tap before it does.
            bool covered = false;
            // Becomes true once the loop has passed the item itself. For bannerItem the backdrop
            // before it is ignored, and only downloadItem and popupCloseItem can cover a corner.
            bool after = false;
            for (const auto& other : (*menu)["children"]) {
                const engine::Rect r = boxOf(other);
                covered = covered || (after && other["shown"] == true && corner.x >= r.minX() && corner.x <= r.maxX() &&
                                      corner.y >= r.minY() && corner.y <= r.maxY());
                // Updated after the cover test, so that the item never counts as covering itself.
                after = after || other["name"] == name;
            }
            if (!covered) {
                return corner;
            }
        }
        ADD_FAILURE() << "every corner of '" << name << "' is covered";
        return {};
    }

    // ---- the gate ----
    std::string inputText(int slot) const
    {
        // A slot whose label is on screen but not filled in can be told from one whose gate is
        // closed: the latter reads "<hidden>".
        const auto* label = shown("inputLabels." + std::to_string(slot));
        return label != nullptr ? (*label)["text"].get<std::string>() : "<hidden>";
    }

    /// Whether a category button answers a tap: it reports and starts the fade to the puzzle.
    bool stripAnswers()
    {
        // A tap that is answered starts leaving the selection screen. Callers therefore make this
        // their last check, or enter the screen anew afterwards.
        const auto before = mark();
        tapNode("categoryButtons.2");
        return !traceSince(before, "scene replace GameplayScene").empty();
    }

    /// Whether every category button has its touch switched off.
    bool stripIsOff() const
    {
        // One card that still takes touches is enough to make the result false.
        bool off = true;
        for (int k = 1; k <= SelectionScene::kCategoryCount; ++k) {
            off = off && node("categoryButtons." + std::to_string(k))["touchEnabled"] == false;
        }
        return off;
    }

    // The running scene's layer as a SelectionScene, or null when no scene runs or the child under
    // that tag is missing or of another class. Callers check for null or enter the selection
    // screen first.
    SelectionScene* selection() const
    {
        auto* scene = runtime->director().runningScene();
        return scene != nullptr ? dynamic_cast<SelectionScene*>(scene->childByTag(SelectionScene::kLayerTag)) : nullptr;
    }

    // Owns the entries that shown hands out pointers to. It is mutable so that the const helpers
    // can refresh it.
    mutable nlohmann::ordered_json tree;
};

// The pending flag works once: entering the screen with it raised shows the popup and lowers the
// flag. The second entry goes through replaceScene directly, because enterSelection would write
// the flag itself.
TEST_F(CrossPromotionTest, ShownOnlyOnTheEntryAfterAFinishedCategory)
{
    enterSelection(false);
    EXPECT_FALSE(hasNode("popupMenu"));

    enterSelection(true);
    EXPECT_EQ(state().crossPromoPending, 0);
    const auto popup = node("crossPromoPopup");
    EXPECT_EQ(popup["class"], "CrossPromotion");
    EXPECT_EQ(popup["tag"], 3);
    EXPECT_EQ(popup["z"], 9);
    EXPECT_EQ(node("popupMenu")["z"], 2);
    EXPECT_TRUE(isShown("bannerItem"));
    EXPECT_FALSE(hasNode("lockMenu")); // the gate is built by the download button only

    // While the popup is up, the cards beneath must not react, or a tap could start a puzzle
    // behind it.
    EXPECT_TRUE(stripIsOff());

    // The popup is consumed: the next entry has none.
    runtime->director().replaceScene(SelectionScene::createScene(runtime->director()));
    advance(1.0);
    EXPECT_FALSE(hasNode("popupMenu"));

    // The main menu's Play button leads to it too when the flag is up.
    start();
    reachMainMenu();
    state().crossPromoPending = 1;
    tapNode("playButton");
    advance(0.6);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_TRUE(isShown("popupMenu"));
}

// The order of the menu's children is also the order of precedence for taps: a later child gets
// the tap first. The backdrop must come first in the list, or it would take the taps meant for the
// banner and the buttons.
TEST_F(CrossPromotionTest, LaidOutAroundTheBannerInOrderOfPrecedence)
{
    enterSelection(true);
    const auto menu = node("popupMenu");
    std::vector<std::string> order;
    for (const auto& item : menu["children"]) {
        order.push_back(item["name"]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"popupBackdrop", "bannerItem", "downloadItem", "popupCloseItem"}));

    const engine::Size visible = runtime->director().visibleSize();
    const auto banner = node("bannerItem")["box"];
    const float bw = banner[2].get<float>(), bh = banner[3].get<float>();
    const auto close = node("popupCloseItem")["box"];
    const float cw = close[2].get<float>(), ch = close[3].get<float>();
    // Offsets are measured from the middle of the visible area in fractions of the banner and the
    // close button. With a 1000 by 400 banner the download button is at -224, -98; a 100 by 75
    // close button is at 500 - 12 = 488, 200 - 10 = 190.
    const struct {
        const char* name;
        float x, y;
    } expected[] = {
        {"popupBackdrop", visible.width / 2, visible.height / 2},
        {"bannerItem", visible.width / 2, visible.height / 2},
        {"downloadItem", visible.width / 2 - 0.224f * bw, visible.height / 2 - 0.245f * bh},
        {"popupCloseItem", visible.width / 2 + bw / 2 - 0.12f * cw, visible.height / 2 + bh / 2 - ch / 7.5f},
    };
    for (const auto& e : expected) {
        const auto pos = node(e.name)["pos"];
        EXPECT_NEAR(pos[0].get<float>(), e.x, 0.01) << e.name;
        EXPECT_NEAR(pos[1].get<float>(), e.y, 0.01) << e.name;
    }
    EXPECT_EQ(node("popupBackdrop")["scale"][0], 2);
}

// If the banner let the tap through, the backdrop behind it would close the popup and send the
// close report. An empty trace shows that the tap stopped at the banner.
TEST_F(CrossPromotionTest, BannerSwallowsTapsAndTheStripStaysOff)
{
    enterSelection(true);
    const auto before = mark();
    tap(freePointOn("bannerItem")); // away from the download and close buttons
    EXPECT_TRUE(traceSince(before, "ga event").empty());
    EXPECT_TRUE(isShown("popupMenu"));
    EXPECT_TRUE(stripIsOff());
}

// Both ways of closing must have the same result, so one body checks them in turn. Each round
// enters the screen again, since the round before removed the popup and started the fade to a
// puzzle.
TEST_F(CrossPromotionTest, BackdropAndCloseButtonCloseThePopupSilentlyAndFreeTheStrip)
{
    for (const bool onBackdrop : {true, false}) {
        enterSelection(true);
        const auto before = mark();
        if (onBackdrop) {
            tap(freePointOn("popupBackdrop"));
        } else {
            tapNode("popupCloseItem");
        }
        EXPECT_EQ(traceSince(before, "ga event"), std::vector<std::string>{kCloseReport}) << onBackdrop;
        EXPECT_TRUE(traceSince(before, "effect play").empty()) << onBackdrop;
        EXPECT_EQ(traceSince(before, "log \"Here\"").size(), 1u) << onBackdrop;
        EXPECT_FALSE(hasNode("crossPromoPopup")) << onBackdrop;
        ASSERT_NE(selection(), nullptr);
        // The scene's own pointer must be cleared along with the node, otherwise it would refer to
        // a popup that is gone.
        EXPECT_EQ(selection()->crossPromoPopup, nullptr);
        EXPECT_TRUE(stripAnswers()) << onBackdrop;
    }
}

// Here the popup runs as a scene of its own, with no selection screen around it. Its close button
// still reports, but the popup stays, and the gate has to work without that screen too.
TEST_F(CrossPromotionTest, OutsideTheSelectionScreenNothingRemovesThePopup)
{
    runtime->director().replaceScene(CrossPromotion::createScene(runtime->director()));
    advance(0.1);
    const auto before = mark();
    tapNode("popupCloseItem");
    EXPECT_EQ(traceSince(before, "ga event"), std::vector<std::string>{kCloseReport});
    EXPECT_TRUE(isShown("popupMenu"));

    // A passed gate still closes itself, reports and opens the page.
    tapNode("downloadItem");
    tapDigits(askedDigits());
    // Marked after the digits, because each of the three taps sends a "ga event" line that would
    // otherwise show up beside the store report.
    const auto passed = mark();
    advance(0.2);
    EXPECT_FALSE(isShown("lockMenu"));
    EXPECT_TRUE(isShown("popupMenu"));
    EXPECT_EQ(traceSince(passed, "ga event"), std::vector<std::string>{kStoreReport});
    EXPECT_EQ(traceSince(passed, "url open"), std::vector<std::string>{kStorePage});
}

TEST_F(CrossPromotionTest, TheGateReportsEachDigitTapAndItsOwnClose)
{
    enterSelection(true);
    tapNode("downloadItem");
    ASSERT_TRUE(isShown("lockMenu"));
    EXPECT_EQ(node("lockMenu")["z"], 10);
    EXPECT_EQ(inputText(1), "");
    const auto digits = askedDigits();
    // The digits are indexed up to 2 below, so a list of another length must end the test here.
    ASSERT_EQ(digits.size(), 3u);

    const auto before = mark();
    tapDigits({digits[0], digits[1]});
    // Picks a digit that is sure to differ from the third one asked: 4 gives 9, and 9 gives 8.
    // With the first two right, the answer is wrong in its last place alone.
    const int other = digits[2] == 9 ? 8 : 9;
    tapDigits({other}); // a wrong third digit
    tapDigits({digits[2]}); // a fourth tap changes nothing and reports nothing
    // The labels follow the position of the tap and not the digit, so the same three lines are
    // expected whatever digits the gate asks for. A fourth line would mean that the extra tap was
    // counted.
    EXPECT_EQ(traceSince(before, "ga event"),
              (std::vector<std::string>{"ga event \"MAIN MENU\" \"button tap\" \"APPS BUTTON tapped\" 0",
                                        "ga event \"MAIN MENU\" \"button tap\" \"INFO BUTTON tapped\" 0",
                                        "ga event \"MAIN MENU\" \"button tap\" \"STORE BUTTON tapped\" 0"}));
    EXPECT_EQ(traceSince(before, "flurry event"),
              (std::vector<std::string>{"flurry event \"MAIN MENU\" \"action\"=\"button tap\" \"label\"=\"APPS BUTTON tapped\"",
                                        "flurry event \"MAIN MENU\" \"action\"=\"button tap\" \"label\"=\"INFO BUTTON tapped\"",
                                        "flurry event \"MAIN MENU\" \"action\"=\"button tap\" \"label\"=\"STORE BUTTON tapped\""}));
    // The third slot still holds the wrong digit, so the fourth tap has not overwritten it.
    EXPECT_EQ(inputText(3), std::to_string(other));

    // A fresh gate, closed by its close button and by its backdrop: the popup stays up.
    for (const bool onBackdrop : {false, true}) {
        advance(1.0); // the wrong answer runs its course
        tapNode("downloadItem");
        // Marked once the gate is open, so that only the closing tap is in the trace.
        const auto closing = mark();
        if (onBackdrop) {
            tap(freePointOn("lockBackdrop"));
        } else {
            tapShown("lockClose");
        }
        EXPECT_EQ(traceSince(closing, "ga event"),
                  std::vector<std::string>{"ga event \"MAIN MENU\" \"button tap\" \"closed PARENT LOCK\" 0"});
        EXPECT_TRUE(traceSince(closing, "effect play").empty());
        EXPECT_FALSE(isShown("lockMenu"));
        EXPECT_TRUE(isShown("popupMenu"));
    }
}

// Follows a wrong answer step by step: 0.2 s until the check, 0.2 s of shaking, then a pause of
// 0.5 s before the gate closes. The gate goes away without a report or a page, and the popup stays
// with the strip still off.
TEST_F(CrossPromotionTest, AWrongAnswerShakesWaitsHalfASecondAndLeavesThePopupUp)
{
    enterSelection(true);
    tapNode("downloadItem");
    auto digits = askedDigits();
    std::swap(digits[0], digits[2]); // the right digits in the wrong order
    // The resting place has to be read before the answer sets the shake going.
    const float restingX = shownCentre("lockBase").x;
    tapDigits(digits);
    const auto before = mark();
    advance(0.2); // the check
    advance(0.05);
    // The first step moves the base sideways by a twentieth of its width: a base 600 wide moves by
    // 30.
    const float shake = 0.05f * shown("lockBase")->at("box")[2].get<float>();
    EXPECT_NEAR(shownCentre("lockBase").x, restingX + shake, 0.5);
    advance(0.15);
    EXPECT_NEAR(shownCentre("lockBase").x, restingX, 1e-3);
    // Stops one frame short of the half second. The gate must still be there, and the single frame
    // that follows must close it, which pins the pause to the frame.
    advance(0.5 - engine::HeadlessRuntime::kFrameSeconds);
    EXPECT_TRUE(isShown("lockMenu"));
    frame();
    EXPECT_FALSE(isShown("lockMenu"));

    EXPECT_TRUE(traceSince(before, "ga event").empty());
    EXPECT_TRUE(traceSince(before, "url open").empty());
    EXPECT_TRUE(isShown("popupMenu"));
    EXPECT_TRUE(stripIsOff());
}

TEST_F(CrossPromotionTest, TheRightAnswerClosesGateAndPopupThenReportsAndOpensTheSiblingsPage)
{
    enterSelection(true);
    tapNode("downloadItem");
    tapDigits(askedDigits());
    const auto before = mark();
    advance(0.2);
    const auto lines = traceSince(before);
    // Gives the index of a line's first appearance, or the number of lines when it is absent. A
    // missing line thus sorts behind every line present.
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    const auto end = static_cast<long>(lines.size());
    // Once the page is known to be in the trace, the comparisons below prove that the other lines
    // are there too: "Here" comes before the store report, the Flurry line directly after that
    // report, and the page after both.
    ASSERT_LT(at(kStorePage), end);
    EXPECT_LT(at("log \"Here\""), at(kStoreReport));
    EXPECT_EQ(at(kStoreFlurry), at(kStoreReport) + 1);
    EXPECT_LT(at(kStoreFlurry), at(kStorePage));
    EXPECT_EQ(traceSince(before, "url open").size(), 1u);

    EXPECT_FALSE(hasNode("crossPromoPopup"));
    EXPECT_FALSE(hasNode("lockMenu"));
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_TRUE(stripAnswers());
}

// The gate is built once and reused. Each opening must clear the old input, ask for digits again
// and leave no extra nodes behind, however the gate was closed before.
TEST_F(CrossPromotionTest, EveryDownloadTapShowsTheOneGateWithFreshDigits)
{
    enterSelection(true);
    tapNode("downloadItem");
    std::vector<std::vector<int>> asked{askedDigits()};
    tapDigits({asked[0][0]}); // half an answer, then closed
    tapShown("lockClose");
    for (int opening = 1; opening < 6; ++opening) {
        tapNode("downloadItem");
        EXPECT_EQ(inputText(1), "") << opening;
        asked.push_back(askedDigits());
        tapShown("lockClose");
    }
    // Fresh digits may repeat by chance, so a single later opening may equal the first. It is
    // enough that one of the five differs.
    EXPECT_GT(std::count_if(asked.begin() + 1, asked.end(), [&](const auto& digits) { return digits != asked[0]; }), 0);

    // Many openings, closed by the close button, by the backdrop and by a wrong answer, leave
    // one gate and the popup as large as it was.
    const auto nodesInPopup = [this] { return countNodes(node("crossPromoPopup")); };
    // The baseline is taken with the gate built but closed, the same state in which the count is
    // taken again after the loop.
    const int afterFirstOpenings = nodesInPopup();
    const engine::Vec2 download = centreOf("downloadItem");
    // The gate must be open while the positions of its close button and backdrop are read. The
    // loop then reuses these points instead of searching a new dump for every tap.
    tap(download);
    const engine::Vec2 close = shownCentre("lockClose");
    const engine::Vec2 backdrop = freePointOn("lockBackdrop");
    tap(close);
    for (int cycle = 0; cycle < 300; ++cycle) {
        tap(download);
        // Of the 300 cycles, 30 end in a wrong answer (9, 19, 29 and so on), 150 with the close
        // button on even cycles and 120 with the backdrop on the remaining odd ones.
        if (cycle % 10 == 9) {
            auto digits = askedDigits();
            std::swap(digits[0], digits[1]);
            tapDigits(digits);
            advance(0.2 + 0.2 + 0.5 + 0.05); // the check, the shake, the pause
            ASSERT_FALSE(isShown("lockMenu")) << cycle;
        } else {
            tap(cycle % 2 == 0 ? close : backdrop);
            ASSERT_FALSE(isShown("lockMenu")) << cycle;
        }
    }
    // The gate is closed here but still counted, since countNamed includes hidden nodes. Two would
    // mean that an opening had built another.
    EXPECT_EQ(countNamed(dump(), "lockMenu"), 1);
    EXPECT_EQ(nodesInPopup(), afterFirstOpenings);

    // The gate's answer passes.
    tapNode("downloadItem");
    tapDigits(askedDigits());
    const auto before = mark();
    advance(0.2);
    EXPECT_EQ(traceSince(before, "url open"), std::vector<std::string>{kStorePage});
    EXPECT_FALSE(hasNode("crossPromoPopup"));
}

// Opening the gate again must cancel what the wrong answer left running. Otherwise the old shake
// would go on moving the base, or the old pause would close the new gate.
TEST_F(CrossPromotionTest, AGateOpenedAgainDuringItsShakeStaysOpenWhereItBelongs)
{
    enterSelection(true);
    tapNode("downloadItem");
    const float restingX = shownCentre("lockBase").x;
    auto digits = askedDigits();
    std::swap(digits[0], digits[2]);
    tapDigits(digits);
    advance(0.2 + 0.05); // the check, then the first step of the shake
    // Makes sure that the base is off its place at this moment; without that the check after the
    // reopening would prove nothing.
    ASSERT_NE(shownCentre("lockBase").x, restingX);
    selection()->crossPromoPopup->fn_addParentLock(); // as the download button would
    // No time passes between the call and this check, so the base must be put back at once and not
    // by the rest of the shake.
    EXPECT_EQ(shownCentre("lockBase").x, restingX);
    // Longer than what was left of the old run, 0.15 s of shake and 0.5 s of pause, so a leftover
    // close would have struck by now.
    advance(2.0);
    EXPECT_TRUE(isShown("lockMenu"));
    EXPECT_EQ(inputText(1), "");
}
