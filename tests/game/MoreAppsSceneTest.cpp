/*
 * Tests the catalogue of apps from the settings tables up to the taps on its rows. The fixture
 * puts a store kind into the shared state, builds the scene for it, and finds rows and buttons by
 * name in the node dump. Taps go to real screen positions, so a row is first dragged into the
 * window between the button strips. Results are read from the trace, mostly as the complete list
 * of lines since a mark, so an extra sound, report or opened page fails as surely as a missing
 * one.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "engine/ui/Menu.h"
#include "game/moreapps/MoreAppsScene.h"
#include "game/settings/AnalyticsConfiguration.h"
#include "game/settings/GameSettings.h"
#include "game/settings/MoreAppsCatalogue.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = engine::HeadlessRuntime::kFrameSeconds;
constexpr const char* kButtonSound = "effect play \"audio/button.mp3\" once 1 0 1";

// The index of the first line that starts with a prefix, or -1.
long firstIndexOf(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test that doesn't scan the rest of the line.
        if (lines[i].rfind(prefix, 0) == 0) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }
std::string logLine(const std::string& text) { return "log " + quoted(text); }
std::string urlLine(const std::string& url) { return "url open " + quoted(url); }
// Builds the one report a store button makes. The label is the upper-case label of the catalogue
// row, not its title, which goes to the log line instead.
std::string storeEvent(const std::string& label)
{
    return "ga event \"MORE APPS\" \"store button tap\" " + quoted(label) + " 0";
}
std::string row(int index) { return "appRows." + std::to_string(index); }

// The index is the row number from 0, the same number as in "appRows.N" and in the tag of the
// row's buttons. It is not checked, so callers keep to 0 to 9.
const settings::CatalogueApp& catalogueApp(int index) { return settings::moreAppsCatalogue()[static_cast<std::size_t>(index)]; }

class MoreAppsSceneTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        reachMainMenu();
    }

    /// Shows the catalogue at once for a store, as a finished transition would.
    void enterWith(std::int32_t storeKind)
    {
        // Has to be set before the scene is created, because the rows get their store buttons
        // while it is built.
        state().storeKind = storeKind;
        runtime->director().replaceScene(MoreAppsScene::createScene(runtime->director()));
        frame();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(screen(), "MoreAppsScene");
    }
    MoreAppsScene* layer() const
    {
        auto* scene = runtime->director().runningScene();
        // Null when no scene runs, when the scene is empty, or when its first child is of another
        // type, for example after the menu has come back.
        return scene != nullptr && !scene->children().empty() ? dynamic_cast<MoreAppsScene*>(scene->children()[0]) : nullptr;
    }
    engine::Size visible() const { return runtime->director().visibleSize(); }

    /// The dump entry of a node inside row `index`, or null JSON when the row has none.
    nlohmann::ordered_json inRow(int index, const std::string& name) const
    {
        // The dump is kept in a local because rowEntry and found are pointers used after the
        // lookups. The entry is copied on return, so callers may keep it, but it shows the
        // positions of this moment and is stale after a drag.
        const auto tree = dump();
        const auto* rowEntry = engine::findByName(tree, row(index));
        if (rowEntry == nullptr) {
            // ADD_FAILURE records the error and goes on, since ASSERT can't be used in a function
            // that returns a value. A missing row is an error here; a missing node inside it is
            // left for the caller to judge.
            ADD_FAILURE() << "no " << row(index);
            return {};
        }
        const auto* found = engine::findByName(*rowEntry, name);
        return found != nullptr ? *found : nlohmann::ordered_json();
    }
    /// The names of the items in a row's store menu, in the order they were added.
    std::vector<std::string> rowItems(int index) const
    {
        std::vector<std::string> names;
        const auto menu = inRow(index, "storeMenu");
        for (const auto& item : menu["children"]) {
            names.push_back(item["name"]);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static engine::Vec2 centre(const nlohmann::ordered_json& entry)
    {
        const auto& box = entry["box"];
        // A box holds left, bottom, width and height, so {100, 40, 60, 20} has its centre at (130,
        // 50).
        return {box[0].get<float>() + box[2].get<float>() / 2, box[1].get<float>() + box[3].get<float>() / 2};
    }
    /// The band between the button strips, where the list shows its rows.
    float windowBottom() const { return node("appList")["box"][1].get<float>(); }
    float windowTop() const { return windowBottom() + node("appList")["viewSize"][1].get<float>(); }

    /// Drags the list, as a parent would, until a row's picture is in the middle of the window.
    void bringIntoView(int index)
    {
        const float x = node("appList")["box"][0].get<float>() + 20; // the left end of the pictures: no buttons there
        // The limit keeps a list that never settles from hanging the test. Positions are read
        // again on each pass, because the drag before has moved the row.
        for (int tries = 0; tries < 20; ++tries) {
            const float y = centre(inRow(index, "appPicture")).y;
            const float middle = (windowBottom() + windowTop()) / 2;
            // Close enough to the middle for a tap. Asking for an exact match could go on forever
            // over rounding.
            if (std::abs(y - middle) < 2) {
                return;
            }
            const float reach = (windowTop() - windowBottom()) * 0.8f;
            // One drag covers at most 80% of the window, so that it starts and ends inside the
            // list. With a window 500 high and a row 1000 below the middle, the shifts are 400,
            // 400 and 200.
            const float shift = std::clamp(middle - y, -reach, reach);
            // An upward drag starts near the bottom edge and a downward one near the top edge,
            // which leaves room for the full reach.
            const float from = shift > 0 ? windowBottom() + 10 : windowTop() - 10;
            const float offsetBefore = node("appList")["offset"].get<float>();
            drag({x, from}, {x, from + shift});
            // The first and last rows may never get to the middle. An offset that didn't change
            // means that the list is at its end, and the row is taken as it stands.
            if (node("appList")["offset"].get<float>() == offsetBefore) {
                return; // an end of the list: as far as it goes
            }
        }
        FAIL() << row(index) << " cannot be brought into view";
    }
    /// Brings a row into view and taps one of its buttons.
    void tapInRow(int index, const std::string& button)
    {
        bringIntoView(index);
        // Looked up after the scrolling, since the box from before would point to the button's old
        // place.
        const auto entry = inRow(index, button);
        ASSERT_FALSE(entry.is_null()) << row(index) << " has no " << button;
        const engine::Vec2 at = centre(entry);
        // A row stopped at an end of the list may have its button under a strip, where a tap would
        // go to something else. These checks stop the helper before such a tap.
        ASSERT_GT(at.y, windowBottom());
        ASSERT_LT(at.y, windowTop());
        tap(at);
    }
    /// Calls a store handler the way its button would, with an item tagged with the row.
    void callHandler(void (MoreAppsScene::*handler)(engine::MenuItem*), int index)
    {
        // A stand-alone item that is not put into a menu. The handler learns the row from its tag,
        // so this reaches handler and row pairs for which no button is on screen.
        auto* item = engine::MenuItem::create(runtime->director(), "0_moreSection/buttons/bn_amazon.png", "", nullptr);
        item->setTag(index);
        (layer()->*handler)(item);
    }
};

// ---- set-up ----

TEST_F(MoreAppsSceneTest, BuildsTheCornerButtonsAndAListOfTenRowsFromTheTopWithoutReports)
{
    const auto before = mark();
    enterWith(2);
    // Only lines with these prefixes are ruled out: building the screen may write others, such as
    // the scene change.
    EXPECT_THAT(traceSince(before, "ga "), IsEmpty());
    EXPECT_THAT(traceSince(before, "flurry "), IsEmpty());
    const float W = visible().width, H = visible().height;
    EXPECT_EQ(node("background")["image"], "0_moreSection/bgs/bg_moreApps.png");
    EXPECT_EQ(node("background")["pos"], nlohmann::ordered_json::array({W / 2, H / 2}));
    EXPECT_EQ(node("background")["z"], 1);
    EXPECT_EQ(node("cornerMenu")["z"], 10);
    EXPECT_EQ(node("privacyItem")["box"][0], 0);
    EXPECT_EQ(node("privacyItem")["box"][1], 0);
    const auto info = node("infoItem")["box"];
    EXPECT_NEAR(info[0].get<float>() + info[2].get<float>(), W, 0.01);
    EXPECT_EQ(info[1], 0);
    const auto close = node("closeItem");
    // The height of the close button sets the height of both strips, so the list window runs from
    // c to H - c. With H = 640 and c = 80 it starts at 80 and is 480 high.
    const float c = close["box"][3].get<float>();
    EXPECT_NEAR(close["pos"][0].get<float>(), W - close["box"][2].get<float>(), 0.01);
    EXPECT_NEAR(close["pos"][1].get<float>(), H - c, 0.01);

    const auto list = node("appList");
    const auto picture = inRow(0, "appPicture");
    // Taken from the box, so the scale of 1.2 is already in these sizes and must not be applied
    // again in the sums below.
    const float pw = picture["box"][2].get<float>(), ph = picture["box"][3].get<float>();
    EXPECT_EQ(list["kind"], "ListView");
    EXPECT_EQ(list["z"], 9);
    EXPECT_EQ(list["rows"], 10);
    EXPECT_EQ(list["offset"], 0);
    EXPECT_EQ(list["touchEnabled"], true);
    EXPECT_NEAR(list["viewSize"][0].get<float>(), W, 0.01);
    EXPECT_NEAR(list["viewSize"][1].get<float>(), H - 2 * c, 0.01);
    EXPECT_NEAR(list["pos"][0].get<float>(), W / 2 - pw / 2, 0.01);
    EXPECT_NEAR(list["pos"][1].get<float>(), c, 0.01);

    // Follows the stack downwards: row 0 must end at the top of the window, and each later row at
    // the bottom of the one before it. With pictures 200 high, rows are 220 high and lie 220
    // apart.
    float rowTop = windowTop();
    for (int index = 0; index < 10; ++index) {
        const auto entry = node(row(index));
        const auto pictureEntry = inRow(index, "appPicture");
        EXPECT_EQ(pictureEntry["image"], "0_moreSection/apps/ma_" + std::to_string(index + 1) + ".png");
        EXPECT_EQ(pictureEntry["scale"], nlohmann::ordered_json::array({1.2, 1.2}));
        EXPECT_NEAR(pictureEntry["box"][0].get<float>(), entry["box"][0].get<float>(), 0.02) << "at the row's lower-left corner";
        EXPECT_NEAR(pictureEntry["box"][1].get<float>(), entry["box"][1].get<float>(), 0.02);
        EXPECT_NEAR(entry["box"][2].get<float>(), pw, 0.01);
        EXPECT_NEAR(entry["box"][3].get<float>(), 1.1f * ph, 0.02) << "a tenth of the picture as space above";
        EXPECT_NEAR(entry["box"][1].get<float>() + entry["box"][3].get<float>(), rowTop, 0.02) << index;
        rowTop = entry["box"][1].get<float>();
        EXPECT_EQ(inRow(index, "storeMenu")["z"], 1);
    }
}

// ---- the rows' buttons for each store ----

// Per row: G Google Play with Amazon beside it, g Google Play alone, W and T the coming-soon
// badges of Wren and Tessel, S App Store, A Amazon, - nothing.
struct StoreLayoutCase {
    std::int32_t storeKind;
    const char* rows;
};

// Adds a parameter to the fixture, so each store layout runs as a test of its own with a fresh
// SetUp.
class MoreAppsStoreLayoutTest : public MoreAppsSceneTest, public ::testing::WithParamInterface<StoreLayoutCase> {};

TEST_P(MoreAppsStoreLayoutTest, EachRowShowsTheButtonsOfTheBuildsStoreBesideItsPicture)
{
    const StoreLayoutCase c = GetParam();
    enterWith(c.storeKind);
    for (int index = 0; index < 10; ++index) {
        const char code = c.rows[index];
        std::vector<std::pair<std::string, std::string>> expected; // name, picture; the main button first
        switch (code) {
        case 'G': expected = {{"googlePlayButton", "bn_googlePlay"}, {"amazonButton", "bn_amazon"}}; break;
        case 'g': expected = {{"googlePlayButton", "bn_googlePlay"}}; break;
        case 'W': expected = {{"comingSoonBadge", "bn_comingsoonWren"}}; break;
        case 'T': expected = {{"comingSoonBadge", "bn_comingsoonTessel"}}; break;
        case 'S': expected = {{"appStoreButton", "bn_appStore"}}; break;
        case 'A': expected = {{"amazonButton", "bn_amazon"}}; break;
        // A row marked "-" expects no items at all, and the position checks are skipped for it
        // because expected stays empty.
        default: break;
        }
        std::vector<std::string> names;
        for (const auto& [name, picture] : expected) {
            names.push_back(name);
        }
        // rowItems returns sorted names, so these are sorted too. expected keeps its own order,
        // since the position checks need the main button at index 0.
        std::sort(names.begin(), names.end());
        ASSERT_EQ(rowItems(index), names) << "row " << index;

        // Node positions are relative to the row, whose left edge is also that of the picture, so
        // the picture width iw serves as the x of its right edge.
        const float iw = inRow(index, "appPicture")["box"][2].get<float>();
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const auto entry = inRow(index, expected[k].first);
            EXPECT_EQ(entry["image"], "0_moreSection/buttons/" + expected[k].second + ".png");
            EXPECT_EQ(entry["tag"], index);
            EXPECT_EQ(entry["scale"], nlohmann::ordered_json::array({1.2, 1.2}));
            const float bw = entry["box"][2].get<float>(), bh = entry["box"][3].get<float>();
            const float x = entry["pos"][0].get<float>(), y = entry["pos"][1].get<float>();
            if (code == 'W' || code == 'T') {
                // A badge sits at the right edge like a main button but higher, at 1.5 instead of
                // 0.85 of its own height.
                EXPECT_NEAR(x, iw - 0.6f * bw, 0.02) << row(index);
                EXPECT_NEAR(y, 1.5f * bh, 0.02) << row(index);
            } else if (k == 0) {
                EXPECT_NEAR(x, iw - 0.6f * bw, 0.02) << row(index);
                EXPECT_NEAR(y, 0.85f * bh, 0.02) << row(index);
            } else {
                // The second button is placed from the main one. With iw = 600 and both 100 wide,
                // the main button is at 540 and spans 490 to 590; the other is at 430 and ends at
                // 480, which leaves a gap of 10.
                const auto main = inRow(index, expected[0].first);
                const float mainX = main["pos"][0].get<float>(), mainW = main["box"][2].get<float>();
                EXPECT_NEAR(x, mainX - mainW / 2 - 0.6f * bw, 0.02) << row(index);
                EXPECT_NEAR(y, 0.85f * bh, 0.02) << row(index);
                EXPECT_LT(entry["box"][0].get<float>() + bw, main["box"][0].get<float>()) << "to the left of the main button";
            }
        }
    }
}

// Store kind 2 mixes buttons by row, 1 and 3 give one kind of button throughout, and 0 and the
// unknown 7 give none. The last argument builds the test names, which may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, MoreAppsStoreLayoutTest,
                         ::testing::Values(StoreLayoutCase{2, "GggWGGTGGG"}, StoreLayoutCase{1, "SSSSSSSSSS"},
                                           StoreLayoutCase{3, "AAAAAAAAAA"}, StoreLayoutCase{0, "----------"},
                                           StoreLayoutCase{7, "----------"}),
                         [](const auto& info) { return "storeKind" + std::to_string(info.param.storeKind); });

// ---- the store handlers ----

TEST_F(MoreAppsSceneTest, GooglePlayButtonsLogReportToGoogleAnalyticsOnlyAndOpenTheRowsPage)
{
    enterWith(2);
    // Rows 3 and 6 are left out because they show a badge instead of this button.
    for (int index : {0, 1, 2, 4, 5, 7, 8, 9}) {
        // Marked before the row is scrolled into view, so the exact match below also requires that
        // the drags leave nothing in the trace.
        const auto before = mark();
        tapInRow(index, "googlePlayButton");
        EXPECT_THAT(traceSince(before),
                    ElementsAre(logLine(catalogueApp(index).title), storeEvent(catalogueApp(index).label), urlLine(catalogueApp(index).googlePlayLink)))
            << row(index);
    }
    // Row 4 is this game: the same page the rate-us answer leads to.
    EXPECT_EQ(catalogueApp(4).googlePlayLink, settings::kRateLink);
    EXPECT_EQ(catalogueApp(4).label, "TUMBLE COVE");
}

TEST_F(MoreAppsSceneTest, AmazonButtonsLogReportAndOpenTheRowsAmazonPage)
{
    enterWith(2);
    // The six rows marked G in the layout for store kind 2, which have both buttons.
    for (int index : {0, 4, 5, 7, 8, 9}) {
        const auto before = mark();
        tapInRow(index, "amazonButton");
        EXPECT_THAT(traceSince(before),
                    ElementsAre(logLine(catalogueApp(index).title), storeEvent(catalogueApp(index).label), urlLine(catalogueApp(index).amazonLink)))
            << row(index);
    }
}

struct DirectCallCase {
    int row;
    bool reports;
    bool opens;
};

TEST_F(MoreAppsSceneTest, TheAmazonHandlerOfRowsWithoutAnAmazonPageOnlyLogsOrReports)
{
    enterWith(2);
    // Rows 1 to 3 write the log line only, while row 6 also sends its report. Neither group opens
    // a page, though the button is missing from all four rows in this build.
    for (const DirectCallCase c : {DirectCallCase{1, false, false}, DirectCallCase{2, false, false},
                                   DirectCallCase{3, false, false}, DirectCallCase{6, true, false}}) {
        const auto before = mark();
        callHandler(&MoreAppsScene::bn_amazon_tapped, c.row);
        std::vector<std::string> expected{logLine(catalogueApp(c.row).title)};
        if (c.reports) {
            expected.push_back(storeEvent(catalogueApp(c.row).label));
        }
        EXPECT_EQ(traceSince(before), expected) << row(c.row);
    }
}

TEST_F(MoreAppsSceneTest, ComingSoonBadgesAndRowPicturesTakeTapsWithoutEffect)
{
    enterWith(2);
    for (int index : {3, 6}) {
        const auto before = mark();
        tapInRow(index, "comingSoonBadge");
        EXPECT_THAT(traceSince(before), IsEmpty()) << row(index);
        callHandler(&MoreAppsScene::bn_android_tapped, index);
        // Still compared with the mark from before the badge was tapped, so the tap and the direct
        // call together must leave nothing.
        EXPECT_THAT(traceSince(before), IsEmpty()) << "no Google Play page yet: " << row(index);
    }
    bringIntoView(5);
    const auto picture = inRow(5, "appPicture");
    const auto before = mark();
    // Near the left end of the picture, away from the store buttons on its right, so the tap meets
    // the picture alone.
    tap({picture["box"][0].get<float>() + 30, centre(picture).y});
    EXPECT_THAT(traceSince(before), IsEmpty());
    EXPECT_EQ(screen(), "MoreAppsScene");
}

TEST_F(MoreAppsSceneTest, AppStoreButtonsOpenTheAppStoreListsEntryOfTheirRowAndRowNineNothing)
{
    enterWith(1);
    const auto& list = settings::appStoreCatalogue();
    for (int index = 0; index < 10; ++index) {
        const auto before = mark();
        tapInRow(index, "appStoreButton");
        // The App Store list has nine entries for ten rows. This check has to come before the
        // lookup below, which would otherwise read past the end for row 9.
        if (index == 9) {
            EXPECT_THAT(traceSince(before), IsEmpty());
            continue;
        }
        const auto& entry = list[static_cast<std::size_t>(index)];
        // Title and link both come from the App Store list at the row's index, and that list has
        // an order of its own. Unlike the other stores' buttons, this one sends no report.
        EXPECT_THAT(traceSince(before), ElementsAre(logLine(entry.title), urlLine(entry.link))) << row(index);
    }
}

TEST_F(MoreAppsSceneTest, AnAmazonBuildReportsAndOpensWhereTheRowHasAPage)
{
    enterWith(3);
    for (int index = 0; index < 10; ++index) {
        const auto before = mark();
        tapInRow(index, "amazonButton");
        std::vector<std::string> expected{logLine(catalogueApp(index).title)};
        // Three outcomes are told apart: rows 1 to 3 only log, row 6 logs and reports, and the
        // others do both and open their page. A report therefore doesn't prove that a page exists.
        if (index == 0 || index >= 4) {
            expected.push_back(storeEvent(catalogueApp(index).label));
        }
        if (!catalogueApp(index).amazonLink.empty()) {
            expected.push_back(urlLine(catalogueApp(index).amazonLink));
        }
        EXPECT_EQ(traceSince(before), expected) << row(index);
    }
}

// ---- the list ----

TEST_F(MoreAppsSceneTest, ADragOnTheListScrollsAndPressesNoStoreButton)
{
    enterWith(2);
    // The drag starts on a button, so the press has to be given up once the finger moves.
    const engine::Vec2 from = centre(inRow(0, "googlePlayButton"));
    const auto before = mark();
    drag(from, {from.x, from.y + 150});
    EXPECT_THAT(traceSince(before), IsEmpty());
    // Dragging up by 150 raises the offset by the same 150: the offset grows as later rows come
    // into view.
    EXPECT_EQ(node("appList")["offset"], 150);
    EXPECT_NEAR(centre(inRow(0, "googlePlayButton")).y, from.y + 150, 0.02) << "the row follows the finger";

    // The list stops at its ends.
    drag({from.x, windowTop() - 5}, {from.x, windowBottom() + 5});
    EXPECT_EQ(node("appList")["offset"], 0);
    // The last row can't reach the middle of the window, so this helper ends when a drag no longer
    // moves the list, which is at the full range.
    bringIntoView(9);
    const float range = node("appList")["range"].get<float>();
    EXPECT_GT(range, 0);
    EXPECT_EQ(node("appList")["offset"].get<float>(), range);

    // A new visit starts at the top again.
    enterWith(2);
    EXPECT_EQ(node("appList")["offset"], 0);
}

TEST_F(MoreAppsSceneTest, RowsScrolledUnderTheButtonStripTakeNoTaps)
{
    enterWith(2);
    // Row 4's buttons half-way down the bottom strip, below the list's window.
    const float y = centre(inRow(4, "googlePlayButton")).y;
    ASSERT_LT(y, windowBottom() / 2);
    // The offset is absolute, and y was measured at offset 0, so the difference puts the button at
    // half the strip height. With a strip of 80 and y = 10, an offset of 30 moves it to 40.
    layer()->appList->setScrollOffset(windowBottom() / 2 - y);
    // Lets the new offset take effect before positions are read.
    frame();
    const auto before = mark();
    for (const char* button : {"googlePlayButton", "amazonButton"}) {
        const auto entry = inRow(4, button);
        ASSERT_NEAR(centre(entry).y, windowBottom() / 2, 0.02);
        // A plain tap is used because tapInRow would first scroll the row into the window and so
        // undo the set-up.
        tap(centre(entry));
    }
    EXPECT_THAT(traceSince(before), IsEmpty());
    EXPECT_EQ(screen(), "MoreAppsScene");
}

// ---- the corner buttons and the back key ----

TEST_F(MoreAppsSceneTest, PrivacyPlaysTheSoundThenOpensThePrivacyPageAndStays)
{
    enterWith(2);
    const auto before = mark();
    tapNode("privacyItem");
    EXPECT_THAT(traceSince(before), ElementsAre(kButtonSound, urlLine(settings::kPrivacyPage)));
    // Longer than the fades of 1 second that the other corner buttons start, so a delayed scene
    // change would show here.
    advance(1.5);
    EXPECT_EQ(screen(), "MoreAppsScene");
}

TEST_F(MoreAppsSceneTest, InfoFadesToTheFocusAreasWithTheCornerButtonsStillShown)
{
    enterWith(2);
    const auto before = mark();
    tapNode("infoItem");
    const auto lines = traceSince(before);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kButtonSound);
    // The sound is at index 0, so the scene change must come later. A missing line gives -1 and
    // fails as well.
    EXPECT_GT(firstIndexOf(lines, "scene replace FocusAreasScene fade 1 153,102,255"), 0);
    EXPECT_THAT(traceSince(before, "effect "), ElementsAre(kButtonSound));
    EXPECT_THAT(traceSince(before, "ga "), IsEmpty());
    // The transition is looked at after one frame, while the old screen is still part of the dump
    // and its buttons can be found.
    frame();
    ASSERT_TRUE(inTransition());
    for (const char* name : {"closeItem", "privacyItem", "infoItem"}) {
        EXPECT_TRUE(node(name)["visible"].get<bool>()) << name;
    }
    advance(1.0);
    EXPECT_EQ(screen(), "FocusAreasScene");
}

// The parameter is true for the back key and false for the close button. Both ways out share one
// body, so they can't drift apart unnoticed.
class MoreAppsLeaveTest : public MoreAppsSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MoreAppsLeaveTest, CloseAndTheBackKeyHideTheCornerButtonsAndFadeHomeViaWhite)
{
    const bool byKey = GetParam();
    enterWith(2);
    const auto before = mark();
    if (byKey) {
        pressBack();
    } else {
        tapNode("closeItem");
    }
    const auto lines = traceSince(before);
    const long sound = firstIndexOf(lines, kButtonSound);
    // The back key writes its log line first, which moves the sound from index 0 to 1. From there
    // on both ways must act alike.
    EXPECT_EQ(sound, byKey ? 1 : 0);
    if (byKey) {
        EXPECT_EQ(lines[0], "log \"Key with keycode 6 pressed\"");
    }
    EXPECT_GT(firstIndexOf(lines, "scene replace MainMenuScene fade 1 255,255,255"), sound);
    EXPECT_THAT(traceSince(before, "effect "), ElementsAre(kButtonSound));
    ASSERT_TRUE(inTransition());
    for (const char* name : {"closeItem", "privacyItem", "infoItem"}) {
        EXPECT_FALSE(node(name)["visible"].get<bool>()) << name;
    }
    // Only the corner buttons are hidden: the list stays visible while the screen fades.
    EXPECT_TRUE(node("appList")["visible"].get<bool>());
    // One frame more than the fade itself, like the single frame the info test runs before it
    // advances by 1 second.
    advance(1.0 + kFrame);
    EXPECT_EQ(screen(), "MainMenuScene");
}

INSTANTIATE_TEST_SUITE_P(CloseOrBack, MoreAppsLeaveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BackKey" : "CloseButton"; });

TEST_F(MoreAppsSceneTest, OtherKeysOnlyLog)
{
    enterWith(2);
    const auto before = mark();
    key(31);
    // The whole trace since the mark is matched, so a key that also played a sound or changed the
    // scene would fail.
    EXPECT_THAT(traceSince(before), ElementsAre("log \"Key with keycode 31 pressed\""));
    EXPECT_EQ(screen(), "MoreAppsScene");
}

TEST_F(MoreAppsSceneTest, TheShowcaseAndItsGateLeadHereAndRowZeroIsTheSiblingApp)
{
    // The only test here that arrives through the menu instead of enterWith. It sets no store
    // kind, so it depends on the fixture's own to give row 0 a Google Play button.
    tapNode("showcaseHolder");
    answerGate();
    // Long enough for the gate to let go and the 1 second fade to end. Stopping earlier would
    // leave the transition running when the row is tapped.
    advance(0.2 + 1.0 + 2 * kFrame);
    ASSERT_EQ(screen(), "MoreAppsScene");
    const auto before = mark();
    tapInRow(0, "googlePlayButton");
    EXPECT_THAT(traceSince(before, "url open"), ElementsAre(urlLine(settings::googlePlayPage(settings::kSiblingPackage))));
}

// ---- the build's settings ----

TEST(MoreAppsCatalogueTest, RowsHoldTheLinksTheirStoresHave)
{
    const auto& apps = settings::moreAppsCatalogue();
    const std::string googlePlay = "https://play.google.com/store/apps/details?id=";
    std::set<std::string> links;
    for (int index = 0; index < 10; ++index) {
        const auto& a = apps[static_cast<std::size_t>(index)];
        const bool comingSoon = index == 3 || index == 6;
        // Everything but rows 1 to 3 and 6. Row 6 is also marked as coming soon, so it has neither
        // link.
        const bool onAmazon = index == 0 || index == 4 || index == 5 || index >= 7;
        EXPECT_FALSE(a.title.empty()) << index;
        // The lambda takes an unsigned char because islower is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        EXPECT_TRUE(std::none_of(a.label.begin(), a.label.end(), [](unsigned char ch) { return std::islower(ch); })) << a.label;
        EXPECT_EQ(a.googlePlayLink.empty(), comingSoon) << index;
        EXPECT_EQ(a.amazonLink.empty(), !onAmazon) << index;
        if (!comingSoon) {
            EXPECT_EQ(a.googlePlayLink.rfind(googlePlay, 0), 0u) << a.googlePlayLink;
            // insert reports false in second when the link is already there, so a link copied from
            // another row is caught at the later of the two.
            EXPECT_TRUE(links.insert(a.googlePlayLink).second) << "two rows share " << a.googlePlayLink;
        }
    }
    EXPECT_EQ(apps[0].title, "Marbletoft");
    EXPECT_EQ(apps[0].label, "MARBLETOFT");
    EXPECT_EQ(apps[3].title, "Wren");
    EXPECT_EQ(apps[4].title, "Tumble Cove");
    EXPECT_EQ(apps[6].title, "Tessel");
    // The sibling's catalogue page is the package the cross-promotion popup opens.
    const std::string sibling = settings::kSiblingStorePage;
    // Cuts out the text between "id=" and the first "&". If "id=" is at 10 and "&" at 20, it takes
    // 20 - 10 - 3 = 7 characters from 13. The page address must therefore have a further parameter
    // after its id.
    const std::string id = sibling.substr(sibling.find("id=") + 3, sibling.find('&') - sibling.find("id=") - 3);
    EXPECT_EQ(apps[0].googlePlayLink, googlePlay + id);
    EXPECT_EQ(settings::kRateLink, googlePlay + settings::kGamePackage);
}

TEST(MoreAppsCatalogueTest, TheAppStoreListHoldsItsOwnOrderOfNineApps)
{
    const auto& apps = settings::moreAppsCatalogue();
    const auto& list = settings::appStoreCatalogue();
    // Maps each App Store entry to the catalogue row with the same title: entry 0 is row 1 and
    // entry 5 is row 0. A change to the order of either table has to be carried over here.
    const std::array<int, 9> rows = {1, 7, 3, 6, 4, 0, 5, 8, 9};
    std::set<std::string> links;
    for (std::size_t entry = 0; entry < list.size(); ++entry) {
        EXPECT_EQ(list[entry].title, apps[static_cast<std::size_t>(rows[entry])].title) << entry;
        EXPECT_EQ(list[entry].link.rfind("https://apps.apple.com/", 0), 0u) << list[entry].link;
        EXPECT_TRUE(links.insert(list[entry].link).second) << list[entry].link;
    }
    // Row 2 is the one catalogue app left out, which is why its index is absent from rows.
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [&](const auto& e) { return e.title == apps[2].title; }));
}

// The analytics keys come from the environment and never show up in a log line or the trace.
TEST_F(MoreAppsSceneTest, AnalyticsKeysComeFromTheEnvironmentAndAreNeverTraced)
{
    ::unsetenv(settings::kGoogleAnalyticsTrackingIdVariable);
    ::unsetenv(settings::kFlurryApiKeyVariable);
    // Both variables are removed first, so values from the shell that runs the tests can't affect
    // this half.
    const auto unset = settings::analyticsConfigurationFromEnvironment();
    EXPECT_FALSE(unset.hasGoogleAnalytics());
    EXPECT_FALSE(unset.hasFlurry());

    ::setenv(settings::kGoogleAnalyticsTrackingIdVariable, "UA-test-tracking-id-7", 1);
    ::setenv(settings::kFlurryApiKeyVariable, "flurry-test-key-42", 1);
    // The environment is read at the time of the call, so this second result sees the new values
    // while unset keeps the old ones.
    const auto configured = settings::analyticsConfigurationFromEnvironment();
    EXPECT_EQ(configured.googleAnalyticsTrackingId, "UA-test-tracking-id-7");
    EXPECT_EQ(configured.flurryApiKey, "flurry-test-key-42");

    // Starts again with the keys in place, then taps buttons that send reports, because those are
    // the lines in which a key could turn up.
    start();
    reachMainMenu();
    enterWith(2);
    tapInRow(0, "googlePlayButton");
    tapInRow(4, "amazonButton");
    ::unsetenv(settings::kGoogleAnalyticsTrackingIdVariable);
    ::unsetenv(settings::kFlurryApiKeyVariable);
    // The full output is searched, not just the lines since a mark, so start-up lines are covered
    // too.
    const std::string trace = traceOut.str();
    EXPECT_EQ(trace.find("UA-test-tracking-id-7"), std::string::npos);
    EXPECT_EQ(trace.find("flurry-test-key-42"), std::string::npos);
}

} // namespace
