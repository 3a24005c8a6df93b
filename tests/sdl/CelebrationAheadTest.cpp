// The finished puzzle's bursts made ready while the puzzle holds still: a window loads their
// pictures in frames that draw nothing, so the celebration's first frames wait for none of
// them, and a puzzle left before its end takes them along.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "engine/core/Director.h"
#include "engine/core/Resources.h"
#include "game/app/GameApp.h"
#include "game/screens/ScreenScenes.h"
#include "tests/support/GamePlayer.h"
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

    /// Taps category 1 and steps the slide in, every frame of which moves.
    void openCategoryWatchingTheSlide()
    {
        player.tapNode("categoryButtons.1");
        for (int frame = 0; frame < 120 && (runtime.director().transition() != nullptr || frame < 2); ++frame) {
            runtime.step();
            EXPECT_EQ(burstPicturesHeld(), 0) << "loaded during the slide in, frame " << frame;
        }
        ASSERT_EQ(player.screen(), "GameplayScene");
    }

    engine::SdlRuntime runtime;
    GameApp app;
    GamePlayer player;
};

} // namespace

TEST_F(CelebrationAheadTest, TheBurstsAreLoadedOnceThePuzzleHoldsStillAndTheCelebrationLoadsNothing)
{
    openCategoryWatchingTheSlide();
    runtime.advance(0.5);
    EXPECT_EQ(burstPicturesHeld(), 3);
    ASSERT_TRUE(player.placeOfferedPiece()); // the first drag loads the star trail's picture
    const std::size_t before = runtime.textureCache()->size();
    for (int placed = 1; placed < 6; ++placed) {
        ASSERT_TRUE(player.placeOfferedPiece()) << "piece " << placed + 1;
    }
    for (int frame = 0; frame < 240 && !(player.node("burstSprites.5") != nullptr && player.node("burstSprites.5")->isShown()); ++frame) {
        runtime.step();
    }
    runtime.advance(0.5); // the bursts' animations, through all three pictures
    EXPECT_FALSE(player.failed()) << player.failure();
    EXPECT_EQ(runtime.textureCache()->size(), before) << "a picture was loaded for the celebration";
    EXPECT_EQ(burstPicturesHeld(), 3);
}

TEST_F(CelebrationAheadTest, APuzzleLeftWhileTheyLoadTakesTheBurstsAlong)
{
    openCategoryWatchingTheSlide();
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
