// Large opaque pictures decoded off the game's thread (the browser's decoder in a worker):
// the splash and the title's backgrounds go there, and a player sees exactly what the game's
// own decoding shows, also when that decoder fails or never finishes.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/sdl/OffThreadDecoder.h"
#include "engine/backends/sdl/PixelImage.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "game/app/GameApp.h"
#include "game/screens/ScreenScenes.h"
#include "GameWindowOptions.h"

namespace {

enum class Decoding { Works, Fails, NeverEnds };

/// What the decoder was asked, kept by the test (the session owns the decoder).
struct Asked {
    std::vector<std::string> started;
    int uploads = 0;
    int cancelled = 0;
};

/// Decodes with SDL_image at once, but says so only after a few questions, as a worker's
/// answer comes a few frames later; or fails, or never answers.
class TestDecoder final : public engine::OffThreadDecoder {
public:
    TestDecoder(Decoding decoding, Asked& asked) : decoding_(decoding), asked_(asked) {}
    ~TestDecoder() override { forget(); }

    bool start(const std::string& key, std::string_view bytes) override
    {
        if (picture_ != nullptr && key == key_) {
            return true;
        }
        forget();
        asked_.started.push_back(key);
        key_ = key;
        questions_ = 0;
        SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        picture_ = decoded != nullptr ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        SDL_FreeSurface(decoded);
        return picture_ != nullptr;
    }
    Progress progress() override
    {
        if (picture_ == nullptr || decoding_ == Decoding::Fails) {
            return Progress::Failed;
        }
        return decoding_ == Decoding::NeverEnds || ++questions_ < 3 ? Progress::Decoding : Progress::Decoded;
    }
    int width() override { return picture_ != nullptr ? picture_->w : 0; }
    int height() override { return picture_ != nullptr ? picture_->h : 0; }
    bool upload(SDL_Texture* texture) override
    {
        const bool uploaded = picture_ != nullptr && SDL_UpdateTexture(texture, nullptr, picture_->pixels, picture_->pitch) == 0;
        asked_.uploads += uploaded ? 1 : 0;
        forget();
        return uploaded;
    }
    void cancel() override
    {
        ++asked_.cancelled;
        forget();
    }

private:
    void forget()
    {
        SDL_FreeSurface(picture_);
        picture_ = nullptr;
        key_.clear();
    }

    Decoding decoding_;
    Asked& asked_;
    std::string key_;
    SDL_Surface* picture_ = nullptr;
    int questions_ = 0;
};

struct Seen {
    std::string trace;
    std::vector<engine::PixelImage> frames;
};

// The browser's start (the window, its renderer, the first frame's pictures a step each),
// the splash's hold with the title loaded behind it, the fade and the title.
Seen play(const Decoding* decoding, Asked& asked)
{
    Seen seen;
    std::ostringstream trace;
    engine::SdlOptions options = gameWindowOptions();
    options.trace = &trace;
    if (decoding != nullptr) {
        options.pictureDecoder = [&asked, decoding] { return std::make_unique<TestDecoder>(*decoding, asked); };
    }
    engine::SdlRuntime runtime(options);
    EXPECT_TRUE(runtime.ready()) << runtime.error();
    GameApp app(makeScreenScene, screenAssets);
    app.initContextAttributes(runtime.director());
    app.launch(runtime.director());
    EXPECT_TRUE(runtime.openWindow()) << runtime.error();
    EXPECT_TRUE(runtime.openRenderer()) << runtime.error();
    for (int steps = 0; runtime.loadFirstFrameStep() && steps < 20; ++steps) {
    }
    seen.frames.push_back(runtime.capture());
    runtime.advance(0.95);
    seen.frames.push_back(runtime.capture());
    for (int frame = 0; frame < 36; ++frame) {
        runtime.step();
        if (frame % 6 == 0) {
            seen.frames.push_back(runtime.capture());
        }
    }
    runtime.advance(0.5);
    seen.frames.push_back(runtime.capture());
    seen.trace = trace.str();
    return seen;
}

bool isBackground(const std::string& path)
{
    return path.find("bg_") != std::string::npos;
}

} // namespace

TEST(OffThreadDecodeTest, BackgroundsGoOffTheThreadAndEveryFrameIsAsTheGamesOwnDecodingDrawsIt)
{
    Asked none;
    const Seen asBefore = play(nullptr, none);
    for (const Decoding decoding : {Decoding::Works, Decoding::Fails, Decoding::NeverEnds}) {
        SCOPED_TRACE(decoding == Decoding::Works ? "decoded" : decoding == Decoding::Fails ? "failing" : "never answering");
        Asked asked;
        const Seen seen = play(&decoding, asked);
        ASSERT_FALSE(asked.started.empty());
        EXPECT_EQ(asked.started.front(), "2x/mainMenu/bg_splash.png") << "the splash starts before the drawing context";
        EXPECT_GE(asked.started.size(), 2u) << "the title's background too, behind the splash";
        for (const std::string& path : asked.started) {
            EXPECT_TRUE(isBackground(path)) << path << ": only large opaque pictures go off the thread";
        }
        if (decoding == Decoding::Works) {
            EXPECT_EQ(asked.uploads, static_cast<int>(asked.started.size()));
        } else {
            EXPECT_EQ(asked.uploads, 0);
        }
        if (decoding == Decoding::NeverEnds) {
            EXPECT_GE(asked.cancelled, 1) << "the picture still decoding is let go when the title's load ahead ends";
        }
        EXPECT_EQ(seen.trace, asBefore.trace);
        ASSERT_EQ(seen.frames.size(), asBefore.frames.size());
        for (std::size_t i = 0; i < seen.frames.size(); ++i) {
            EXPECT_FALSE(seen.frames[i].empty());
            EXPECT_TRUE(seen.frames[i].rgba == asBefore.frames[i].rgba) << "frame " << i << " differs";
        }
    }
}
