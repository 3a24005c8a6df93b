// The child's hands on a puzzle: picking up, dragging with the star trail, dropping on and
// off the outline, the hint, tapping placed pieces, cancelled touches and extra fingers.
#include "GameplayFixture.h"

using engine::Vec2;

class GameplayDragTest : public GameplayFixture {
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        enterPuzzle(2, {3, 1, 2}); // farm animals, level 3
    }
    GameplayScene& layer() { return *puzzle(); }
    std::int32_t stateOf(int n) { return layer().pieceState[static_cast<std::size_t>(n - 1)]; }
    float boxScaleOf(int n) { return LevelCatalogue::record(2, 3).boxScales[static_cast<std::size_t>(n - 1)]; }
    /// Misses with the offered piece `times` times; returns its number.
    int missTimes(int times)
    {
        int n = 0;
        for (int i = 0; i < times; ++i) {
            n = missOffered();
        }
        return n;
    }
};

TEST_F(GameplayDragTest, TapOnTheOfferedPieceLiftsItWithoutATrailAndReleaseCountsAMiss)
{
    const int n = offeredPiece();
    const Vec2 at = centreOf(pieceName(n));
    down(at);
    EXPECT_EQ(layer().selectedPiece, n);
    EXPECT_EQ(node(pieceName(n))["scale"], (nlohmann::ordered_json{1, 1}));
    EXPECT_EQ(node(pieceName(n))["z"], 4);
    ASSERT_TRUE(hasNode("starTrail"));
    EXPECT_EQ(node("starTrail")["visible"], false);
    EXPECT_EQ(node("starTrail")["z"], 5);
    EXPECT_EQ(node("starTrail")["total"], 200);
    EXPECT_EQ(node("starTrail")["image"], "common/star.png");
    up(at);
    EXPECT_FALSE(hasNode("starTrail"));
    EXPECT_EQ(layer().selectedPiece, 0);
    EXPECT_EQ(layer().missCount, boxOf(outlineName(n)).contains(at) ? 0 : 1);
    EXPECT_EQ(posOf(pieceName(n)), posOf("box"));
    EXPECT_NEAR(node(pieceName(n))["scale"][0].get<double>(), boxScaleOf(n), 0.005);
    EXPECT_EQ(node(pieceName(n))["z"], 3);
}

TEST_F(GameplayDragTest, MovingShowsTheTrailAndKeepsThePieceCentredUnderTheFinger)
{
    const int n = offeredPiece();
    down(centreOf(pieceName(n)));
    move({500, 200});
    EXPECT_EQ(node("starTrail")["visible"], true);
    EXPECT_EQ(posOf("starTrail"), posOf(pieceName(n)));
    EXPECT_NEAR(posOf(pieceName(n)).x, 500, 0.01);
    EXPECT_NEAR(posOf(pieceName(n)).y, 200, 0.01);
    advance(0.5);
    EXPECT_GT(node("starTrail")["particles"].get<int>(), 0);
    move({300, 100});
    EXPECT_NEAR(posOf(pieceName(n)).x, 300, 0.01);
    EXPECT_EQ(node(pieceName(n))["scale"], (nlohmann::ordered_json{1, 1}));
    up({300, 100});
    EXPECT_EQ(countNamed("starTrail"), 0u);
}

TEST_F(GameplayDragTest, DropOnTheOutlineSnapsSpeaksAndOffersTheNextPiece)
{
    const auto before = mark();
    const int n = placeOffered();
    EXPECT_EQ(stateOf(n), 2);
    EXPECT_EQ(posOf(pieceName(n)), posOf(outlineName(n)));
    EXPECT_EQ(node(pieceName(n))["scale"], (nlohmann::ordered_json{1, 1}));
    EXPECT_EQ(node(outlineName(n))["visible"], false);
    EXPECT_EQ(layer().pieceStep, 1);
    const auto lines = traceSince(before);
    const auto said = std::find(lines.begin(), lines.end(), clip(2, 3, n));
    ASSERT_NE(said, lines.end());
    EXPECT_EQ(*(said - 1), "effect stop-all");
    const int next = offeredPiece();
    EXPECT_EQ(next, layer().pieceOrder[1]);
    EXPECT_EQ(stateOf(next), 0);
    EXPECT_EQ(node(pieceName(next))["visible"], true);
}

TEST_F(GameplayDragTest, TheFingersPointDecidesNotThePiecesCover)
{
    const int n = offeredPiece();
    const engine::Rect outline = boxOf(outlineName(n));
    // Just right of the outline: the piece, centred on the finger, still covers most of it.
    const Vec2 outside{outline.maxX() + 2, outline.origin.y + outline.size.height / 2};
    drag(centreOf(pieceName(n)), outside, 3);
    EXPECT_EQ(stateOf(n), 0);
    EXPECT_EQ(layer().missCount, 1);
    EXPECT_EQ(posOf(pieceName(n)), posOf("box"));
    EXPECT_EQ(node(outlineName(n))["visible"], true);
    const Vec2 inside{outline.maxX() - 2, outline.origin.y + 2};
    drag(centreOf(pieceName(n)), inside, 3);
    EXPECT_EQ(stateOf(n), 2);
    EXPECT_EQ(posOf(pieceName(n)), posOf(outlineName(n)));
    EXPECT_EQ(layer().missCount, 0);
}

TEST_F(GameplayDragTest, ThreeMissesStartTheHintWhichStopsOnDropAndRestartsOnPickUp)
{
    const int n = missTimes(2);
    down(centreOf(pieceName(n)));
    EXPECT_EQ(node(outlineName(n))["actions"], 0); // two misses: no hint yet
    up(pointOutside(outlineName(n)));
    ASSERT_EQ(layer().missCount, 3);

    down(centreOf(pieceName(n)));
    EXPECT_EQ(node(outlineName(n))["actions"], 1);
    advance(0.1);
    EXPECT_NEAR(node(outlineName(n))["scale"][0].get<double>(), 1.1, 0.005);
    advance(0.05);
    const double midPulse = node(outlineName(n))["scale"][0].get<double>();
    EXPECT_NEAR(midPulse, 1.0, 0.05);
    up(pointOutside(outlineName(n)));
    EXPECT_EQ(node(outlineName(n))["actions"], 0);
    EXPECT_NEAR(node(outlineName(n))["scale"][0].get<double>(), midPulse, 0.05); // left where the pulse was
    EXPECT_EQ(layer().missCount, 4);
    advance(1);
    const auto still = node(outlineName(n))["scale"];

    down(centreOf(pieceName(n)));
    EXPECT_EQ(node(outlineName(n))["actions"], 1);
    advance(0.3);
    EXPECT_NE(node(outlineName(n))["scale"], still);
    for (int i = 0; i < 2; ++i) {
        move(posOf(outlineName(n)));
    }
    up(posOf(outlineName(n)));
    EXPECT_EQ(stateOf(n), 2);
    EXPECT_EQ(node(outlineName(n))["visible"], false);
    EXPECT_EQ(node(outlineName(n))["actions"], 0);

    // The next piece starts with a clean slate: no hint until it is missed three times.
    EXPECT_EQ(layer().missCount, 0);
    const int next = offeredPiece();
    down(centreOf(pieceName(next)));
    EXPECT_EQ(node(outlineName(next))["actions"], 0);
    up(pointOutside(outlineName(next)));
}

TEST_F(GameplayDragTest, TappingAPlacedPieceRocksOrBouncesByCategoryAndSaysItsName)
{
    const struct {
        int category;
        bool rocks;
        double seconds;
    } cases[] = {{2, true, 0.8}, {5, true, 0.8}, {6, false, 0.4}, {7, false, 0.4}};
    for (const auto& c : cases) {
        enterPuzzle(c.category, {1, 2, 3});
        const int n = placeOffered();
        advance(0.2);
        const auto before = mark();
        tapNode(pieceName(n));
        EXPECT_EQ(traceSince(before, "effect"), (std::vector<std::string>{"effect stop-all", clip(c.category, 1, n)}))
            << c.category;
        EXPECT_EQ(node(pieceName(n))["actions"], 1) << c.category;
        advance(0.05);
        if (c.rocks) {
            EXPECT_GT(node(pieceName(n))["rotation"].get<double>(), 0) << c.category;
            EXPECT_EQ(node(pieceName(n))["scale"], (nlohmann::ordered_json{1, 1})) << c.category;
        } else {
            EXPECT_GT(node(pieceName(n))["scale"][0].get<double>(), 1.0) << c.category;
            EXPECT_EQ(node(pieceName(n))["rotation"], 0) << c.category;
        }
        advance(c.seconds - 0.05 - 2 * kFrame);
        EXPECT_EQ(node(pieceName(n))["actions"], 1) << c.category;
        advance(2 * kFrame);
        EXPECT_EQ(node(pieceName(n))["actions"], 0) << c.category;
        EXPECT_EQ(node(pieceName(n))["rotation"], 0) << c.category;
        EXPECT_EQ(node(pieceName(n))["scale"], (nlohmann::ordered_json{1, 1})) << c.category;
        EXPECT_EQ(posOf(pieceName(n)), posOf(outlineName(n))) << c.category; // a tap does not move it
    }
}

TEST_F(GameplayDragTest, WaitingPiecesIgnoreTouchesAndOverlappingPiecesGoToTheLowerNumber)
{
    // Every waiting piece lies hidden in the box under the offered one: a touch there takes
    // the offered piece whatever its number.
    const int offered = offeredPiece();
    down(posOf("box"));
    EXPECT_EQ(layer().selectedPiece, offered);
    up(posOf(outlineName(offered)));
    const int second = placeOffered();
    const int low = std::min(offered, second), high = std::max(offered, second);
    // Lay the higher-numbered piece over the lower one: a tap on both goes to the lower number.
    layer().pieces[static_cast<std::size_t>(high - 1)]->setPosition(layer().pieces[static_cast<std::size_t>(low - 1)]->position());
    const auto before = mark();
    tap(posOf(pieceName(low)));
    EXPECT_EQ(node(pieceName(low))["actions"], 1);
    EXPECT_EQ(node(pieceName(high))["actions"], 0);
    EXPECT_EQ(traceSince(before, "effect play"), (std::vector<std::string>{clip(2, 3, low)}));
}

TEST_F(GameplayDragTest, CancelledTouchPutsTheHeldPieceBackWithoutAMiss)
{
    const int n = missTimes(3); // the hint runs while it is held
    down(centreOf(pieceName(n)));
    move({400, 300});
    ASSERT_EQ(node(outlineName(n))["actions"], 1);
    cancel({400, 300});
    EXPECT_FALSE(hasNode("starTrail"));
    EXPECT_EQ(layer().selectedPiece, 0);
    EXPECT_EQ(layer().missCount, 3);
    EXPECT_EQ(stateOf(n), 0);
    EXPECT_EQ(posOf(pieceName(n)), posOf("box"));
    EXPECT_NEAR(node(pieceName(n))["scale"][0].get<double>(), boxScaleOf(n), 0.005);
    EXPECT_EQ(node(pieceName(n))["z"], 3);
    EXPECT_EQ(node(outlineName(n))["actions"], 0);
    // The next touch works as usual.
    EXPECT_EQ(placeOffered(), n);
    EXPECT_EQ(stateOf(n), 2);
}

TEST_F(GameplayDragTest, ASecondFingerIsIgnoredUntilTheFirstLifts)
{
    const int n = offeredPiece();
    const Vec2 target = posOf(outlineName(n));
    down(centreOf(pieceName(n)), 0);
    move({450, 250}, 0);
    // A second finger on the held piece and then elsewhere: no trail of its own, no theft.
    down({450, 250}, 1);
    move({200, 150}, 1);
    EXPECT_EQ(countNamed("starTrail"), 1u);
    EXPECT_NEAR(posOf(pieceName(n)).x, 450, 0.01);
    EXPECT_EQ(layer().selectedPiece, n);
    up({200, 150}, 1);
    EXPECT_EQ(layer().selectedPiece, n);
    EXPECT_EQ(layer().missCount, 0);
    EXPECT_EQ(countNamed("starTrail"), 1u);
    move(target, 0);
    up(target, 0);
    EXPECT_EQ(stateOf(n), 2);
    EXPECT_EQ(countNamed("starTrail"), 0u);

    // Once the first finger is up, the next finger down is followed.
    const int next = offeredPiece();
    down(centreOf(pieceName(next)), 1);
    EXPECT_EQ(layer().selectedPiece, next);
    down(centreOf(pieceName(next)), 2);
    up(pointOutside(outlineName(next)), 2);
    EXPECT_EQ(layer().missCount, 0);
    up(pointOutside(outlineName(next)), 1);
    EXPECT_EQ(layer().missCount, 1);
}

TEST_F(GameplayDragTest, TheSixthPlacementHidesBoxAndBackStopsTouchAndSchedulesTheCelebration)
{
    enterPuzzle(4, {2, 1, 3}); // transport, level 2
    // Offer piece 6 last (when it is not the first on offer), so the catalogue's 4 s applies.
    GameplayScene& scene = layer();
    auto six = std::find(scene.pieceOrder.begin(), scene.pieceOrder.end(), 6);
    if (six != scene.pieceOrder.begin()) {
        std::iter_swap(six, scene.pieceOrder.end() - 1);
    }
    for (int i = 0; i < 5; ++i) {
        placeOffered();
        EXPECT_EQ(node("box")["visible"], true);
    }
    const int last = offeredPiece();
    const double wait = LevelCatalogue::winDelay(4, 2, last);
    if (last == 6) {
        EXPECT_EQ(wait, 4.0);
    }
    const auto before = mark();
    placeOffered();
    EXPECT_EQ(scene.pieceStep, 10);
    EXPECT_EQ(scene.winDelay, static_cast<float>(wait));
    EXPECT_EQ(node("box")["visible"], false);
    EXPECT_EQ(node("backItem")["visible"], false);
    EXPECT_FALSE(scene.touchListener.isSet());
    // No touch reaches the scene: no trail, no wiggle, no name.
    down(posOf(pieceName(last)));
    EXPECT_FALSE(hasNode("starTrail"));
    up(posOf(pieceName(last)));
    EXPECT_EQ(node(pieceName(last))["actions"], 0);
    EXPECT_EQ(countLines(before, clip(4, 2, last)), 1u); // only the landing
    // The celebration begins exactly the win delay after the drop.
    advance(wait - 3 * kFrame); // the drop's frame and the two of the touch above
    EXPECT_EQ(traceSince(before, "music stop").size(), 0u);
    frame();
    EXPECT_EQ(traceSince(before, "music stop").size(), 1u);
}
