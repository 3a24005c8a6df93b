// The finished puzzle's bursts made ready between pieces: once the first piece is home, a
// window loads their pictures in frames that draw nothing, so the celebration's first frames
// wait for none of them; the fade in and the first drag never wait for them either, and a
// puzzle left before its end takes them along.

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "engine/core/Director.h"
#include "engine/core/Resources.h"
#include "game/app/GameApp.h"
#include "game/screens/ScreenScenes.h"
#include "tests/support/GamePlayer.h"
#include "tests/support/GameReading.h"
#include "GameWindowOptions.h"

namespace {

class CelebrationAheadTest : public ::testing::Test {
protected:
    CelebrationAheadTest() : runtime(gameWindowOptions()), app(makeScreenScene, screenAssets), player(runtime)
    {
        EXPECT_TRUE(runtime.ready()) << runtime.error();
        app.initContextAttributes(runtime.director());
        app.launch(runtime.director());
        EXPECT_TRUE(runtime.openCanvas()) << runtime.error();
        player.reachTitle();
        player.reachStrip();
    }

    /// How many of the bursts' three pictures the window holds.
    int burstPicturesHeld()
    {
        int held = 0;
        for (const char* blast : {"common/blast_02.png", "common/blast_03.png", "common/blast_04.png"}) {
            const engine::Texture* texture = runtime.director().textures().get(blast);
            held += texture != nullptr && runtime.textureCache()->holds(*texture) ? 1 : 0;
        }
        return held;
    }

    /// Opens category 1, rests on it, then drags its first piece home (the frame it lands in
    /// the last stepped): nothing of the bursts is loaded before that piece lands.
    void placeTheFirstPiece()
    {
        player.tapNode("categoryButtons.1");
        player.settle();
        runtime.advance(0.5);
        ASSERT_EQ(player.screen(), "GameplayScene");
        EXPECT_EQ(burstPicturesHeld(), 0) << "loaded before any piece is home";
        const int piece = player.offeredPiece();
        ASSERT_NE(piece, 0);
        player.drag(player.centreOf(player::pieceName(piece)), player.centreOf(player::outlineName(piece)));
        ASSERT_NE(player.offeredPiece(), piece) << "the first piece did not go home";
    }

    void stepUntilTheBurstsShow()
    {
        for (int frame = 0; frame < 8 * 60; ++frame) {
            const engine::Node* burst = player.node("burstSprites.5");
            if (burst != nullptr && burst->isShown()) {
                return;
            }
            runtime.step();
        }
        ADD_FAILURE() << "no burst shows";
    }

    engine::SdlRuntime runtime;
    GameApp app;
    GamePlayer player;
};

} // namespace

TEST_F(CelebrationAheadTest, TheBurstsAreLoadedBetweenPiecesAndTheCelebrationLoadsNothing)
{
    placeTheFirstPiece();
    runtime.advance(0.5);
    EXPECT_EQ(burstPicturesHeld(), 3);
    const std::size_t before = runtime.textureCache()->size();
    for (int placed = 1; placed < 6; ++placed) {
        ASSERT_TRUE(player.placeOfferedPiece()) << "piece " << placed + 1;
    }
    stepUntilTheBurstsShow();
    runtime.advance(0.5); // the bursts' animations, through all three pictures
    EXPECT_FALSE(player.failed()) << player.failure();
    EXPECT_EQ(runtime.textureCache()->size(), before) << "a picture was loaded for the celebration";
    EXPECT_EQ(burstPicturesHeld(), 3);
}

TEST_F(CelebrationAheadTest, WhileAPieceMovesNothingIsLoaded)
{
    placeTheFirstPiece();
    ASSERT_TRUE(player.holdOfferedPiece()); // at once, as a quick child does
    const int held = burstPicturesHeld();
    ASSERT_LT(held, 3) << "all loaded before the second piece was picked up";
    for (int frame = 0; frame < 60; ++frame) {
        player.wiggleHeldPiece(frame);
        runtime.step();
        EXPECT_EQ(burstPicturesHeld(), held) << "loaded while the second piece moves, frame " << frame;
    }
}

TEST_F(CelebrationAheadTest, APuzzleLeftWhileTheyLoadTakesTheBurstsAlong)
{
    placeTheFirstPiece();
    for (int frame = 0; frame < 30 && burstPicturesHeld() == 0; ++frame) {
        runtime.step();
    }
    ASSERT_EQ(burstPicturesHeld(), 1) << "the first of them, the others still to come";
    player.tapNode("backItem");
    player.settle();
    runtime.advance(0.5);
    EXPECT_FALSE(player.failed()) << player.failure();
    EXPECT_EQ(player.screen(), "SelectionScene");
    EXPECT_EQ(burstPicturesHeld(), 0) << "kept by the strip";
}
