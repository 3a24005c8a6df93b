// A host that brings its own sound output (the browser's, which mixes off the main thread)
// hears every sound the game plays in a window, and SDL's sound device is never opened.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/services/Audio.h"
#include "game/app/GameApp.h"
#include "game/screens/ScreenScenes.h"
#include "GameWindowOptions.h"

namespace {

class RecordingOutput final : public engine::Audio {
public:
    explicit RecordingOutput(std::vector<std::string>& heard) : heard_(heard) {}
    void preloadMusic(const std::string& file) override { heard_.push_back("preload music " + file); }
    void playMusic(const std::string& file, bool loop) override { heard_.push_back("music " + file + (loop ? " loop" : " once")); }
    void stopMusic() override { heard_.push_back("stop music"); }
    void preloadEffect(const std::string& file) override { heard_.push_back("preload effect " + file); }
    unsigned playEffect(const std::string& file, bool, float, float, float) override
    {
        heard_.push_back("effect " + file);
        return 1;
    }
    void stopAllEffects() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}

private:
    std::vector<std::string>& heard_;
};

} // namespace

TEST(SoundOutputTest, AWindowWithItsOwnOutputPlaysThroughItAndOpensNoSoundDevice)
{
    std::vector<std::string> heard;
    engine::SdlOptions options = gameWindowOptions();
    options.soundOutput = [&heard](const engine::Resources&) { return std::make_unique<RecordingOutput>(heard); };
    engine::SdlRuntime runtime(options);
    ASSERT_TRUE(runtime.ready()) << runtime.error();
    GameApp app(makeScreenScene);
    app.initContextAttributes(runtime.director());
    app.launch(runtime.director());
    ASSERT_TRUE(runtime.openCanvas()) << runtime.error();

    runtime.advance(2.5); // the splash, then the title with its music
    EXPECT_NE(std::find(heard.begin(), heard.end(), "music audio/bg_mainMenu.mp3 loop"), heard.end());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's sound device was opened beside the host's output";
}
