// Seeded random play over every screen, four seeds on an empty store and two on stores at
// their limits; the invariants are checked after every driver line. TUMBLECOVE_RANDOM_LINES
// sets the lines per seed (the asan preset runs 25000 on each); the default suite runs a
// short game on each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>

#include "RandomPlayer.h"

namespace {

long linesPerSeed()
{
    const char* configured = std::getenv("TUMBLECOVE_RANDOM_LINES");
    return configured != nullptr ? std::atol(configured) : 1500;
}

struct PlayCase {
    std::uint32_t seed;
    bool storeAtLimits;
};

void PrintTo(const PlayCase& c, std::ostream* out)
{
    *out << "seed " << c.seed << (c.storeAtLimits ? " on a store at its limits" : "");
}

class RandomPlayTest : public ::testing::TestWithParam<PlayCase> {};

} // namespace

TEST_P(RandomPlayTest, EveryStepKeepsTheGamesInvariants)
{
    const PlayCase c = GetParam();
    RandomPlayer player(c.seed, {.storeAtLimits = c.storeAtLimits});
    const long lines = linesPerSeed();
    player.play(lines);
    EXPECT_EQ(player.failure(), "") << "seed " << c.seed;
    EXPECT_GE(player.linesRun(), lines);
    const std::set<std::string> everyScreen = {"SplashScene", "MainMenuScene", "SelectionScene", "GameplayScene",
                                               "FocusAreasScene", "MoreAppsScene"};
    EXPECT_EQ(player.screensSeen(), everyScreen) << "seed " << c.seed;
    EXPECT_GT(player.gatesPassed(), 0) << "seed " << c.seed;
    RecordProperty("gatesPassed", player.gatesPassed());
    RecordProperty("restarts", player.restarts());
    std::string seen;
    for (const auto& screen : player.screensSeen()) {
        seen += screen + " ";
    }
    RecordProperty("screens", seen);
    std::cout << "seed " << c.seed << (c.storeAtLimits ? " (store at its limits)" : "") << ": " << player.linesRun() << " lines, "
              << player.gatesPassed() << " gates passed, " << player.restarts() << " restarts, screens: " << seen << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest,
                         ::testing::Values(PlayCase{1, false}, PlayCase{2, false}, PlayCase{3, false}, PlayCase{4, false}));
// Each game of these starts on a store whose keys hold nothing or values at or around the
// limits of an int. A seed does not play the same game under every compiler and processor
// (gcc and clang builds already differ), so these are seeds whose 1500 lines reach every
// screen with gcc and clang on x86 and with gcc on arm64; seed 5 never opened a puzzle with
// clang or on arm64.
INSTANTIATE_TEST_SUITE_P(StoreAtItsLimits, RandomPlayTest, ::testing::Values(PlayCase{6, true}, PlayCase{7, true}));
