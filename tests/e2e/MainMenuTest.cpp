/*
 * Plays one scripted session, then checks the order of events by comparing where their lines stand
 * in the finished trace.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DriverSession.h"

// The foundation's walk: splash to title, the gate opened and answered wrong, back quits.
TEST(MainMenuEndToEnd, SplashTitleGateAndQuit)
{
    DriverSession driver({"--seed", "11"});
    driver.send("advance 1.6");
    ASSERT_TRUE(driver.has("playButton"));
    driver.tapNode("infoButton");
    ASSERT_TRUE(driver.has("lockMenu"));
    driver.send("key 6");
    EXPECT_FALSE(driver.alive());
    EXPECT_EQ(driver.finish(), 0);
    const auto lines = withoutTimes(driver.trace());
    const auto at = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    EXPECT_LT(at("scene run SplashScene"), at("scene replace MainMenuScene fade 0.5 0,0,0"));
    EXPECT_LT(at("ga event \"MAIN MENU\" \"button tap\" \"INFO BUTTON tapped\" 0"), at("director end"));
    // An absent line gets the position lines.size(), so the comparison above would pass without
    // any "director end"; this check rules that out.
    EXPECT_NE(at("director end"), static_cast<long>(lines.size()));
}
