// The parents' settings card, played as a parent would: opened in the parents' area, rows
// tapped, the game restarted on the same store; and the back key on the title with the child
// kept in the game.
#include <gmock/gmock.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "game/app/ParentSettings.h"
#include "game/parents/FocusAreasScene.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

constexpr const char* kButtonSound = "effect play \"audio/button.mp3\" once 1 0 1";

class SettingsCardTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        reachMainMenu();
    }
    void enterFocusAreas()
    {
        store().setInteger("rateCounter", 0); // no rate-us prompt over the screen
        runtime->director().replaceScene(FocusAreasScene::createScene(runtime->director()));
        frame();
    }
    void openCard()
    {
        enterFocusAreas();
        tapNode("settingsItem");
        ASSERT_TRUE(hasNode("settingsBackdrop"));
    }
    std::string state(const std::string& row) const { return node(row + "State")["text"]; }
    std::string switchImage(const std::string& row) const { return node(row + "Switch")["image"]; }
};

struct RowCase {
    const char* row;
    const char* key;
    bool onAtFirst;
    // The line that sets the audio when the row is switched off and on (none: "").
    const char* offLine;
    const char* onLine;
};
const RowCase kRows[] = {
    {"musicRow", ParentSettings::kMusicOffKey, true, "music volume 0", "music volume 1"},
    {"soundsRow", ParentSettings::kSoundsOffKey, true, "effect volume 0", "effect volume 1"},
    {"keepInGameRow", ParentSettings::kKeepChildInGameKey, false, "", ""},
};

TEST_F(SettingsCardTest, EachRowFlipsItsSettingStoresItAtOnceAndReportsNothing)
{
    openCard();
    for (const RowCase& c : kRows) {
        const std::string first = c.onAtFirst ? "On" : "Off";
        const std::string second = c.onAtFirst ? "Off" : "On";
        EXPECT_EQ(state(c.row), first) << c.row;
        EXPECT_EQ(switchImage(c.row), "0_moreSection/settings/switch_" + (c.onAtFirst ? std::string("on") : "off") + ".png");
        for (const std::string& now : {second, first}) {
            const auto before = mark();
            tapNode(c.row);
            const bool on = now == "On";
            EXPECT_EQ(state(c.row), now) << c.row;
            // The key names the change away from the default: music and sounds are stored off.
            const int stored = (on != c.onAtFirst) ? 1 : 0;
            EXPECT_EQ(store().getInteger(c.key), stored) << c.row;
            const auto lines = traceSince(before);
            EXPECT_THAT(lines, Contains("store set \"" + std::string(c.key) + "\" " + std::to_string(stored)));
            EXPECT_THAT(lines, Contains("store flush"));
            EXPECT_THAT(lines, Contains(kButtonSound)) << "each tap is heard (a muted effect still plays)";
            const std::string audio = on ? c.onLine : c.offLine;
            if (!audio.empty()) {
                EXPECT_THAT(lines, Contains(audio)) << c.row;
            }
            EXPECT_THAT(traceSince(before, "ga "), IsEmpty());
            EXPECT_THAT(traceSince(before, "flurry "), IsEmpty());
        }
    }
}

// The card takes the screen while it shows, and a tap beside its rows changes nothing; its
// close button and the back key close it and give the screen back as it was. The next back
// key leaves the screen, as it always has.
TEST_F(SettingsCardTest, TheCardTakesTheScreenUntilItsCloseButtonOrTheBackKey)
{
    for (const std::string way : {"settingsClose", "back key"}) {
        enterFocusAreas();
        tapNode("areaItems.3");
        tapNode("settingsItem");
        EXPECT_FALSE(node("areaMenu")["shown"].get<bool>());
        EXPECT_FALSE(node("background")["shown"].get<bool>());
        const auto before = mark();
        tap({4, 4});
        EXPECT_TRUE(hasNode("settingsBackdrop")) << "a tap beside the rows closed the card";
        if (way == "back key") {
            pressBack();
        } else {
            tapNode(way);
        }
        EXPECT_FALSE(hasNode("settingsBackdrop")) << way;
        EXPECT_EQ(screen(), "FocusAreasScene") << way;
        EXPECT_THAT(traceSince(before, "scene replace"), IsEmpty()) << way;
        for (const char* name : {"background", "areaMenu", "cornerMenu", "settingsItem"}) {
            EXPECT_TRUE(node(name)["shown"].get<bool>()) << name << " after " << way;
        }
        EXPECT_TRUE(node("areaHighlights.3")["visible"].get<bool>()) << "the chosen area was lost";
        EXPECT_FALSE(node("areaHighlights.1")["visible"].get<bool>());
    }
    const auto before = mark();
    pressBack();
    EXPECT_THAT(traceSince(before, "scene replace"), Contains("scene replace MainMenuScene fade 1 255,255,255"));
}

TEST_F(SettingsCardTest, ChoicesSurviveARestartAndTakeEffectAtLaunch)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tumblecove-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "store.json").string();
    std::filesystem::remove(file);
    start({1280, 720}, 1, file);
    reachMainMenu();
    openCard();
    tapNode("musicRow");
    tapNode("keepInGameRow");

    start({1280, 720}, 1, file);
    const auto launch = traceLines();
    EXPECT_THAT(launch, Contains("music volume 0"));
    EXPECT_THAT(launch, Contains("log \"Settings: music off, the back key on the title keeps the child in the game\""));
    for (const auto& line : launch) {
        EXPECT_EQ(line.find("store get \"settings."), std::string::npos) << line;
        EXPECT_EQ(line.find("effect volume"), std::string::npos) << line;
    }
    reachMainMenu();
    openCard();
    EXPECT_EQ(state("musicRow"), "Off");
    EXPECT_EQ(state("soundsRow"), "On");
    EXPECT_EQ(state("keepInGameRow"), "On");
    app.reset();
    runtime.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(SettingsCardTest, TheRunsOverridesHoldWithoutBeingStored)
{
    startEngine();
    app = std::make_unique<GameApp>(makeScreenScene);
    app->setRunOverrides({true, true, ""});
    app->launch(runtime->director());
    EXPECT_THAT(traceLines(), Contains("music volume 0"));
    EXPECT_THAT(traceLines(), Contains("effect volume 0"));
    EXPECT_THAT(traceSince(0, "store set \"settings."), IsEmpty());
    reachMainMenu();
    openCard();
    EXPECT_EQ(state("musicRow"), "Off");
    EXPECT_EQ(state("soundsRow"), "Off");
    EXPECT_EQ(state("keepInGameRow"), "On");
}

// The back key (Escape, the browser's back) on the title, pressed at random moments, held
// for random lengths, with the gate open or closed: never an end while the child is kept in
// the game; at the first press otherwise.
TEST_F(SettingsCardTest, KeptInTheGameTheTitlesBackKeyNeverEndsIt)
{
    for (const bool kept : {true, false}) {
        start();
        app->settings().setKeepChildInGame(kept, store());
        reachMainMenu();
        std::mt19937 dice(kept ? 19 : 20);
        const auto before = mark();
        for (int press = 0; press < 1000 && traceSince(before, "director end").empty(); ++press) {
            if (dice() % 50 == 0) {
                tapNode("infoButton"); // the gate open does not change what back does
            }
            runtime->key(engine::kBackKey, true);
            for (unsigned held = dice() % 3; held > 0; --held) {
                frame();
            }
            runtime->key(engine::kBackKey, false);
            for (unsigned after = dice() % 4; after > 0; --after) {
                frame();
            }
        }
        frame();
        if (kept) {
            EXPECT_THAT(traceSince(before, "director end"), IsEmpty());
            EXPECT_EQ(screen(), "MainMenuScene");
            EXPECT_EQ(traceSince(before, "log \"Key with keycode 6 pressed\"").size(), 1000u);
        } else {
            EXPECT_EQ(traceSince(before, "director end").size(), 1u);
            EXPECT_EQ(traceSince(before, "log \"Key with keycode 6 pressed\"").size(), 1u);
        }
    }
}

} // namespace
