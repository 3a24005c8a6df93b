// The window backend's own services: the browser door, the store's place, sound with and
// without a device, frame-time percentiles, screenshot names.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <SDL_mixer.h>

#include "engine/backends/sdl/FrameStats.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlRuntime.h"
#include "engine/backends/sdl/SystemUrlOpener.h"
#include "engine/backends/sdl/UserDataPath.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesGoToTheBrowser)
{
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://play.example.invalid/store/apps/details?id=x&hl=en", true},
        {"http://example.invalid/privacy", true},
        {"HTTPS://EXAMPLE.INVALID/", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"ftp://example.invalid", false},
        {"-https://example.invalid", false},
        {"https://example.invalid/a b", false},
        {"https://example.invalid/\n--help", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::isWebAddress(c.url), c.opened) << c.url;
    }
}

// SDL starts the desktop's opener, xdg-open, from PATH: a stand-in earlier on PATH records
// what it was given.
TEST(SystemUrlOpenerTest, HandsTheAddressOverAsOneArgumentWithoutAShell)
{
    // Emptied first, because an opened.txt left by an earlier run would end the wait below at once
    // and be read as this run's record.
    const fs::path scratch = fs::path(TUMBLECOVE_TEST_SCRATCH) / "opener";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path standIn = scratch / "xdg-open";
    {
        // The script records its argument count and first argument, parted by a bar. It writes to
        // opened.tmp and renames that to opened.txt, so the wait below never finds a half-written
        // record. The block's end closes the file before it is run.
        std::ofstream script(standIn);
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
               << "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened.txt\"\n";
    }
    fs::permissions(standIn, fs::perms::owner_all);
    // Copied into a string, since setenv may invalidate the pointer getenv returned.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (scratch.string() + ":" + path).c_str(), 1);

    engine::SystemUrlOpener opener;
    EXPECT_FALSE(opener.openUrl("file:///etc/passwd"));
    // Characters a shell would act on arrive untouched, as the one argument.
    const std::string url = "https://example.invalid/a;b&c=$(touch${IFS}pwned)'\"`x`";
    EXPECT_TRUE(opener.openUrl(url));
    // The opener runs on its own; wait for its record (a refused address made none).
    for (int tries = 0; tries < 1000 && !fs::exists(scratch / "opened.txt"); ++tries) {
        // At most 1000 waits of 10 ms, about ten seconds; if no record appears, the comparison
        // below fails on an empty text instead of hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    setenv("PATH", path.c_str(), 1);
    std::ifstream opened(scratch / "opened.txt");
    std::stringstream text;
    text << opened.rdbuf();
    // A shell would have split the address at ; and &, and run the touch, leaving a file named
    // pwned in the working directory.
    EXPECT_EQ(text.str(), "1|" + url);
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

// The first argument is the data home, the second the home directory. An absolute data home wins;
// an empty or relative one falls back to .local/share under home, and with neither there is no
// path at all.
TEST(UserDataPathTest, FollowsTheXdgDataHomeRule)
{
    EXPECT_EQ(engine::storePathFor("/data", "/home/kid"), "/data/tumblecove/store.json");
    EXPECT_EQ(engine::storePathFor("", "/home/kid"), "/home/kid/.local/share/tumblecove/store.json");
    EXPECT_EQ(engine::storePathFor("relative/data", "/home/kid"), "/home/kid/.local/share/tumblecove/store.json");
    EXPECT_EQ(engine::storePathFor("", ""), "");
    EXPECT_FALSE(engine::defaultStorePath().empty());
}

TEST(SdlAudioTest, PlaysThroughADeviceAndCarriesOnMutedWithoutOne)
{
    engine::Resources resources(TUMBLECOVE_TEST_ASSETS);
    resources.setSearchPaths({"2x"});
    {
        engine::SdlAudio audio(resources); // the dummy driver of the test environment
        ASSERT_FALSE(audio.muted());
        audio.preloadMusic("audio/bg_mainMenu.mp3");
        audio.playMusic("audio/bg_mainMenu.mp3", true);
        // A nonzero result identifies a started effect; 0 means nothing was started, as for the
        // missing file below and for muted audio.
        EXPECT_NE(audio.playEffect("audio/button.mp3", false, 1, 0, 1), 0u);
        EXPECT_NE(audio.playEffect("audio/button.mp3", false, 1, -0.5f, 0.3f), 0u);
        EXPECT_EQ(audio.playEffect("audio/no-such-sound.mp3", false, 1, 0, 1), 0u);
        audio.stopAllEffects();
        audio.stopMusic();
    }
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string previous = driver != nullptr ? driver : "";
    // SDL reads this variable when its audio starts, so the first SdlAudio has to be gone, at the
    // end of its block, before the second can meet the unknown driver.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        engine::SdlAudio audio(resources);
        EXPECT_TRUE(audio.muted());
        audio.playMusic("audio/bg_mainMenu.mp3", true);
        EXPECT_EQ(audio.playEffect("audio/button.mp3", false, 1, 0, 1), 0u);
    }
    // Put back for the tests that run later in this process, which need a working device.
    if (previous.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    }
}

// A long session meets every puzzle's spoken names and music: what stays loaded is bounded,
// and nothing that plays is let go.
TEST(SdlAudioTest, KeepsWhatIsLoadedWithinBoundsAndNeverDropsWhatPlays)
{
    engine::Resources resources(TUMBLECOVE_TEST_ASSETS);
    resources.setSearchPaths({"2x"});
    engine::SdlAudio audio(resources);
    ASSERT_FALSE(audio.muted());
    // Started before the preloads, so it is the oldest effect loaded and would be an early one to
    // go if playing did not protect it.
    ASSERT_NE(audio.playEffect("audio/1_1_1.mp3", true, 1, 0, 1), 0u); // loops until stopped
    std::size_t names = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TUMBLECOVE_TEST_ASSETS) / "audio")) {
        const std::string file = entry.path().filename().string();
        // The underscore must be the second character: 1_1_1.mp3 matches, while bg_1_1.mp3 has it
        // third and button.mp3 has none.
        if (file.find('_') == 1) { // N_M_K.mp3: a piece's name
            audio.preloadEffect("audio/" + file);
            ++names;
            // Checked after each load, not just at the end, with 1 MiB allowed above the budget.
            EXPECT_LE(audio.effectBytes(), engine::SdlAudio::kEffectBudgetBytes + (1u << 20)) << file;
        }
    }
    ASSERT_GT(names, 100u);
    EXPECT_LT(audio.effectsLoaded(), names / 3);
    // Mix_Playing(-1) counts the busy channels; preloading starts none, so only the looping name
    // is left.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the looping name was let go while it played";
    EXPECT_NE(audio.playEffect("audio/1_1_2.mp3", false, 1, 0, 1), 0u) << "a dropped effect loads again";

    for (const char* track : {"audio/bg_1_1.mp3", "audio/bg_1_2.mp3", "audio/bg_1_3.mp3", "audio/bg_2_1.mp3"}) {
        audio.preloadMusic(track);
    }
    audio.playMusic("audio/bg_mainMenu.mp3", true);
    for (const char* track : {"audio/bg_2_2.mp3", "audio/bg_2_3.mp3", "audio/bg_3_1.mp3"}) {
        audio.preloadMusic(track);
        // The one extra is room for the playing track, which has to stay beside those kept.
        EXPECT_LE(audio.musicLoaded(), engine::SdlAudio::kMusicTracksKept + 1);
    }
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the playing track was let go";
    audio.stopAllEffects();
    audio.stopMusic();
}

TEST(FrameStatsTest, ReportsNearestRankPercentilesOfEachPhase)
{
    engine::FrameStats stats;
    EXPECT_EQ(stats.summary(&engine::FrameStats::Sample::update).max, 0);
    for (int i = 1; i <= 100; ++i) {
        // Frames 91..100 showed nothing new: they count for update, not for render. Frame 45
        // was the busiest for batches.
        const bool drawn = i <= 90;
        stats.add({i / 1000.0, 0.0001, drawn ? i / 100.0 : 0, drawn, i == 45 ? 11 : drawn ? 3 : 0});
    }
    // Nearest rank picks a real sample: of 100 updates, p90 is the 90th smallest, 90 / 1000 =
    // 0.090, with no interpolation.
    const auto update = stats.summary(&engine::FrameStats::Sample::update);
    EXPECT_DOUBLE_EQ(update.p50, 0.050);
    EXPECT_DOUBLE_EQ(update.p90, 0.090);
    EXPECT_DOUBLE_EQ(update.p99, 0.099);
    EXPECT_DOUBLE_EQ(update.max, 0.100);
    // Only the 90 drawn frames count, so p50 is the 45th, 0.45. With the ten undrawn zeros
    // included it would be 0.40.
    const auto render = stats.summary(&engine::FrameStats::Sample::render);
    EXPECT_DOUBLE_EQ(render.p50, 0.45);
    EXPECT_DOUBLE_EQ(render.max, 0.90);
    EXPECT_EQ(stats.drawnCount(), 90u);
    EXPECT_EQ(stats.mostBatches(), 11);
    std::ostringstream out;
    stats.report(out);
    EXPECT_NE(out.str().find("100 frames (90 rendered"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("at most: 11"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("render"), std::string::npos);
}

// Letters, digits, dashes, underscores and inner dots pass. An empty name, a leading dot, a slash,
// a space or a semicolon is refused, so a name can't point into another directory.
TEST(ShotNameTest, AcceptsOnlyPlainFileNames)
{
    for (const char* good : {"title", "puzzle-mid_play.2", "A9"}) {
        EXPECT_TRUE(engine::isShotName(good)) << good;
    }
    for (const char* bad : {"", ".hidden", "../escape", "a/b", "with space", "semi;colon"}) {
        EXPECT_FALSE(engine::isShotName(bad)) << bad;
    }
}
