#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/nodes/SceneDump.h"
#include "DriverSession.h"
#include "tests/support/GameReading.h"

// The grown-ups' side of the game, driven through a real headless process the way a parent
// uses it: the gate read from its prompt and answered on the keypad, the catalogue with its
// store buttons, the focus areas with the privacy page, and back to the title. Every page
// the game opens must lie behind a gate that was passed since the title was last shown.

namespace {

const std::string kGatePassed = "ga event \"MAIN MENU\" \"parent lock check\" \"correct input for ";
const std::string kPopupGatePassed = "ga event \"CROSS PROMO\" \"store button tap\" \"MARBLETOFT\" 0";
const std::string kTitleShown = "scene replace MainMenuScene";
const std::string kPageOpened = "url open ";

bool startsWith(const std::string& line, const std::string& prefix)
{
    return line.rfind(prefix, 0) == 0;
}

/// The `url open` lines of a trace (without times) that no passed gate precedes since the
/// title was last shown.
std::vector<std::string> pagesOpenedOutsideAGate(const std::vector<std::string>& lines)
{
    std::vector<std::string> offending;
    bool gateOpen = false;
    for (const auto& line : lines) {
        if (startsWith(line, kGatePassed) || line == kPopupGatePassed) {
            gateOpen = true;
        } else if (startsWith(line, kTitleShown)) {
            gateOpen = false;
        } else if (startsWith(line, kPageOpened) && !gateOpen) {
            offending.push_back(line);
        }
    }
    return offending;
}

bool isShown(const DriverSession& driver, const std::string& name)
{
    return engine::findShownByName(driver.scene(), name) != nullptr;
}

std::vector<std::string> tapAt(DriverSession& driver, engine::Vec2 point)
{
    return driver.send("tap " + std::to_string(point.x) + " " + std::to_string(point.y));
}

/// Taps the centre of the shown node of this name; fails the test when none is shown.
std::vector<std::string> tapShown(DriverSession& driver, const std::string& name)
{
    const auto* node = engine::findShownByName(driver.scene(), name);
    if (node == nullptr) {
        ADD_FAILURE() << "nothing named '" << name << "' is on screen";
        return {};
    }
    return tapAt(driver, player::centreOf(*node));
}

/// The class of the screen on show ("" while a transition runs).
std::string screenOf(const DriverSession& driver)
{
    const auto& scene = driver.scene();
    if (scene.value("kind", "") != "Scene" || scene["children"].empty()) {
        return "";
    }
    return scene["children"][0].value("class", "");
}

/// The digits the gate on show asks for, read from the words of its prompt.
std::vector<int> askedDigits(const DriverSession& driver)
{
    const auto* prompt = engine::findShownByName(driver.scene(), "promptLabel");
    if (prompt == nullptr) {
        ADD_FAILURE() << "no gate prompt on screen";
        return {};
    }
    return player::digitsSpelled((*prompt)["text"].get<std::string>());
}

/// Taps the digits on the keypad by name and waits for the check.
std::vector<std::string> enterDigits(DriverSession& driver, const std::vector<int>& digits)
{
    std::vector<std::string> lines;
    for (int digit : digits) {
        const auto tapped = tapShown(driver, "digitButtons." + std::to_string(digit));
        lines.insert(lines.end(), tapped.begin(), tapped.end());
    }
    const auto checked = driver.send("advance 0.2");
    lines.insert(lines.end(), checked.begin(), checked.end());
    return withoutTimes(lines);
}

bool contains(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return startsWith(line, prefix); });
}

/// The first store button of the catalogue that is on screen inside the list.
const nlohmann::ordered_json* visibleStoreButton(const DriverSession& driver, const std::string& name)
{
    const auto* list = engine::findShownByName(driver.scene(), "appList");
    if (list == nullptr) {
        return nullptr;
    }
    const auto& area = (*list)["box"];
    const nlohmann::ordered_json* found = nullptr;
    std::function<void(const nlohmann::ordered_json&)> visit = [&](const nlohmann::ordered_json& node) {
        if (found != nullptr) {
            return;
        }
        if (node.value("name", "") == name && node.value("shown", false)) {
            const engine::Vec2 c = player::centreOf(node);
            if (c.x > area[0].get<float>() && c.x < area[0].get<float>() + area[2].get<float>() && c.y > area[1].get<float>() &&
                c.y < area[1].get<float>() + area[3].get<float>()) {
                found = &node;
                return;
            }
        }
        for (const auto& child : node["children"]) {
            visit(child);
        }
    };
    visit(*list);
    return found;
}

/// The parents' screens ask every few visits to be rated: the parent rates (which opens the
/// rate page, behind the gate like every page). Returns 1 when the prompt was answered.
int answerRatePromptIfShown(DriverSession& driver)
{
    if (!isShown(driver, "rateBackdrop")) {
        return 0;
    }
    const auto lines = withoutTimes(tapShown(driver, "rateButton"));
    EXPECT_TRUE(contains(lines, kPageOpened));
    EXPECT_FALSE(isShown(driver, "rateBackdrop"));
    return 1;
}

/// Plays the puzzle on show as a child does: each piece offered in the box (the shown piece
/// standing on the box) is dragged onto its outline; then the celebration runs its course.
void solvePuzzle(DriverSession& driver)
{
    for (int placed = 0; placed < 6; ++placed) {
        const int offered = player::offeredPiece(driver.scene());
        ASSERT_NE(offered, 0) << "no piece offered after " << placed;
        const engine::Vec2 from = player::centreOf(*engine::findShownByName(driver.scene(), player::pieceName(offered)));
        const auto* outline = engine::findShownByName(driver.scene(), player::outlineName(offered));
        ASSERT_NE(outline, nullptr);
        const engine::Vec2 to = player::centreOf(*outline);
        driver.send("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
                    std::to_string(to.y) + " 4");
    }
    driver.send("advance 8"); // the longest win delay and the celebration
}

} // namespace

TEST(GrownUpsEndToEnd, TheGateCheckFindsPagesOpenedOutsideAGate)
{
    const std::string page = "url open \"https://example.org\"";
    const struct {
        std::vector<std::string> trace;
        std::size_t offending;
    } cases[] = {
        {{"scene run SplashScene", page}, 1},
        {{kGatePassed + "MORE\" 0", page, page}, 0},
        {{kGatePassed + "INFO\" 0", "scene replace MainMenuScene fade 1 255,255,255", page}, 1},
        {{"ga event \"MAIN MENU\" \"parent lock check\" \"PARENT LOCK incorrect input\" 0", page}, 1},
        {{kPopupGatePassed, page}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pagesOpenedOutsideAGate(c.trace).size(), c.offending) << c.trace.front();
    }
}

TEST(GrownUpsEndToEnd, CatalogueFocusAreasAndTheirPagesLieBehindTheGate)
{
    DriverSession driver({"--seed", "23"});
    driver.send("advance 1.6");
    ASSERT_EQ(screenOf(driver), "MainMenuScene");

    // A wrong answer: the gate shakes and closes, the title stays.
    tapShown(driver, "showcaseHolder");
    ASSERT_TRUE(isShown(driver, "lockMenu"));
    auto digits = askedDigits(driver);
    ASSERT_EQ(digits.size(), 3u);
    std::swap(digits[0], digits[1]);
    EXPECT_TRUE(contains(enterDigits(driver, digits), "ga event \"MAIN MENU\" \"parent lock check\" \"PARENT LOCK incorrect input\""));
    driver.send("advance 0.3");
    EXPECT_FALSE(isShown(driver, "lockMenu"));
    EXPECT_EQ(screenOf(driver), "MainMenuScene");

    // The showcase and the right answer: the catalogue.
    tapShown(driver, "showcaseHolder");
    EXPECT_TRUE(contains(enterDigits(driver, askedDigits(driver)), "scene replace MoreAppsScene"));
    driver.send("advance 1.1");
    ASSERT_EQ(screenOf(driver), "MoreAppsScene");
    int rateTaps = answerRatePromptIfShown(driver);

    // A Google Play button of a row opens that app's page.
    const auto* store = visibleStoreButton(driver, "googlePlayButton");
    ASSERT_NE(store, nullptr);
    const auto stored = withoutTimes(tapAt(driver, player::centreOf(*store)));
    EXPECT_TRUE(contains(stored, "ga event \"MORE APPS\" \"store button tap\""));
    EXPECT_TRUE(contains(stored, kPageOpened));

    // The info button: the focus areas, whose privacy button opens the privacy page.
    EXPECT_TRUE(contains(withoutTimes(tapShown(driver, "infoItem")), "scene replace FocusAreasScene"));
    driver.send("advance 1.1");
    ASSERT_EQ(screenOf(driver), "FocusAreasScene");
    rateTaps += answerRatePromptIfShown(driver);
    EXPECT_TRUE(contains(withoutTimes(tapShown(driver, "privacyItem")), kPageOpened));

    // More leads back to the catalogue, whose privacy button opens the page too; close: the title.
    tapShown(driver, "moreItem");
    driver.send("advance 1.1");
    ASSERT_EQ(screenOf(driver), "MoreAppsScene");
    rateTaps += answerRatePromptIfShown(driver);
    EXPECT_TRUE(contains(withoutTimes(tapShown(driver, "privacyItem")), kPageOpened));
    EXPECT_TRUE(contains(withoutTimes(tapShown(driver, "closeItem")), "scene replace MainMenuScene"));
    driver.send("advance 1.1");
    ASSERT_EQ(screenOf(driver), "MainMenuScene");

    // The info button's gate leads straight to the focus areas; the back key returns.
    tapShown(driver, "infoButton");
    EXPECT_TRUE(contains(enterDigits(driver, askedDigits(driver)), "scene replace FocusAreasScene"));
    driver.send("advance 1.1");
    ASSERT_EQ(screenOf(driver), "FocusAreasScene");
    rateTaps += answerRatePromptIfShown(driver);
    EXPECT_TRUE(contains(withoutTimes(tapShown(driver, "privacyItem")), kPageOpened));
    driver.send("key 6");
    driver.send("advance 1.1");
    EXPECT_EQ(screenOf(driver), "MainMenuScene");
    EXPECT_EQ(driver.finish(), 0);

    const auto lines = withoutTimes(driver.trace());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return startsWith(line, kPageOpened); }),
              4 + rateTaps);
    EXPECT_EQ(pagesOpenedOutsideAGate(lines), std::vector<std::string>{});
}

TEST(GrownUpsEndToEnd, AfterAFinishedCategoryThePopupOpensTheSiblingsPageOnlyBehindItsGate)
{
    DriverSession driver({"--seed", "31"});
    driver.send("advance 1.6");
    tapShown(driver, "playButton");
    driver.send("advance 1.1");
    ASSERT_EQ(screenOf(driver), "SelectionScene");
    EXPECT_FALSE(isShown(driver, "popupMenu"));

    // The child plays the wild animals' three puzzles.
    tapShown(driver, "categoryButtons.1");
    driver.send("advance 1.1");
    for (int puzzle = 1; puzzle <= 3; ++puzzle) {
        ASSERT_EQ(screenOf(driver), "GameplayScene") << puzzle;
        solvePuzzle(driver);
        ASSERT_TRUE(isShown(driver, "nextItem")) << puzzle;
        tapShown(driver, "nextItem");
        driver.send("advance 1.1");
    }
    ASSERT_EQ(screenOf(driver), "SelectionScene");
    ASSERT_TRUE(isShown(driver, "popupMenu"));

    // The download button asks for the gate; the close button of the gate keeps the popup.
    tapShown(driver, "downloadItem");
    ASSERT_TRUE(isShown(driver, "lockMenu"));
    tapShown(driver, "lockClose");
    EXPECT_FALSE(isShown(driver, "lockMenu"));
    EXPECT_TRUE(isShown(driver, "popupMenu"));

    // A fresh gate, answered: popup gone, the sibling's page open, the strip alive again.
    tapShown(driver, "downloadItem");
    const auto passed = enterDigits(driver, askedDigits(driver));
    const auto report = std::find(passed.begin(), passed.end(), kPopupGatePassed);
    ASSERT_NE(report, passed.end());
    EXPECT_TRUE(std::any_of(report, passed.end(), [](const std::string& line) {
        return line == "url open \"https://play.google.com/store/apps/details?id=org.tumblecove.marbletoft&hl=en\"";
    }));
    EXPECT_FALSE(isShown(driver, "popupMenu"));
    EXPECT_TRUE(contains(withoutTimes(tapShown(driver, "categoryButtons.2")), "scene replace GameplayScene"));
    EXPECT_EQ(driver.finish(), 0);

    const auto lines = withoutTimes(driver.trace());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return startsWith(line, kPageOpened); }), 1);
    EXPECT_EQ(pagesOpenedOutsideAGate(lines), std::vector<std::string>{});
}
