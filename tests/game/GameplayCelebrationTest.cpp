// The finished puzzle: the celebration's timeline, the bursts, the pieces rocking or
// pulsing, the return of buttons and touch, and the interstitial on every third puzzle.
#include "GameplayFixture.h"

class GameplayCelebrationTest : public GameplayFixture {
protected:
    /// Places all six pieces of a puzzle of `category`; returns the win delay that follows.
    double finishPuzzle(int category)
    {
        enterPuzzle(category, {1, 2, 3});
        return winDelayFor(placeAll());
    }
    std::vector<std::string> bursts() const
    {
        return {"burstSprites.1", "burstSprites.2", "burstSprites.3", "burstSprites.4", "burstSprites.5"};
    }
};

TEST_F(GameplayCelebrationTest, TimelineFromTheSixthPlacementToTheFinishedPicture)
{
    const double wait = finishPuzzle(1);
    const auto atDrop = mark();
    advance(wait);
    // fn_winAnimation: the counter, the music off, a cheer, the burst sound.
    const auto lines = traceSince(atDrop);
    const std::vector<std::string> opening(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 6));
    ASSERT_EQ(opening.size(), 6u);
    EXPECT_EQ(opening[0], "store get \"kidozCounter-Completed\" 0");
    EXPECT_EQ(opening[1], "store set \"kidozCounter-Completed\" 1");
    EXPECT_EQ(opening[2], "store flush");
    EXPECT_EQ(opening[3], "music stop");
    EXPECT_TRUE(opening[4] == "effect play \"audio/right_1.mp3\" once 1 0 1" || opening[4] == "effect play \"audio/right_2.mp3\" once 1 0 1" ||
                opening[4] == "effect play \"audio/right_3.mp3\" once 1 0 1")
        << opening[4];
    EXPECT_EQ(opening[5], "effect play \"audio/blast3.mp3\" once 1 0 1");
    EXPECT_EQ(puzzle()->blastFrames02.size(), 24u);
    EXPECT_EQ(puzzle()->blastFrames03.size(), 24u);
    EXPECT_EQ(puzzle()->blastFrames04.size(), 24u);
    for (const auto& burst : bursts()) {
        EXPECT_EQ(node(burst)["visible"], false) << burst;
    }

    // fn_blastM, 0.25 s later: five bursts, each looping its frames.
    advance(0.25 - kFrame);
    EXPECT_EQ(node("burstSprites.5")["visible"], false);
    frame();
    for (const auto& burst : bursts()) {
        EXPECT_EQ(node(burst)["visible"], true) << burst;
        EXPECT_EQ(node(burst)["actions"], 1) << burst;
    }
    EXPECT_EQ(node("burstSprites.5")["scale"], (nlohmann::ordered_json{1.5, 1.5}));
    int framesSinceBlast = 0;
    if (puzzle()->blastFrames03[4] != nullptr) { // the atlases are part of the asset pack
        advance(10 * kFrame); // 0.167 s into the loop: the fifth frame
        EXPECT_EQ(node("burstSprites.5")["image"], "02_5.png");
        EXPECT_EQ(node("burstSprites.1")["image"], "03_5.png");
        EXPECT_EQ(node("burstSprites.2")["image"], "04_5.png");
        advance(58 * kFrame); // one 0.96 s loop later, the fifth frame again
        EXPECT_EQ(node("burstSprites.4")["image"], "03_5.png");
        EXPECT_EQ(node("burstSprites.3")["image"], "04_5.png");
        framesSinceBlast = 68;
    }

    // fn_change, 3.8 s after fn_blastM: bursts away, the three buttons fade in, touch is back.
    const auto beforeChange = mark();
    advance((228 - framesSinceBlast - 1) * kFrame);
    EXPECT_EQ(node("nextItem")["visible"], false);
    EXPECT_EQ(puzzle()->pieceStep, 10);
    frame();
    for (const auto& burst : bursts()) {
        EXPECT_EQ(node(burst)["visible"], false) << burst;
        EXPECT_EQ(node(burst)["actions"], 0) << burst;
    }
    EXPECT_EQ(puzzle()->pieceStep, 0);
    EXPECT_TRUE(runtime->director().eventDispatcher().isAttached(puzzle()->touchListener));
    for (const char* item : {"backItem", "nextItem", "replayItem"}) {
        EXPECT_EQ(node(item)["shown"], true) << item;
        EXPECT_EQ(node(item)["opacity"], 1) << item;
    }
    EXPECT_EQ(traceSince(beforeChange, "store get"), (std::vector<std::string>{"store get \"kidozCounter-Completed\" 1"}));
    advance(0.5);
    for (const char* item : {"backItem", "nextItem", "replayItem"}) {
        EXPECT_EQ(node(item)["opacity"], 255) << item;
    }
    // The next button keeps pulsing between 0.9 and 1.1.
    double smallest = 2, largest = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        const double scale = node("nextItem")["scale"][0].get<double>();
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    EXPECT_NEAR(smallest, 0.9, 0.01);
    EXPECT_NEAR(largest, 1.1, 0.01);
    EXPECT_EQ(node("box")["visible"], false);
}

TEST_F(GameplayCelebrationTest, PiecesRockThreeTimesUpToCategoryFiveAndPulseFourTimesAbove)
{
    const struct {
        int category;
        bool rocks;
        double seconds;
    } cases[] = {{3, true, 3.6}, {5, true, 3.6}, {6, false, 3.2}, {8, false, 3.2}};
    for (const auto& c : cases) {
        advance(finishPuzzle(c.category) + 0.25); // fn_blastM has just run
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(node(pieceName(n))["actions"], 1) << c.category << " piece " << n;
        }
        advance(0.3); // 18 steps of the movement
        for (int n = 1; n <= 6; ++n) {
            const auto entry = node(pieceName(n));
            if (c.rocks) {
                EXPECT_EQ(entry["rotation"], 10) << c.category; // the first swing is done
            } else {
                EXPECT_NEAR(entry["scale"][0].get<double>(), 1 + 0.1 * 0.3 / 0.4, 0.006) << c.category;
            }
        }
        advance(c.seconds - 0.3 - kFrame);
        EXPECT_EQ(node(pieceName(1))["actions"], 1) << c.category;
        frame();
        for (int n = 1; n <= 6; ++n) {
            const auto entry = node(pieceName(n));
            EXPECT_EQ(entry["actions"], 0) << c.category << " piece " << n;
            EXPECT_EQ(entry["rotation"], 0) << c.category;
            EXPECT_EQ(entry["scale"], (nlohmann::ordered_json{1, 1})) << c.category;
        }
    }
}

TEST_F(GameplayCelebrationTest, NoTouchUntilTheEndButThenPlacedPiecesSpeakAndNoneDrags)
{
    const double wait = finishPuzzle(7);
    const int n = 1; // the lowest number wins wherever pieces overlap
    const engine::Vec2 spot = posOf(pieceName(n));
    const auto during = mark();
    advance(wait + 1);
    tap(spot);
    EXPECT_EQ(countLines(during, clip(7, 1, n)), 0u);
    EXPECT_FALSE(hasNode("starTrail"));
    advance(kCelebration);
    ASSERT_EQ(node("nextItem")["visible"], true);
    const auto after = mark();
    drag(spot, {100, 100}, 3);
    EXPECT_EQ(posOf(pieceName(n)), spot);
    EXPECT_EQ(countLines(after, clip(7, 1, n)), 1u);
    EXPECT_EQ(node(pieceName(n))["actions"], 1);
    EXPECT_FALSE(hasNode("starTrail"));
    EXPECT_EQ(puzzle()->pieceStep, 0);
}

TEST_F(GameplayCelebrationTest, InterstitialIsAskedForWhenTheCelebrationFindsTheCounterAtThree)
{
    const struct {
        int stored;
        int afterWin;
        int afterChange;
        bool interstitial;
    } cases[] = {{0, 1, 1, false}, {1, 2, 2, false}, {2, 3, 0, true}, {3, 0, 0, false}};
    for (const auto& c : cases) {
        enterPuzzle(6, {2, 3, 1});
        store().setInteger(kCompleted, c.stored);
        const auto before = mark();
        const double wait = winDelayFor(placeAll());
        advance(wait);
        EXPECT_EQ(store().getInteger(kCompleted), c.afterWin) << c.stored;
        advance(kCelebration);
        EXPECT_EQ(store().getInteger(kCompleted), c.afterChange) << c.stored;
        EXPECT_EQ(countLines(before, kInterstitialLookup), c.interstitial ? 1u : 0u) << c.stored;
        EXPECT_EQ(node("nextItem")["visible"], true) << c.stored; // play goes on either way
    }
}

TEST_F(GameplayCelebrationTest, ThreeFinishedPuzzlesAskOnceAndACutShortOneDelaysTheNext)
{
    // Three puzzles in a row, each celebration allowed to finish: one request, at the end of the third.
    const auto start = mark();
    enterPuzzle(1, {1, 2, 3});
    for (int k = 1; k <= 3; ++k) {
        const double wait = winDelayFor(placeAll());
        advance(wait + kCelebration - kFrame);
        EXPECT_EQ(countLines(start, kInterstitialLookup), 0u) << k;
        frame();
        EXPECT_EQ(countLines(start, kInterstitialLookup), k == 3 ? 1u : 0u) << k;
        if (k < 3) {
            tapNode("nextItem");
            advance(0.5 + kFrame);
            ASSERT_EQ(screen(), "GameplayScene");
            ASSERT_FALSE(inTransition());
        }
    }
    EXPECT_EQ(store().getInteger(kCompleted), 0);

    // Two more finished puzzles, and the third is left with the back key mid-celebration.
    for (int k = 1; k <= 2; ++k) {
        tapNode("replayItem");
        advance(1 + kFrame);
        ASSERT_FALSE(inTransition());
        completePuzzle();
    }
    EXPECT_EQ(store().getInteger(kCompleted), 2);
    tapNode("replayItem");
    advance(1 + kFrame);
    advance(winDelayFor(placeAll()) + 1);
    EXPECT_EQ(store().getInteger(kCompleted), 3);
    pressBack();
    advance(kCelebration);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_EQ(store().getInteger(kCompleted), 3);
    EXPECT_EQ(store().getInteger(kAborted), 1);
    EXPECT_EQ(countLines(start, kInterstitialLookup), 1u);

    // The next completion wraps the counter at its start, so that one ends without a request.
    const auto after = mark();
    enterPuzzle(2, {1, 2, 3});
    completePuzzle();
    EXPECT_EQ(store().getInteger(kCompleted), 0);
    EXPECT_EQ(countLines(after, kInterstitialLookup), 0u);
}

TEST_F(GameplayCelebrationTest, LeavingJustBeforeAStepOfTheCelebrationCancelsThatStep)
{
    // Back half a second before the celebration would start: it never starts.
    enterPuzzle(8, {1, 2, 3});
    store().setInteger(kCompleted, 2);
    advance(winDelayFor(placeAll()) - 0.5);
    const auto beforeWin = mark();
    pressBack();
    advance(2);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_EQ(traceSince(beforeWin, "effect play \"audio/blast3.mp3\"").size(), 0u);
    EXPECT_EQ(store().getInteger(kCompleted), 2);

    // Back half a second before the celebration's end: the counter stays at 3, no request.
    enterPuzzle(8, {1, 2, 3});
    advance(winDelayFor(placeAll()) + kCelebration - 0.5);
    ASSERT_EQ(store().getInteger(kCompleted), 3);
    const auto beforeEnd = mark();
    pressBack();
    advance(2);
    EXPECT_EQ(store().getInteger(kCompleted), 3);
    EXPECT_EQ(countLines(beforeEnd, kInterstitialLookup), 0u);
}
