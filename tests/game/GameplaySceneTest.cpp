// Building a puzzle: what the scene reports and plays, where everything sits, the first
// piece on offer and the order of the pieces.
#include "GameplayFixture.h"

#include <algorithm>
#include <set>

using engine::Size;
using engine::Vec2;

// Builds puzzles and compares the result with the placement rules, the level catalogue and the
// trace. The GameplayLayout tests call the static placement functions with made-up sizes and need
// no running game, and the scene test after them feeds the same functions the real picture sizes
// to show that the scene follows them. The remaining tests look at the layer's own fields and at
// the scene dump, where nodes are found by name. Layout and reports are settled while the scene is
// built, so the screen size, the play state and the trace mark have to be set before the build.
class GameplaySceneTest : public GameplayFixture {};

TEST(GameplayLayout, CornerButtonsAndBoxFollowTheirOwnSizesAndReplayTheNextButtons)
{
    const Size visible{960, 640};
    // The centre lies two thirds of the button's own size in from the edges: 960 - 100 * 2/3 =
    // 893.33 and 640 - 80 * 2/3 = 586.67.
    const Vec2 next = GameplayScene::nextItemPosition(visible, {100, 80});
    EXPECT_NEAR(next.x, 893.33, 0.005);
    EXPECT_NEAR(next.y, 586.67, 0.005);
    // Takes the size of the next button, not its own. The height matches the next button's and the
    // centre is 220 points from the right edge.
    const Vec2 replay = GameplayScene::replayItemPosition(visible, {100, 80});
    EXPECT_NEAR(replay.x, 740, 0.005);
    EXPECT_NEAR(replay.y, 586.67, 0.005);
    // The same two thirds, here from the left and top edges: 90 * 2/3 = 60 and 640 - 60 * 2/3 =
    // 600.
    const Vec2 back = GameplayScene::backItemPosition(visible, {90, 60});
    EXPECT_NEAR(back.x, 60, 0.005);
    EXPECT_NEAR(back.y, 600, 0.005);
    // Half its size from each edge, 960 - 125 and 640 - 110, so the box touches the top and the
    // right of the screen.
    EXPECT_EQ(GameplayScene::boxPosition(visible, {250, 220}), (Vec2{835, 530}));
}

// Bursts are placed by fractions of the background measured from its centre. Burst 1 is 0.276 of
// 960, or 264.96, to the left and 0.24 of 640, or 153.6, up from the middle at 480, 320. Burst 5
// has no offset.
TEST(GameplayLayout, OutlinesAndBurstsSitAtTheirFractionsOfTheBackground)
{
    const Size visible{960, 640};
    const Size background{960, 640};
    const LevelRecord& first = LevelCatalogue::record(1, 1);
    EXPECT_EQ(first.boxScales[0], 0.4f);
    EXPECT_EQ(LevelCatalogue::placeAt(visible, background, first.outlineOffsets[0]), (Vec2{256.32f, 190.08f}));
    EXPECT_FLOAT_EQ(GameplayScene::burstPosition(visible, background, 1).x, 480 - 264.96f);
    EXPECT_FLOAT_EQ(GameplayScene::burstPosition(visible, background, 1).y, 320 + 153.6f);
    EXPECT_FLOAT_EQ(GameplayScene::burstPosition(visible, background, 2).x, 480 - 215.04f);
    EXPECT_FLOAT_EQ(GameplayScene::burstPosition(visible, background, 3).y, 320 + 141.44f);
    EXPECT_FLOAT_EQ(GameplayScene::burstPosition(visible, background, 4).x, 480 + 235.2f);
    EXPECT_EQ(GameplayScene::burstPosition(visible, background, 5), (Vec2{480, 320}));
}

// The scene on screen places its nodes with the rules above, from the sizes of its own pictures.
TEST_F(GameplaySceneTest, SceneOnScreenIsLaidOutByThePlacementRules)
{
    // Two widths, so that a position tied to one screen size would fail on the other.
    for (const Size design : {Size{1080, 640}, Size{960, 640}}) {
        // Has to come before enterPuzzle(), because the positions are worked out while the layer
        // is built. With ExactFit the visible size equals the design size, which the assertion on
        // visibleSize confirms before anything is compared with it.
        runtime->director().view()->setDesignResolution(design.width, design.height, engine::ResolutionPolicy::ExactFit);
        enterPuzzle(1, {1, 2, 3});
        const GameplayScene* layer = puzzle();
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->visibleSize, design);
        const Size background = layer->background->boundingBox().size;
        EXPECT_EQ(layer->background->position(), (Vec2{design.width / 2, design.height / 2}));
        EXPECT_EQ(layer->box->position(), GameplayScene::boxPosition(design, layer->box->boundingBox().size));
        EXPECT_EQ(layer->backItem->position(), GameplayScene::backItemPosition(design, layer->backItem->boundingBox().size));
        const Size next = layer->nextItem->boundingBox().size;
        EXPECT_EQ(layer->nextItem->position(), GameplayScene::nextItemPosition(design, next));
        // The next button's size is passed on purpose, in line with the rule that the replay
        // button is placed from it.
        EXPECT_EQ(layer->replayItem->position(), GameplayScene::replayItemPosition(design, next));
        const LevelRecord& record = LevelCatalogue::record(1, 1);
        // All six pieces wait at the centre of the box, each shrunk by its own factor from the
        // level's record. The layer also keeps that factor in boxScale, so the node and the field
        // must both agree with the record.
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(layer->outlines[i]->position(), LevelCatalogue::placeAt(design, background, record.outlineOffsets[i])) << i;
            EXPECT_EQ(layer->pieces[i]->position(), layer->box->position()) << i;
            EXPECT_EQ(layer->pieces[i]->scaleX(), record.boxScales[i]) << i;
            EXPECT_EQ(layer->boxScale[i], record.boxScales[i]) << i;
        }
        for (int burst = 1; burst <= 5; ++burst) {
            // Bursts are numbered from 1 in the rules and from 0 in the array.
            EXPECT_EQ(layer->burstSprites[static_cast<std::size_t>(burst - 1)]->position(),
                      GameplayScene::burstPosition(design, background, burst));
        }
        EXPECT_EQ(layer->burstSprites[4]->scaleX(), 1.5f);
        // The dump agrees with the nodes: the box touches the top and right edges.
        const engine::Rect box = boxOf("box");
        EXPECT_NEAR(box.maxX(), design.width, 0.01);
        EXPECT_NEAR(box.maxY(), design.height, 0.01);
    }
}

TEST_F(GameplaySceneTest, BuildTakesTheLevelReportsAndStartsTheLevelsMusic)
{
    // Marked before the build, since the reports, the music and the preloads all happen during it.
    const auto before = mark();
    enterPuzzle(3, {2, 3, 1});
    EXPECT_EQ(state().levelStep, 1);
    EXPECT_EQ(puzzle()->level, 2);
    EXPECT_EQ(puzzle()->category, 3);
    const auto lines = traceSince(before);
    // The order counts: the music that was playing is stopped before the new track is preloaded
    // and started. The track is bg_3_2 because step 1 takes the first entry of the order, which is
    // level 2.
    const std::vector<std::string> opening{
        "ga screen \"GAME PLAY Birds\"",        "flurry event \"GAME PLAY Birds\"",
        "music stop",                           "music preload \"audio/bg_3_2.mp3\"",
        "music play \"audio/bg_3_2.mp3\" loop",
    };
    ASSERT_GE(lines.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), opening);
    // Checked with a filter, apart from the opening lines. The clips are preloaded by piece number
    // from 1 to 6, whatever order the pieces are offered in.
    std::vector<std::string> preloads = traceSince(before, "effect preload");
    EXPECT_EQ(preloads, (std::vector<std::string>{"effect preload \"audio/3_2_1.mp3\"", "effect preload \"audio/3_2_2.mp3\"",
                                                  "effect preload \"audio/3_2_3.mp3\"", "effect preload \"audio/3_2_4.mp3\"",
                                                  "effect preload \"audio/3_2_5.mp3\"", "effect preload \"audio/3_2_6.mp3\""}));
    EXPECT_EQ(node("background")["image"], "common/bg_3_2.png");
    EXPECT_EQ(node("pieces.4")["image"], "category_3/3_2_4.png");
    // An outline uses the name of its piece's picture with _0 added.
    EXPECT_EQ(node("outlines.4")["image"], "category_3/3_2_4_0.png");
}

TEST_F(GameplaySceneTest, ScreenNamesAndMusicByCategoryAndLevel)
{
    // Categories 1 to 5 name a track by category and level, while 6, 7 and 8 name it by category
    // alone. Category 6 is listed with all three levels to show that they share one track.
    const struct {
        int category;
        int level;
        const char* screen;
        const char* music;
    } cases[] = {
        {1, 3, "GAME PLAY Wild Animals", "audio/bg_1_3.mp3"}, {2, 3, "GAME PLAY Farm Animals", "audio/bg_2_3.mp3"},
        {4, 1, "GAME PLAY Transport", "audio/bg_4_1.mp3"},    {5, 2, "GAME PLAY Insects", "audio/bg_5_2.mp3"},
        {6, 1, "GAME PLAY Fruits", "audio/bg_6.mp3"},         {6, 2, "GAME PLAY Fruits", "audio/bg_6.mp3"},
        {6, 3, "GAME PLAY Fruits", "audio/bg_6.mp3"},         {7, 2, "GAME PLAY Vegetables", "audio/bg_7.mp3"},
        {8, 3, "GAME PLAY Flowers", "audio/bg_8.mp3"},
    };
    for (const auto& c : cases) {
        const auto before = mark();
        // Only the first entry of the order is played here, so the two that follow it are filler.
        enterPuzzle(c.category, {c.level, 1, 1});
        EXPECT_EQ(traceSince(before, "ga screen"), (std::vector<std::string>{std::string("ga screen \"") + c.screen + "\""}));
        EXPECT_EQ(traceSince(before, "music play"),
                  (std::vector<std::string>{std::string("music play \"") + c.music + "\" loop"}));
    }
}

TEST_F(GameplaySceneTest, FreshStageOffersOnePieceInTheBoxAndHidesTheRest)
{
    enterPuzzle(2, {1, 2, 3});
    const GameplayScene* layer = puzzle();
    const int offered = offeredPiece();
    ASSERT_NE(offered, 0);
    // The piece found by looking at the dump must be the one the layer drew first, which ties what
    // is seen to pieceOrder and to pieceStep 0.
    EXPECT_EQ(offered, layer->pieceOrder[0]);
    EXPECT_EQ(layer->pieceStep, 0);
    EXPECT_EQ(layer->missCount, 0);
    EXPECT_EQ(layer->selectedPiece, 0);
    for (int n = 1; n <= 6; ++n) {
        const auto entry = node(pieceName(n));
        EXPECT_EQ(entry["visible"], n == offered) << n;
        // State 0 goes with the piece on offer and 1 with those still waiting, in step with the
        // visible flag checked above it.
        EXPECT_EQ(layer->pieceState[static_cast<std::size_t>(n - 1)], n == offered ? 0 : 1) << n;
        const float scale = LevelCatalogue::record(2, 1).boxScales[static_cast<std::size_t>(n - 1)];
        EXPECT_NEAR(entry["scale"][0].get<double>(), scale, 0.005) << n;
        EXPECT_EQ(node(outlineName(n))["visible"], true) << n;
    }
    for (const char* hidden : {"nextItem", "replayItem", "burstSprites.1", "burstSprites.2", "burstSprites.3",
                               "burstSprites.4", "burstSprites.5"}) {
        EXPECT_EQ(node(hidden)["visible"], false) << hidden;
    }
    EXPECT_EQ(node("backItem")["shown"], true);
    EXPECT_EQ(node("burstSprites.1")["image"], "02_1.png");
    EXPECT_FALSE(hasNode("starTrail"));
}

// Guards what covers what. Nodes with a higher z are drawn later, so pieces at 3 pass over
// outlines at 1 and bursts at 20 cover both; nodes of equal z keep the order listed here.
TEST_F(GameplaySceneTest, ChildrenAreDrawnBackgroundMenuBoxOutlinesPiecesThenBursts)
{
    enterPuzzle(4, {3, 1, 2});
    const auto tree = dump();
    std::vector<std::string> order;
    std::vector<int> zs;
    // The first child of the scene is the puzzle layer. Its buttons are missing from this level
    // because they belong to the menu, which is checked separately below.
    for (const auto& child : tree["children"][0]["children"]) {
        order.push_back(child["name"]);
        zs.push_back(child["z"]);
    }
    const std::vector<std::string> expected{"background", "menu",     "box",      "outlines.1",     "outlines.2",
                                            "outlines.3", "outlines.4", "outlines.5", "outlines.6", "pieces.1",
                                            "pieces.2",   "pieces.3",   "pieces.4",   "pieces.5",   "pieces.6",
                                            "burstSprites.1", "burstSprites.2", "burstSprites.3", "burstSprites.4",
                                            "burstSprites.5"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(zs, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 20, 20, 20, 20, 20}));
    EXPECT_EQ(tree["children"][0]["class"], "GameplayScene");
    std::vector<std::string> items;
    const auto menu = node("menu");
    for (const auto& item : menu["children"]) {
        items.push_back(item["name"]);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"backItem", "nextItem", "replayItem"}));
    EXPECT_EQ(node("backItem")["image"], "common/bn_home.png");
    EXPECT_EQ(node("nextItem")["image"], "common/bn_next.png");
    EXPECT_EQ(node("replayItem")["image"], "common/bn_replay.png");
}

// Builds the layer many times without putting it on screen. Each order must hold every number from
// 1 to 6 once, and each piece should come first about equally often.
TEST_F(GameplaySceneTest, EveryPieceOrderIsAPermutationAndOrdersVary)
{
    state().category = 5;
    state().levelOrder[0] = 1;
    std::set<std::array<std::int32_t, 6>> seen;
    std::array<int, 6> firsts{};
    constexpr int kBuilds = 600;
    for (int i = 0; i < kBuilds; ++i) {
        // Each build adds 1 to the step, so without this reset the fourth build would leave the
        // range of the three levels.
        state().levelStep = 0;
        GameplayScene* layer = GameplayScene::create(runtime->director());
        ASSERT_NE(layer, nullptr);
        // Sorted as a copy, since the order as drawn is still needed for the set and the count of
        // first pieces.
        auto sorted = layer->pieceOrder;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
        seen.insert(layer->pieceOrder);
        ++firsts[static_cast<std::size_t>(layer->pieceOrder[0] - 1)];
        frame(); // lets the autorelease pool take the unused layer
    }
    EXPECT_GT(seen.size(), 400u); // 600 draws from 720 orders repeat only now and then
    for (int count : firsts) {
        // A given piece comes first with chance 1/6, so 600 builds give 100 on average with a
        // deviation of about sqrt(600 * 1/6 * 5/6) = 9.13. The counts may therefore lie between 54
        // and 146.
        EXPECT_NEAR(count, kBuilds / 6, 5 * 9.2); // five standard deviations
    }
}

TEST_F(GameplaySceneTest, LevelStepOutsideOneToThreeLeavesLevelZeroAndStillPlays)
{
    const auto before = mark();
    // Step 3 becomes 4 during the build. There is no fourth entry in the order, so the level stays
    // 0, and it is this 0 that appears in the picture names.
    enterPuzzle(1, {1, 2, 3}, 3);
    EXPECT_EQ(state().levelStep, 4);
    EXPECT_EQ(puzzle()->level, 0);
    // Its pictures do not exist: each is logged and shown as a placeholder; play goes on.
    EXPECT_EQ(countLines(before, "log \"missing picture: category_1/1_0_1.png\""), 1u);
    EXPECT_EQ(node("pieces.1")["placeholder"], true);
    completePuzzle();
    EXPECT_EQ(node("nextItem")["shown"], true);
    // Finishing the sixth piece brings the step back to 0, for this level as well.
    EXPECT_EQ(puzzle()->pieceStep, 0);
}
