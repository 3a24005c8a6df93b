/*
 * Drives the category selection screen in a headless engine and checks node layout, scroll
 * offsets, play state and the ordered trace of side effects such as analytics, sounds and scene
 * changes. The fixture starts a game, makes sure the strip has a background picture and walks to
 * the main menu; a test then enters by writing the play state and replacing the scene, or by
 * tapping Play. Checks on side effects take a mark, perform an action and compare the trace lines
 * written since that mark. Nodes are looked up by name in a dump of the running scene, so
 * positions are read afresh after each drag or wait.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "GameFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "game/common/CrossPromotion.h"
#include "game/selection/SelectionScene.h"

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One simulated frame in seconds. Waits add one or two of these to a duration so that an action
// due exactly at its end has been stepped past it, or subtract one to look just before the end.
constexpr double kFrame = engine::HeadlessRuntime::kFrameSeconds;
// Ordered by category number and read as kLabels[k - 1], so category 2 gives "FARM ANIMALS
// tapped". Reordering the entries breaks the expected reports.
const std::array<const char*, 8> kLabels = {"WILD ANIMALS tapped", "FARM ANIMALS tapped", "BIRDS tapped",
                                            "TRANSPORT tapped",    "INSECTS tapped",      "FRUITS tapped",
                                            "VEGETABLES tapped",   "FLOWERS tapped"};

// Categories count from 1 here and in the node names: button(3) is "categoryButtons.3".
std::string button(int k) { return "categoryButtons." + std::to_string(k); }
std::string label(int k) { return "categoryLabels." + std::to_string(k); }

// The index of the first line that starts with a prefix, or -1.
long firstIndexOf(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With a start position of 0, rfind can match only at the beginning of the line, which
        // makes this a prefix test.
        if (lines[i].rfind(prefix, 0) == 0) {
            return static_cast<long>(i);
        }
    }
    // The signed result lets callers assert that it is at least 0 before they use it as an index.
    return -1;
}

// Writes the header of a PNG of the given size: all the engine reads of a picture.
void writePngHeader(const fs::path& file, std::uint32_t width, std::uint32_t height)
{
    // An ofstream does not create missing folders, so without this the open would fail and nothing
    // would be written.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.write(reinterpret_cast<const char*>(signature), 8);
    // PNG stores its integers with the most significant byte first, so the bytes are shifted out
    // by hand instead of copied from memory. A width of 1280 (0x500) is written as 0, 0, 5, 0.
    const auto bigEndian = [&out](std::uint32_t v) {
        const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        out.write(bytes, 4);
    };
    // Length of the IHDR data: four bytes each for width and height, plus five single-byte fields.
    bigEndian(13);
    out.write("IHDR", 4);
    bigEndian(width);
    bigEndian(height);
    // The first five bytes complete IHDR (8 bits per channel, RGBA, default compression and
    // filter, no interlacing). The last four occupy the place of the checksum and are not
    // computed.
    const char rest[9] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.write(rest, 9);
}

class SelectionSceneTest : public GameFixture {
protected:
    void SetUp() override
    {
        // The base must run first, because prepare() works through the runtime.
        GameFixture::SetUp();
        prepare();
    }
    void TearDown() override
    {
        // The base finishes before the folder goes, so the picture stays in place for as long as
        // the base's own teardown runs.
        GameFixture::TearDown();
        std::error_code ignored;
        // The overload with an error code reports failure there instead of throwing, and a folder
        // that was never created is no error.
        fs::remove_all(overlay, ignored);
    }

    /// A fresh game on another seed, at the main menu.
    void restart(std::uint32_t seed)
    {
        start({1280, 720}, seed);
        // A new start needs its own search path check and walk to the main menu. If the overlay
        // picture is needed again, it is simply rewritten for the current visible size.
        prepare();
    }

    // The strip is only a strip when its background is about screen-wide; while the asset
    // pack lacks the picture (a 64-point placeholder would make a strip shorter than the
    // screen), a screen-wide one is laid over it.
    void prepare()
    {
        auto& resources = runtime->director().resources();
        // An empty path means the picture was not found. When the asset pack has it, neither the
        // overlay nor the search paths are touched.
        if (resources.fullPath("selection/bg_selection.png").empty()) {
            const engine::Size visible = runtime->director().visibleSize();
            writePngHeader(overlay / "selection" / "bg_selection.png", static_cast<std::uint32_t>(visible.width),
                           static_cast<std::uint32_t>(visible.height));
            // The overlay goes first and the existing paths follow in their old order, since the
            // list passed on must still lead to all the other assets.
            std::vector<std::string> paths{overlay.string()};
            for (const auto& path : resources.searchPaths()) {
                paths.push_back(path);
            }
            resources.setSearchPaths(paths);
        }
        // Comes after the search paths are set, so the scenes built from here on can find the
        // picture.
        reachMainMenu();
    }

    /// Enters the selection screen the way the puzzle scene does: with the play state set.
    void enterWith(std::int32_t category, std::int32_t crossPromoPending = 0)
    {
        // Both fields are written before createScene, so the scene finds them however early in its
        // construction it reads them.
        state().category = category;
        state().crossPromoPending = crossPromoPending;
        runtime->director().replaceScene(SelectionScene::createScene(runtime->director()));
        frame();
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // statement.
        ASSERT_EQ(screen(), "SelectionScene");
    }
    /// Enters from the main menu's Play button and waits for the slide to end.
    void enterFromMainMenu()
    {
        tapNode("playButton");
        // Half a second for the slide, plus two frames of slack for it to begin and finish.
        advance(0.5 + 2 * kFrame);
        ASSERT_EQ(screen(), "SelectionScene");
        ASSERT_FALSE(inTransition());
    }

    SelectionScene* layer() const
    {
        auto* scene = runtime->director().runningScene();
        // Gives null when no scene runs or when the tagged child is of another type, so tests can
        // assert on it.
        return scene != nullptr ? dynamic_cast<SelectionScene*>(scene->childByTag(SelectionScene::kLayerTag)) : nullptr;
    }
    float visibleWidth() const { return runtime->director().visibleSize().width; }
    float visibleHeight() const { return runtime->director().visibleSize().height; }
    // Zero at the left end and negative as the strip moves left, down to -range() at the right
    // end.
    float offset() const { return node("scrollView")["offset"].get<float>(); }
    float range() const { return node("scrollView")["range"].get<float>(); }

    /// Drags the strip, as a child would, until a category button is wholly on screen.
    void bringIntoView(int k)
    {
        // Example with a width of 1280 and a button spanning 1500 to 1700: the wanted shift is 640
        // - 1600 = -960, clamped to -896, so the finger goes from 1088 to 192. The button then
        // spans 604 to 804 and the next pass returns.
        const float w = visibleWidth();
        const float y = visibleHeight() * 0.05f;
        // The bound turns a button that can never fit into a test failure instead of an endless
        // loop.
        for (int tries = 0; tries < 20; ++tries) {
            const auto box = node(button(k))["box"];
            const float left = box[0].get<float>(), right = left + box[2].get<float>();
            // Being wholly visible is enough; the first and last buttons may never reach the
            // centre, because the strip stops at its ends.
            if (left >= 0 && right <= w) {
                return;
            }
            const float shift = std::clamp(w / 2 - (left + right) / 2, -w * 0.7f, w * 0.7f);
            // Starting on the side opposite to the movement keeps even the longest drag, 0.7 of
            // the width, between 0.15 and 0.85 of the screen.
            const float from = shift < 0 ? w * 0.85f : w * 0.15f;
            drag({from, y}, {from + shift, y});
        }
        FAIL() << button(k) << " cannot be brought into view";
    }

    void expectStripTouch(bool enabled)
    {
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(node(button(k))["touchEnabled"], enabled) << button(k);
        }
    }

    // The process id keeps test processes running side by side from deleting each other's folder.
    // It is only a path until prepare() has to write the picture.
    fs::path overlay = fs::temp_directory_path() / ("tumblecove-selection-" + std::to_string(::getpid()));
};

// ---- entry ----

struct EntryCase {
    std::int32_t category;
    // False for categories outside 1 to 8; percent and duration are then not read.
    bool scrolls;
    // Share of the scroll range: 0 is the left end, 100 the right end.
    float percent;
    // In seconds.
    double duration;
};

class SelectionEntryTest : public SelectionSceneTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(SelectionEntryTest, OpensScrolledToTheCategoryInThePlayState)
{
    const EntryCase c = GetParam();
    enterWith(c.category);
    const auto strip = node("scrollView");
    ASSERT_GT(range(), 0);
    // The frame run by enterWith has passed, yet the strip is still at the left end: the scroll
    // starts from there whatever the category.
    EXPECT_EQ(offset(), 0);
    if (!c.scrolls) {
        EXPECT_FALSE(strip.contains("autoScroll"));
        // Longer than the longest scroll in the table, so one that started without being listed
        // would show up as a changed offset.
        advance(1.5);
        EXPECT_EQ(offset(), 0);
        return;
    }
    ASSERT_TRUE(strip.contains("autoScroll"));
    EXPECT_NEAR(strip["autoScroll"]["toPercent"].get<double>(), c.percent, 1e-3);
    EXPECT_EQ(strip["autoScroll"]["duration"].get<double>(), c.duration);
    EXPECT_TRUE(strip["autoScroll"]["attenuated"].get<bool>());

    // With a range of 1000 and 27.7 percent the strip must land at -277.
    const float target = -range() * c.percent / 100.0f;
    advance(c.duration - kFrame);
    // Category 1 scrolls to where it already is, so an early landing cannot be told apart there.
    if (target != 0) {
        EXPECT_NE(offset(), target) << "landed before the end of its duration";
    }
    // This last frame must both land the strip and drop the finished scroll from the dump.
    frame();
    EXPECT_NEAR(offset(), target, 0.01);
    EXPECT_FALSE(node("scrollView").contains("autoScroll"));
}

// Categories 0 and 9 lie just outside the valid range and must leave the strip still. Test names
// come from the category number, so each number may appear once.
INSTANTIATE_TEST_SUITE_P(Categories, SelectionEntryTest,
                         ::testing::Values(EntryCase{1, true, 0, 1.0}, EntryCase{2, true, 12.7f, 0.1},
                                           EntryCase{3, true, 27.7f, 0.1}, EntryCase{4, true, 42.2f, 0.1},
                                           EntryCase{5, true, 57.2f, 0.1}, EntryCase{6, true, 72, 0.1},
                                           EntryCase{7, true, 87, 0.1}, EntryCase{8, true, 100, 1.0},
                                           EntryCase{0, false, 0, 0}, EntryCase{9, false, 0, 0}),
                         [](const auto& info) { return "Category" + std::to_string(info.param.category); });

TEST_F(SelectionSceneTest, FromTheMainMenuItReportsStartsTheMusicAndOpensAtTheLeftEnd)
{
    const auto bookmark = mark();
    enterFromMainMenu();
    const auto lines = traceSince(bookmark);
    // The tap and the menu may write lines of their own first, so the block is located by its
    // first line. The four lines after it must then follow with nothing in between.
    const long screenView = firstIndexOf(lines, "ga screen \"SCREEN: Selection\"");
    ASSERT_GE(screenView, 0);
    EXPECT_EQ(lines[screenView + 1], "flurry event \"SCREEN: Selection\"");
    EXPECT_EQ(lines[screenView + 2], "music stop");
    EXPECT_EQ(lines[screenView + 3], "music preload \"audio/bg_mainMenu.mp3\"");
    EXPECT_EQ(lines[screenView + 4], "music play \"audio/bg_mainMenu.mp3\" loop");

    EXPECT_EQ(state().category, 1);
    EXPECT_EQ(offset(), 0);
    EXPECT_FALSE(hasNode("crossPromoPopup"));
    expectStripTouch(true);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(node("scrollView")["swallowTouches"], false);
    EXPECT_EQ(node("scrollView")["scrollBar"], false);
}

TEST_F(SelectionSceneTest, StripIsLaidOutFromThePictureSizes)
{
    enterWith(1);
    const float w = visibleWidth(), h = visibleHeight();
    const auto background = node("backgroundSprite");
    EXPECT_EQ(background["z"], 0);
    EXPECT_NEAR(background["pos"][0].get<float>(), w / 2, 0.01);
    EXPECT_NEAR(background["pos"][1].get<float>(), h / 2, 0.01);
    const auto strip = node("scrollView");
    EXPECT_EQ(strip["z"], 3);
    // The scrollable width is a multiple of the picture's width: a picture 1280 wide gives 6720.
    // This is why prepare() cares about the size of the background.
    EXPECT_NEAR(strip["innerSize"][0].get<float>(), background["box"][2].get<float>() * 5.25f, 0.01);
    EXPECT_NEAR(strip["innerSize"][1].get<float>(), h, 0.01);
    EXPECT_EQ(node("backMenu")["z"], 4) << "over the strip (3), under the popup (9)";

    const auto back = node("backButton");
    const float backW = back["box"][2].get<float>(), backH = back["box"][3].get<float>();
    // The centre lies two thirds of the button's size from the left and top edges: a button 90
    // wide sits at x = 60.
    EXPECT_NEAR(back["pos"][0].get<float>(), backW / 1.5f, 0.01);
    EXPECT_NEAR(back["pos"][1].get<float>(), h - backH / 1.5f, 0.01);

    const auto firstLabel = node(label(1));
    const float labelH = firstLabel["box"][3].get<float>();
    // All labels share one height. The first label's value serves as the reference in the loop and
    // is itself checked against the screen height at the end.
    const float labelY = firstLabel["pos"][1].get<float>();
    float x = 0;
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const auto b = node(button(k));
        const auto l = node(label(k));
        const float bw = b["box"][2].get<float>(), bh = b["box"][3].get<float>();
        // The back button's width serves as the margin and as the gap. With 90 for it and cards
        // 200 wide, the centres are 190, 480 and 770, which leaves 90 between neighbouring cards.
        x = k == 1 ? backW + bw * 0.5f : x + backW + bw;
        EXPECT_NEAR(b["pos"][0].get<float>(), x, 0.01);
        // The card's lower edge sits 0.6 of a label height above the label's centre: a label 50
        // high and a card 200 high put the centres 130 apart.
        EXPECT_NEAR(b["pos"][1].get<float>(), labelY + labelH * 0.6f + bh * 0.5f, 0.01);
        EXPECT_EQ(b["image"], "selection/category_" + std::to_string(k) + "_1.png");
        EXPECT_EQ(b["z"], 3);
        EXPECT_NEAR(l["pos"][0].get<float>(), x, 0.01);
        EXPECT_NEAR(l["pos"][1].get<float>(), labelY, 0.01);
        EXPECT_EQ(l["image"], "selection/text_" + std::to_string(k) + ".png");
        EXPECT_EQ(l["z"], 5);
    }
    EXPECT_NEAR(labelY, h * 0.56f - labelH * 4.4f, 0.01);
}

// ---- the cross-promotion popup ----

TEST_F(SelectionSceneTest, PendingCrossPromotionShowsThePopupOnceWithTheStripLocked)
{
    // Taken before entering, because the log line checked below is written while the screen opens.
    const auto bookmark = mark();
    enterWith(1, 1);
    ASSERT_TRUE(hasNode("crossPromoPopup"));
    const auto popup = node("crossPromoPopup");
    EXPECT_EQ(popup["class"], "CrossPromotion");
    EXPECT_EQ(popup["tag"], SelectionScene::kPopupTag);
    EXPECT_EQ(popup["z"], 9);
    // The flag is used up by showing the popup, so a later entry does not repeat it.
    EXPECT_EQ(state().crossPromoPending, 0);
    expectStripTouch(false);
    // Only the strip is locked; going back stays possible while the popup is up.
    EXPECT_EQ(node("backMenu")["enabled"], true);
    EXPECT_THAT(traceSince(bookmark, "log"), Contains("log \"16\""));

    // A tap where category 1 is picks nothing (whatever the popup itself makes of it).
    const auto tapped = mark();
    tapNode(button(1));
    for (const auto& line : traceSince(tapped)) {
        // Searching whole lines for the label covers the Google Analytics and the Flurry report
        // alike.
        EXPECT_EQ(line.find("WILD ANIMALS"), std::string::npos) << line;
    }
    EXPECT_THAT(traceSince(tapped, "scene replace"), IsEmpty());

    // Enters with the default of 0 for the pending flag, so this checks an entry with nothing
    // pending; the clearing itself was checked above.
    enterWith(1);
    EXPECT_FALSE(hasNode("crossPromoPopup"));
    expectStripTouch(true);
}

TEST_F(SelectionSceneTest, RemovingThePopupTurnsTheStripBackOn)
{
    enterWith(2, 1);
    const auto bookmark = mark();
    layer()->fn_removeCPpopUp();
    // Compares the complete trace: removal writes these two lines and causes no report, sound or
    // scene change.
    EXPECT_THAT(traceSince(bookmark), ElementsAre("log \"Here\"", "log \"16\""));
    // The pointer is null as soon as the call returns, while the tree is looked at one frame
    // later.
    EXPECT_EQ(layer()->crossPromoPopup, nullptr);
    frame();
    EXPECT_FALSE(hasNode("crossPromoPopup"));
    expectStripTouch(true);

    // Lets the 0.1 second entry scroll to category 2 finish, so it does not move the strip during
    // the drags.
    advance(0.2);
    bringIntoView(2);
    const auto tapped = mark();
    tapNode(button(2));
    EXPECT_THAT(traceSince(tapped, "ga event"),
                ElementsAre("ga event \"SELECTION\" \"button tap\" \"FARM ANIMALS tapped\" 0"));
}

TEST_F(SelectionSceneTest, ThePopupMayCloseItselfFromItsOwnCallback)
{
    enterWith(1, 1);
    SelectionScene* selection = layer();
    // The action runs on the popup itself, so the popup is removed while one of its own actions is
    // executing. Removal has to cope with that.
    selection->crossPromoPopup->runAction(engine::call([selection] { selection->fn_removeCPpopUp(); }));
    advance(2 * kFrame);
    EXPECT_FALSE(hasNode("crossPromoPopup"));
    expectStripTouch(true);
}

// ---- picking a category ----

class CategoryTapTest : public SelectionSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(CategoryTapTest, ReportsSpeaksSetsThePlayStateAndFadesIntoThePuzzle)
{
    const int k = GetParam();
    enterWith(1);
    // Entry with category 1 starts a scroll lasting one second; it has to be over before the strip
    // is dragged.
    advance(1.0);
    bringIntoView(k);
    // A value the tap must overwrite; left at its start value, the field could not show that it
    // was reset.
    state().levelStep = 3;
    const auto bookmark = mark();
    tapNode(button(k));

    const std::string report = "ga event \"SELECTION\" \"button tap\" \"" + std::string(kLabels[k - 1]) + "\" 0";
    EXPECT_THAT(traceSince(bookmark, "ga event"), ElementsAre(report));
    EXPECT_THAT(traceSince(bookmark, "flurry event \"SELECTION\""),
                ElementsAre("flurry event \"SELECTION\" \"action\"=\"button tap\" \"label\"=\"" +
                            std::string(kLabels[k - 1]) + "\""));
    // The category number picks the recording: category 3 plays "audio/3_1_0.mp3".
    const std::string voice = "effect play \"audio/" + std::to_string(k) + "_1_0.mp3\" once 1 0 1";
    EXPECT_THAT(traceSince(bookmark, "effect play"), ElementsAre(voice));
    EXPECT_THAT(traceSince(bookmark, "scene replace"), ElementsAre("scene replace GameplayScene fade 1 130,220,253"));

    // Google Analytics, Flurry, the voice, then the transition.
    const auto lines = traceSince(bookmark);
    const long ga = firstIndexOf(lines, report);
    const long flurry = firstIndexOf(lines, "flurry event \"SELECTION\"");
    const long sound = firstIndexOf(lines, voice);
    const long replace = firstIndexOf(lines, "scene replace");
    // The two reports must be adjacent. The sound and the transition only have to come later in
    // this order, so other lines may stand between them.
    EXPECT_EQ(flurry, ga + 1);
    EXPECT_LT(flurry, sound);
    EXPECT_LT(sound, replace);

    EXPECT_EQ(state().category, k);
    // Zeroed here; the puzzle scene, built at once, may already have counted itself in.
    EXPECT_LE(state().levelStep, 1);
    // Sorts a copy, so the play state that the puzzle scene uses stays as it is.
    std::array<std::int32_t, 3> order{state().levelOrder[0], state().levelOrder[1], state().levelOrder[2]};
    std::sort(order.begin(), order.end());
    EXPECT_THAT(order, ElementsAre(1, 2, 3));

    EXPECT_TRUE(inTransition());
    // The fade lasts one second; the extra frame lets it complete.
    advance(1.0 + kFrame);
    EXPECT_EQ(screen(), "GameplayScene");
    EXPECT_FALSE(inTransition());
}

// Range excludes its upper end, so this runs categories 1 to 8.
INSTANTIATE_TEST_SUITE_P(Categories, CategoryTapTest, ::testing::Range(1, 9),
                         [](const auto& info) { return "Category" + std::to_string(info.param); });

TEST_F(SelectionSceneTest, LevelOrderIsAPermutationAndEveryOrderOccurs)
{
    std::set<std::array<std::int32_t, 3>> seen;
    // Three levels have 3! = 6 orders, and the loop ends once all are seen. With evenly likely
    // orders, 60 seeds would miss one about once in ten thousand; since the seeds are fixed, the
    // outcome is the same on each run.
    for (std::uint32_t seed = 1; seed <= 60 && seen.size() < 6; ++seed) {
        restart(seed);
        enterWith(1);
        bringIntoView(1);
        tapNode(button(1));
        // Stops here if the tap missed, because levelOrder would then not come from this tap.
        ASSERT_TRUE(inTransition()) << "the tap did not leave the selection screen";
        const std::array<std::int32_t, 3> order{state().levelOrder[0], state().levelOrder[1], state().levelOrder[2]};
        // The set needs the order as drawn, so only a copy is sorted.
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_THAT(sorted, ElementsAre(1, 2, 3)) << "seed " << seed;
        seen.insert(order);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(SelectionSceneTest, ADragThatStartsOnACategoryScrollsTheStripAndPicksNothing)
{
    enterWith(1);
    advance(1.0);
    const float w = visibleWidth();
    int k = 1;
    // Looks for a card centred between 0.3 and 0.95 of the width, so a drag of a quarter width to
    // the left stays on screen: at 1280, the leftmost start of 384 ends at 64. The test on k comes
    // first, so no ninth button is looked up.
    while (k <= 8 && (centreOf(button(k)).x < w * 0.3f || centreOf(button(k)).x > w * 0.95f)) {
        ++k;
    }
    ASSERT_LE(k, 8) << "no category button in the right part of the screen";
    const engine::Vec2 start = centreOf(button(k));
    const float before = offset();
    const auto bookmark = mark();
    drag(start, {start.x - w * 0.25f, start.y});

    // The strip follows the finger one to one but stops at its right end: from 0, a drag of 320
    // gives -320, or -range() if that is nearer.
    EXPECT_NEAR(offset(), std::max(before - w * 0.25f, -range()), 0.01);
    EXPECT_LT(offset(), before);
    EXPECT_THAT(traceSince(bookmark, "ga event"), IsEmpty());
    EXPECT_THAT(traceSince(bookmark, "effect play"), IsEmpty());
    EXPECT_THAT(traceSince(bookmark, "scene replace"), IsEmpty());
    // The card shows its normal picture again after the cancelled press.
    EXPECT_EQ(node(button(k))["image"], "selection/category_" + std::to_string(k) + "_1.png");
    EXPECT_EQ(state().category, 1);
    EXPECT_FALSE(inTransition());

    // A press that wobbles by a few points is still a tap.
    bringIntoView(1);
    const engine::Vec2 centre = centreOf(button(1));
    down(centre);
    // About 3.6 points from where the finger went down.
    move({centre.x + 3, centre.y - 2});
    up({centre.x + 3, centre.y - 2});
    // The bookmark dates from before the first drag, so this also proves that none of the drags
    // since then reported anything.
    EXPECT_THAT(traceSince(bookmark, "ga event"),
                ElementsAre("ga event \"SELECTION\" \"button tap\" \"WILD ANIMALS tapped\" 0"));
}

TEST_F(SelectionSceneTest, AfterACategoryTapNothingElseOnTheScreenResponds)
{
    enterWith(1);
    advance(1.0);
    bringIntoView(1);
    // Both points are read in advance, so the touches below can be sent back to back without
    // querying the tree.
    const engine::Vec2 first = centreOf(button(1));
    const engine::Vec2 back = centreOf("backButton");
    const auto bookmark = mark();
    // Everything in the same frame as the release, before the transition takes input away.
    runtime->touch(engine::TouchPhase::Began, 0, first);
    // Gives the first press a frame of its own; everything after the release is then sent before
    // another frame runs.
    frame();
    runtime->touch(engine::TouchPhase::Ended, 0, first);
    runtime->touch(engine::TouchPhase::Began, 0, first);
    runtime->touch(engine::TouchPhase::Ended, 0, first);
    runtime->touch(engine::TouchPhase::Began, 0, back);
    runtime->touch(engine::TouchPhase::Ended, 0, back);
    frame();

    // The second tap on the card and the tap on the back button must both go unreported.
    EXPECT_EQ(traceSince(bookmark, "ga event").size(), 1u);
    EXPECT_THAT(traceSince(bookmark, "scene replace"), ElementsAre("scene replace GameplayScene fade 1 130,220,253"));
    // The dump of the transition shows the leaving screen first.
    ASSERT_TRUE(inTransition());
    expectStripTouch(false);
    EXPECT_EQ(node("backMenu")["enabled"], false);
}

// ---- back ----

struct BackCase {
    // Used as the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    bool withPopup;
    bool byKey;
};

class SelectionBackTest : public SelectionSceneTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(SelectionBackTest, ReturnsToTheMainMenuSlidingInFromTheTop)
{
    const BackCase c = GetParam();
    enterWith(3, c.withPopup ? 1 : 0);
    const auto bookmark = mark();
    if (c.byKey) {
        pressBack();
    } else {
        tapNode("backButton");
    }
    std::vector<std::string> expected;
    // The key is logged before it is handled; the three lines after it are the same for both ways
    // back.
    if (c.byKey) {
        expected.push_back("log \"Key with keycode 6 pressed\"");
    }
    for (const char* line : {"ga event \"SELECTION\" \"button tap\" \"BACK BUTTON tapped\" 0",
                             "flurry event \"SELECTION\" \"action\"=\"button tap\" \"label\"=\"BACK BUTTON tapped\"",
                             "effect play \"audio/button.mp3\" once 1 0 1"}) {
        expected.push_back(line);
    }
    auto lines = traceSince(bookmark);
    const long replace = firstIndexOf(lines, "scene replace");
    ASSERT_GE(replace, 0);
    EXPECT_EQ(lines[replace], "scene replace MainMenuScene slide-in-top 0.5");
    // The main menu builds itself before the transition line: keep only what came first.
    ASSERT_GE(replace, static_cast<long>(expected.size()));
    const long firstOwn = firstIndexOf(lines, expected.front());
    ASSERT_GE(firstOwn, 0);
    // Compares a slice as long as the expectation, four lines by key and three by button, so the
    // lines must be adjacent and in order.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + firstOwn, lines.begin() + firstOwn + static_cast<long>(expected.size())),
              expected);
    advance(0.5 + kFrame);
    EXPECT_EQ(screen(), "MainMenuScene");
    EXPECT_FALSE(inTransition());
}

INSTANTIATE_TEST_SUITE_P(Ways, SelectionBackTest,
                         ::testing::Values(BackCase{"Button", false, false}, BackCase{"Key", false, true},
                                           BackCase{"KeyWithPopup", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scrolled until a card lies under the back button, the button still shows over the card
// and a tap on it goes back; it never opens the card.
TEST_F(SelectionSceneTest, TheBackButtonStaysOverTheCardsAndTakesItsTaps)
{
    enterWith(1);
    const engine::Vec2 back = centreOf("backButton");
    // Returns the number of the first card whose box contains the back button's centre, or 0. It
    // reads the boxes anew on each call, so the loop below sees the strip's current position.
    const auto under = [&] {
        for (int k = 1; k <= 8; ++k) {
            const auto box = node(button(k))["box"];
            const float x = box[0], y = box[1], w = box[2], h = box[3];
            if (back.x >= x && back.x <= x + w && back.y >= y && back.y <= y + h) {
                return k;
            }
        }
        return 0;
    };
    const float y = visibleHeight() * 0.05f;
    // Moves 40 points at a time, which cannot skip a card wider than that, and gives up after 40
    // steps or 1600 points.
    for (int step = 0; step < 40 && under() == 0; ++step) {
        drag({visibleWidth() * 0.6f, y}, {visibleWidth() * 0.6f - 40, y});
        advance(1.0);
    }
    ASSERT_NE(under(), 0) << "no card ever scrolled under the back button";
    const auto tree = dump();
    std::vector<std::string> order;
    for (const auto& child : tree["children"][0]["children"]) {
        order.push_back(child.value("name", ""));
    }
    // Position among the layer's children; a name that is not found gives the size of the list.
    const auto at = [&order](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("scrollView"), at("backMenu")) << "the back menu is drawn after the strip";
    const auto bookmark = mark();
    // Taps the point, not a named node, so whatever lies on top there receives it.
    tap(back);
    EXPECT_EQ(traceSince(bookmark, "scene replace"), (std::vector<std::string>{"scene replace MainMenuScene slide-in-top 0.5"}));
    EXPECT_EQ(traceSince(bookmark, "ga event \"SELECTION\" \"button tap\" \"BACK BUTTON tapped\" 0").size(), 1u);
    // Together with the line above, this shows that the only report is the one for the back
    // button.
    EXPECT_EQ(traceSince(bookmark, "ga event").size(), 1u) << "no category was picked";
}

TEST_F(SelectionSceneTest, OtherKeysOnlyLog)
{
    enterWith(1);
    const auto bookmark = mark();
    key(4);
    // The complete trace is one log line, so the key causes no report, sound or scene change.
    EXPECT_THAT(traceSince(bookmark), ElementsAre("log \"Key with keycode 4 pressed\""));
    EXPECT_EQ(screen(), "SelectionScene");
}

} // namespace
