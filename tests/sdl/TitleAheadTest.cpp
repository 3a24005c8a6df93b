// The title made ready behind the splash: a window loads the title's pictures and font while
// the splash holds still, and what a player sees and the trace says are the same as when
// every picture waits for the frame that first shows it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/sdl/PixelImage.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "game/app/GameApp.h"
#include "game/menu/MainMenuScene.h"
#include "game/screens/ScreenScenes.h"
#include "tests/support/GamePlayer.h"
#include "GameWindowOptions.h"

namespace {

struct Start {
    const char* name;
    /// The title announced to the window (the game's own table), or not.
    bool announced;
    /// Started as the browser starts: the window, its renderer, then the first frame's
    /// pictures a step each.
    bool inSteps;
    /// A grown-up taps the info button on the title's first frame that takes a tap.
    bool gateAtOnce;
};

struct Seen {
    std::string trace;
    std::vector<engine::PixelImage> frames;
    /// Pictures in the window's texture cache at the end of the splash's hold.
    std::size_t picturesBeforeTheFade = 0;
};

Seen play(const Start& start)
{
    Seen seen;
    std::ostringstream trace;
    engine::SdlOptions options = gameWindowOptions();
    options.trace = &trace;
    engine::SdlRuntime runtime(options);
    EXPECT_TRUE(runtime.ready()) << runtime.error();
    GameApp app(makeScreenScene, start.announced ? screenAssets : nullptr);
    app.initContextAttributes(runtime.director());
    app.launch(runtime.director());
    if (start.inSteps) {
        EXPECT_TRUE(runtime.openWindow()) << runtime.error();
        EXPECT_TRUE(runtime.openRenderer()) << runtime.error();
        int steps = 0;
        while (runtime.loadFirstFrameStep() && steps < 10) {
            ++steps;
        }
        EXPECT_EQ(runtime.textureCache()->size(), 1u) << "the splash's picture, before the first frame";
        EXPECT_EQ(steps, 2) << "the splash's RGB picture: decoded, converted, then handed over in a third step";
    } else {
        EXPECT_TRUE(runtime.openCanvas()) << runtime.error();
    }
    runtime.advance(0.95);
    seen.picturesBeforeTheFade = runtime.textureCache()->size();
    seen.frames.push_back(runtime.capture());
    // The fade, a few of its frames looked at, the title's from its middle on.
    GamePlayer player(runtime);
    for (int frame = 0; frame < 36; ++frame) {
        runtime.step();
        if (frame % 6 == 0) {
            seen.frames.push_back(runtime.capture());
        }
    }
    if (start.gateAtOnce) {
        player.tapNode("infoButton");
        seen.frames.push_back(runtime.capture());
    }
    runtime.advance(0.5);
    seen.frames.push_back(runtime.capture());
    EXPECT_FALSE(player.failed()) << player.failure();
    seen.trace = trace.str();
    return seen;
}

} // namespace

TEST(TitleAheadTest, TheTitleIsLoadedBehindTheSplashAndNothingSeenOrTracedChanges)
{
    const std::size_t titlePictures = MainMenuScene::firstAssets().pictures.size();
    for (const Start& start : {Start{"a window", true, false, false}, Start{"the browser's start", true, true, false},
                               Start{"the gate opened at once", true, false, true}}) {
        SCOPED_TRACE(start.name);
        const Seen ahead = play(start);
        Start unannounced = start;
        unannounced.announced = false;
        const Seen asBefore = play(unannounced);
        EXPECT_EQ(asBefore.picturesBeforeTheFade, 1u) << "only the splash's picture";
        EXPECT_EQ(ahead.picturesBeforeTheFade, 1u + titlePictures);
        EXPECT_EQ(ahead.trace, asBefore.trace);
        ASSERT_EQ(ahead.frames.size(), asBefore.frames.size());
        for (std::size_t i = 0; i < ahead.frames.size(); ++i) {
            EXPECT_FALSE(ahead.frames[i].empty());
            EXPECT_TRUE(ahead.frames[i].rgba == asBefore.frames[i].rgba) << "frame " << i << " differs";
        }
    }
}
