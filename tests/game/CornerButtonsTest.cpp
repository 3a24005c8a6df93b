// The corner buttons both parents' screens carry: the privacy link opens one page per burst of taps.
#include "GameFixture.h"

#include "engine/core/Director.h"
#include "game/common/CornerButtons.h"
#include "game/moreapps/MoreAppsScene.h"
#include "game/parents/FocusAreasScene.h"
#include "game/settings/GameSettings.h"

namespace {
const std::string kPrivacyPage = std::string("url open \"") + settings::kPrivacyPage + "\"";
const std::string kButtonSound = "effect play \"audio/button.mp3\" once 1 0 1";
} // namespace

class CornerButtonsTest : public GameFixture {};

TEST_F(CornerButtonsTest, ThePrivacyLinkOpensOnePagePerBurstOfTaps)
{
    const struct {
        const char* screen;
        engine::Scene* (*createScene)(engine::Director&);
    } screens[] = {{"FocusAreasScene", &FocusAreasScene::createScene}, {"MoreAppsScene", &MoreAppsScene::createScene}};
    for (const auto& s : screens) {
        start();
        reachMainMenu();
        runtime->director().replaceScene(s.createScene(runtime->director()));
        frame();
        ASSERT_EQ(screen(), s.screen);
        const auto before = mark();
        // Three fast taps, then taps every half second for two seconds: one page, one sound.
        for (int i = 0; i < 3; ++i) {
            tapNode("privacyItem");
        }
        for (int i = 0; i < 4; ++i) {
            advance(0.5);
            tapNode("privacyItem");
        }
        EXPECT_EQ(traceSince(before, "url open"), std::vector<std::string>{kPrivacyPage}) << s.screen;
        EXPECT_EQ(traceSince(before, "effect play"), std::vector<std::string>{kButtonSound}) << s.screen;

        // A second of quiet, and the next tap opens the page again.
        advance(kPrivacyBurstSeconds);
        tapNode("privacyItem");
        EXPECT_EQ(traceSince(before, "url open").size(), 2u) << s.screen;
        EXPECT_EQ(screen(), s.screen);
    }
}
