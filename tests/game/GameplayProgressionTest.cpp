// Leaving a puzzle: next, replay, back and the back key, with what they report, change in
// the play state and where they lead.
#include "GameplayFixture.h"

// Takes a puzzle to some point of play, leaves it by a button or a key, and checks the trace lines
// that follow, the play state and the screen reached. mark() is called just before leaving, so the
// lines from building the puzzle stay out of the comparison. The level step handed to
// enterPuzzle() is one lower than the step the scene then has, because the scene raises it while
// it is built. The string helpers hold the wording of report lines that several tests share.
class GameplayProgressionTest : public GameplayFixture {
protected:
    static std::string gaLevelComplete(const std::string& label)
    {
        return "ga event \"GAME PLAY\" \"level complete\" \"" + label + "\" 0";
    }
    static std::string flurryLevelComplete(const std::string& label)
    {
        return "flurry event \"GAME PLAY\" \"action\"=\"level complete\" \"label\"=\"" + label + "\"";
    }
    static constexpr const char* kGaBack = "ga event \"GAME PLAY\" \"button tap\" \"BACK BUTTON tapped\" 0";
    static constexpr const char* kFlurryBack = "flurry event \"GAME PLAY: BACK BUTTON tapped\"";
    static constexpr const char* kToSelection = "scene replace SelectionScene fade 1 130,220,253";
    static constexpr const char* kButton = "effect play \"audio/button.mp3\" once 1 0 1";
};

// Calls the next handler directly, so no puzzle has to be played through for the 24 combinations.
// The labels count from 1 while enterPuzzle() takes the step before the scene adds 1, hence k - 1:
// for k = 3 the step goes in as 2 and the label ends in 3/3.
TEST_F(GameplayProgressionTest, ProgressionLabelsForEveryCategoryAndStep)
{
    const char* names[] = {"WILD ANIMALS", "FARM ANIMALS", "BIRDS", "TRANSPORT", "INSECTS", "FRUITS", "VEGETABLES", "FLOWERS"};
    for (int category = 1; category <= 8; ++category) {
        for (int k = 1; k <= 3; ++k) {
            const std::string expected = std::string(names[category - 1]) + " completed " + std::to_string(k) + "/3";
            EXPECT_EQ(GameplayScene::progressionLabel(category, k), expected);
            // The next handler of a puzzle at that step sends it to both services.
            enterPuzzle(category, {1, 2, 3}, k - 1);
            const auto before = mark();
            puzzle()->bn_next_tapped();
            EXPECT_EQ(traceSince(before, "ga event"), (std::vector<std::string>{gaLevelComplete(expected)}));
            // The closing quote in the filter matters: the next puzzle is built during the tap and
            // reports its own screen as "GAME PLAY Insects" or the like, which must not be counted
            // here.
            EXPECT_EQ(traceSince(before, "flurry event \"GAME PLAY\""), (std::vector<std::string>{flurryLevelComplete(expected)}));
            // Long enough for both ways out, the 0.5 s slide to another puzzle and the 1 s fade to
            // the strip, so the next pass does not start inside a transition.
            advance(1.1);
        }
    }
    // Categories run from 1 to 8; the numbers on either side give an empty label instead of
    // reading past the names.
    EXPECT_EQ(GameplayScene::progressionLabel(0, 1), "");
    EXPECT_EQ(GameplayScene::progressionLabel(9, 2), "");
}

TEST_F(GameplayProgressionTest, NextAfterTheFirstPuzzleReportsAndSlidesInTheSecond)
{
    // With the order 3, 1, 2 the levels differ from the steps, so a mix-up shows: step 1 plays
    // level 3, step 2 level 1 and step 3 level 2.
    enterPuzzle(5, {3, 1, 2});
    completePuzzle();
    const auto before = mark();
    tapNode("nextItem");
    const auto lines = traceSince(before);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], kButton);
    EXPECT_EQ(lines[1], gaLevelComplete("INSECTS completed 1/3"));
    EXPECT_EQ(lines[2], flurryLevelComplete("INSECTS completed 1/3"));
    EXPECT_EQ(traceSince(before, "scene replace"), (std::vector<std::string>{"scene replace GameplayScene slide-in-right 0.5"}));
    EXPECT_EQ(node("menu")["enabled"], false);
    // Already 2 before any of the slide has been waited out, since the incoming scene is built,
    // and raises the step, while the tap is handled.
    EXPECT_EQ(state().levelStep, 2);
    advance(0.5 + kFrame);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(puzzle()->level, 1);
    EXPECT_EQ(node("background")["image"], "common/bg_5_1.png");

    completePuzzle();
    tapNode("nextItem");
    // The mark is still the one from before the first tap, so the list holds both completions and
    // back() picks the later one.
    EXPECT_EQ(traceSince(before, "ga event").back(), gaLevelComplete("INSECTS completed 2/3"));
    advance(0.5 + kFrame);
    EXPECT_EQ(state().levelStep, 3);
    EXPECT_EQ(puzzle()->level, 2);
    // Moving on within the three puzzles leaves the category alone and asks for no popup; that
    // happens after the third.
    EXPECT_EQ(state().category, 5);
    EXPECT_EQ(state().crossPromoPending, 0);
}

TEST_F(GameplayProgressionTest, NextAfterTheThirdPuzzleMovesToTheNextCategoryOnTheStrip)
{
    // Category 8 is the last and wraps round to 1, while 3 simply moves on to 4.
    const struct {
        int category;
        const char* label;
        int following;
    } cases[] = {{8, "FLOWERS completed 3/3", 1}, {3, "BIRDS completed 3/3", 4}};
    for (const auto& c : cases) {
        // Step 2 becomes 3 as the scene is built, which makes this the third puzzle and sends the
        // next button to the strip.
        enterPuzzle(c.category, {2, 1, 3}, 2);
        completePuzzle();
        const auto before = mark();
        tapNode("nextItem");
        EXPECT_EQ(traceSince(before, "ga event"), (std::vector<std::string>{gaLevelComplete(c.label)}));
        EXPECT_EQ(traceSince(before, "flurry event \"GAME PLAY\""), (std::vector<std::string>{flurryLevelComplete(c.label)}));
        EXPECT_EQ(traceSince(before, "scene replace"), (std::vector<std::string>{kToSelection}));
        // The category has changed before the fade is waited out, so the strip can open on the
        // following one.
        EXPECT_EQ(state().category, c.following);
        advance(1 + kFrame);
        EXPECT_EQ(screen(), "SelectionScene");
        EXPECT_FALSE(inTransition());
        // The strip shows the popup the pending flag asked for, once.
        EXPECT_TRUE(hasNode("crossPromoPopup")) << c.category;
        EXPECT_EQ(state().crossPromoPending, 0);
    }
}

// Building a scene adds 1 to the step, yet a replay must end on the same step and level. Here step
// 1 becomes 2 on entry and plays order[1], which is 2, and both values must still be 2 after the
// replay.
TEST_F(GameplayProgressionTest, ReplayOnTheSecondPuzzleDrawsANewOrderForTheSameLevel)
{
    enterPuzzle(6, {3, 2, 1}, 1);
    ASSERT_EQ(state().levelStep, 2);
    // A copy, because the layer it comes from is gone by the time the two orders are compared.
    const auto oldOrder = puzzle()->pieceOrder;
    completePuzzle();
    const auto before = mark();
    tapNode("replayItem");
    const auto lines = traceSince(before);
    ASSERT_GE(lines.size(), 3u);
    // Replay reports first and plays the button sound last; the next button does it the other way
    // round.
    EXPECT_EQ(lines[0], "ga event \"GAME PLAY\" \"button tap\" \"REPLAY BUTTON tapped\" 0");
    EXPECT_EQ(lines[1], "flurry event \"GAME PLAY: REPLAY BUTTON tapped\"");
    EXPECT_EQ(lines[2], kButton);
    EXPECT_EQ(traceSince(before, "scene replace"), (std::vector<std::string>{"scene replace GameplayScene fade 1 130,220,253"}));
    EXPECT_EQ(state().levelStep, 2);
    advance(1 + kFrame);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(puzzle()->level, 2);
    EXPECT_NE(puzzle()->pieceOrder, oldOrder);
    EXPECT_EQ(traceSince(before, "ga event \"GAME PLAY\" \"level complete\"").size(), 0u);
}

TEST_F(GameplayProgressionTest, BackButtonReportsCountsTheAbortAndFadesToTheStrip)
{
    enterPuzzle(4, {1, 3, 2}, 1);
    const int category = state().category;
    const auto before = mark();
    tapNode("backItem");
    const auto lines = traceSince(before);
    // The order is part of the check: both reports, the sound, then the counter read as 0, written
    // as 1 and flushed.
    const std::vector<std::string> expected{kGaBack, kFlurryBack, kButton, "store get \"kidozCounter-Aborted\" 0",
                                            "store set \"kidozCounter-Aborted\" 1", "store flush"};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), expected);
    EXPECT_EQ(traceSince(before, "scene replace"), (std::vector<std::string>{kToSelection}));
    EXPECT_EQ(state().levelStep, 2);
    EXPECT_EQ(state().category, category);
    EXPECT_EQ(state().crossPromoPending, 0);
    advance(1 + kFrame);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_FALSE(hasNode("crossPromoPopup"));
}

// One pass for each moment at which the key can arrive. The completed counter is cleared before
// each puzzle, but the aborted one is left to run on, so over the five passes it reads 1, 2, 3, 0,
// 1.
TEST_F(GameplayProgressionTest, BackKeyLeavesFromEveryStateOfThePuzzle)
{
    enum class When { Holding, BetweenPieces, WinDelay, Celebrating, Finished };
    const struct {
        When when;
        int completedAfter;
    } cases[] = {{When::Holding, 0}, {When::BetweenPieces, 0}, {When::WinDelay, 0}, {When::Celebrating, 1}, {When::Finished, 1}};
    int aborted = 0;
    for (const auto& c : cases) {
        store().setInteger(kCompleted, 0);
        enterPuzzle(2, {2, 3, 1});
        switch (c.when) {
        case When::Holding:
            // The piece is pressed and moved but not released, so the key arrives while a touch is
            // still down.
            down(centreOf(pieceName(offeredPiece())));
            move({500, 300});
            break;
        case When::BetweenPieces:
            placeOffered();
            break;
        case When::WinDelay:
            placeAll();
            break;
        case When::Celebrating:
            // placeAll() runs first and its last piece gives the length of the delay. One second
            // further on lies inside the 4.05 s celebration.
            advance(winDelayFor(placeAll()) + 1);
            break;
        case When::Finished:
            completePuzzle();
            break;
        }
        const auto before = mark();
        pressBack();
        EXPECT_EQ(traceSince(before, "log \"Key with keycode"), (std::vector<std::string>{"log \"Key with keycode 6 pressed\""}));
        EXPECT_EQ(traceSince(before, "ga event"), (std::vector<std::string>{kGaBack}));
        EXPECT_EQ(traceSince(before, "scene replace"), (std::vector<std::string>{kToSelection}));
        aborted = aborted == 3 ? 0 : aborted + 1; // the counter runs 0, 1, 2, 3, 0, …
        EXPECT_EQ(store().getInteger(kAborted), aborted);
        advance(kCelebration + 5); // whatever was scheduled ends with the scene
        EXPECT_EQ(screen(), "SelectionScene");
        // A puzzle counts as completed once the celebration has begun. Leaving during the delay
        // before it gives 0 although all six pieces are placed, and the long wait above would
        // expose a celebration that still fired.
        EXPECT_EQ(store().getInteger(kCompleted), c.completedAfter);
    }
}

TEST_F(GameplayProgressionTest, OtherKeysOnlyLog)
{
    enterPuzzle(1, {1, 2, 3});
    const auto before = mark();
    key(82);
    // The whole trace is compared without a filter, so a sound, a report or a store write caused
    // by the key would fail the test.
    EXPECT_EQ(traceSince(before), (std::vector<std::string>{"log \"Key with keycode 82 pressed\""}));
    EXPECT_EQ(screen(), "GameplayScene");
    EXPECT_FALSE(inTransition());
}

TEST_F(GameplayProgressionTest, CategoryChosenOnTheStripPlaysItsThreeLevelsInTheDrawnOrder)
{
    reachMainMenu();
    tapNode("playButton");
    advance(0.5 + 2 * kFrame);
    ASSERT_EQ(screen(), "SelectionScene");
    advance(3); // the strip's opening scroll settles
    tapNode("categoryButtons.1");
    // Taken right after the tap and before the fade is waited out, so later changes to the play
    // state cannot alter what the loop expects.
    const std::array<int, 3> order{state().levelOrder[0], state().levelOrder[1], state().levelOrder[2]};
    advance(1 + kFrame);
    ASSERT_EQ(screen(), "GameplayScene");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(state().levelStep, k);
        EXPECT_EQ(puzzle()->level, order[static_cast<std::size_t>(k - 1)]);
        completePuzzle();
        tapNode("nextItem");
        // Covers the 0.5 s slide between puzzles as well as the 1 s fade that follows the third,
        // after which there is no puzzle on screen.
        advance(1 + kFrame);
    }
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_EQ(state().category, 2);
}
