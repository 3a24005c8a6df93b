// Seeded random play over every screen; the invariants are checked after every driver line.
// TUMBLECOVE_RANDOM_LINES sets the lines per seed (the asan preset runs 25000 on each of four
// seeds); the default suite runs a short game on each.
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

class RandomPlayTest : public ::testing::TestWithParam<std::uint32_t> {};

} // namespace

TEST_P(RandomPlayTest, EveryStepKeepsTheGamesInvariants)
{
    RandomPlayer player(GetParam());
    const long lines = linesPerSeed();
    player.play(lines);
    EXPECT_EQ(player.failure(), "") << "seed " << GetParam();
    EXPECT_GE(player.linesRun(), lines);
    const std::set<std::string> everyScreen = {"SplashScene", "MainMenuScene", "SelectionScene", "GameplayScene",
                                               "FocusAreasScene", "MoreAppsScene"};
    EXPECT_EQ(player.screensSeen(), everyScreen) << "seed " << GetParam();
    EXPECT_GT(player.gatesPassed(), 0) << "seed " << GetParam();
    RecordProperty("gatesPassed", player.gatesPassed());
    RecordProperty("restarts", player.restarts());
    std::string seen;
    for (const auto& screen : player.screensSeen()) {
        seen += screen + " ";
    }
    RecordProperty("screens", seen);
    std::cout << "seed " << GetParam() << ": " << player.linesRun() << " lines, " << player.gatesPassed() << " gates passed, "
              << player.restarts() << " restarts, screens: " << seen << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Values(1u, 2u, 3u, 4u));
