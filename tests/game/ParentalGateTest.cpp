/*
 * Taps through the parental gate on a headless runtime: three digits spelled out in a prompt must
 * be tapped in order on nine keys before a screen or a link opens. Most of the tests open a gate
 * through its button, read the asked digits, set a mark, tap keys and then judge the result by the
 * trace lines since that mark and by the node tree. The answer is checked 0.2 s after the third
 * tap, so time has to be advanced before a result can be expected. The same steps run on the
 * title's gate and, in the later tests, on the gate of the selection screen's popup.
 */
#include "GameFixture.h"

#include <set>

#include "game/menu/MainMenuScene.h"
#include "game/selection/SelectionScene.h"

class ParentalGateTest : public GameFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since reachMainMenu() needs a game that is already running.
        GameFixture::SetUp();
        reachMainMenu();
    }
    void openGate(const char* button = "infoButton") { tapNode(button); }
    // Slots count from 1 while the digits count from 0, so slot 3 shows digits[2]. A slot with no
    // answer yet reads as an empty string.
    std::string inputText(int slot) const { return node("inputLabels." + std::to_string(slot))["text"]; }
    // Call this only while the main menu is the running scene: for another layer the cast gives
    // null, and the result is dereferenced at once.
    MainMenuScene& menu() { return *dynamic_cast<MainMenuScene*>(runtime->director().runningScene()->children()[0]); }
};

TEST_F(ParentalGateTest, DigitsArePairwiseDistinctOneToNineAndSpelledInThePrompt)
{
    std::set<int> seenDigits;
    // With an even draw, one opening leaves out a given digit with a chance of 2/3, so 200
    // openings all miss it with a chance of about 6e-36. That makes the count of nine seen digits
    // below a dependable check.
    for (int opening = 0; opening < 200; ++opening) {
        menu().fn_showLockScreen();
        const auto& digits = menu().gate.gateDigits;
        for (int d : digits) {
            ASSERT_GE(d, 1);
            ASSERT_LE(d, 9);
            seenDigits.insert(d);
        }
        ASSERT_NE(digits[0], digits[1]);
        ASSERT_NE(digits[0], digits[2]);
        ASSERT_NE(digits[1], digits[2]);
    }
    EXPECT_EQ(seenDigits.size(), 9u);
    EXPECT_STREQ(digitWord(4), "four");
    // The last direct opening left the gate up. It has to be hidden first, or the tap in
    // openGate() would land on the gate instead of on the info button beneath it.
    menu().gate.fn_hideLockScreen();
    openGate(); // as a parent opens it: drawn afresh, spelled in the prompt
    const auto& drawn = menu().gate.gateDigits;
    EXPECT_EQ(askedDigits(), (std::vector<int>{drawn[0], drawn[1], drawn[2]}));
    EXPECT_EQ(inputText(1), "");
}

TEST_F(ParentalGateTest, RightAnswerOpensTheTargetScreenWithItsReport)
{
    const struct {
        const char* button;
        const char* label;
        const char* screen;
    } cases[] = {{"infoButton", "correct input for INFO", "FocusAreasScene"}, {"showcaseHolder", "correct input for MORE", "MoreAppsScene"}};
    for (const auto& c : cases) {
        // Each case starts the game again, because the one before it ended on its target screen
        // and not on the menu.
        start({1280, 720}, 9);
        reachMainMenu();
        openGate(c.button);
        const auto digits = askedDigits();
        const auto before = mark();
        tapDigits(digits);
        EXPECT_EQ(inputText(1), std::to_string(digits[0]));
        EXPECT_EQ(inputText(3), std::to_string(digits[2]));
        advance(0.2);
        const auto lines = traceSince(before);
        // The iterator is kept because the next search starts from it: a scene replacement traced
        // before the report would not be found, so the order is tested as well as the presence of
        // both lines.
        const auto report = std::find(lines.begin(), lines.end(), std::string("ga event \"MAIN MENU\" \"parent lock check\" \"") + c.label + "\" 0");
        ASSERT_NE(report, lines.end()) << c.button;
        // The report comes first; the new screen is built, then the fade starts.
        EXPECT_NE(std::find(report, lines.end(), std::string("scene replace ") + c.screen + " fade 1 32,199,100"), lines.end());
        advance(1.0);
        EXPECT_EQ(screen(), c.screen);
    }
}

TEST_F(ParentalGateTest, TheCheckWaitsTwoTenthsOfASecondAfterTheThirdTap)
{
    openGate();
    tapDigits(askedDigits());
    const auto before = mark();
    // This stops one frame short of 0.2 s, when nothing may be reported yet. The single frame()
    // after it must bring exactly one report.
    advance(0.2 - engine::HeadlessRuntime::kFrameSeconds);
    EXPECT_TRUE(traceSince(before, "ga event").empty());
    frame();
    EXPECT_EQ(traceSince(before, "ga event").size(), 1u);
}

TEST_F(ParentalGateTest, WrongOrderShakesForTwoTenthsThenClosesAndReopeningDrawsAfresh)
{
    openGate();
    auto digits = askedDigits();
    std::swap(digits[0], digits[1]); // the same digits, in another order
    tapDigits(digits);
    const auto restingX = centreOf("lockBase").x;
    const auto before = mark();
    // The check falls at 0.2 s and starts the shake. 0.05 s into it the panel stands 5% of its own
    // width to the right, for example 20 units for a width of 400. After 0.15 s more the 0.2 s
    // shake is over, the gate is hidden and the panel is back at its resting place.
    advance(0.2);
    EXPECT_EQ(traceSince(before, "ga event"),
              (std::vector<std::string>{"ga event \"MAIN MENU\" \"parent lock check\" \"PARENT LOCK incorrect input\" 0"}));
    advance(0.05);
    const float shakeWidth = 0.05f * node("lockBase")["box"][2].get<float>();
    EXPECT_NEAR(centreOf("lockBase").x, restingX + shakeWidth, 0.5);
    EXPECT_EQ(node("lockMenu")["visible"], true);
    advance(0.15);
    EXPECT_EQ(node("lockMenu")["visible"], false);
    EXPECT_NEAR(centreOf("lockBase").x, restingX, 1e-3);
    EXPECT_TRUE(traceSince(before, "scene replace").empty());

    // Here auto turns the array into a pointer to the gate's own digits, which the next opening
    // overwrites. The values are therefore copied into a vector before the gate is opened again.
    const auto oldDigits = menu().gate.gateDigits;
    std::vector<int> old(oldDigits, oldDigits + 3);
    int changed = 0;
    for (int i = 0; i < 5; ++i) { // a fresh draw may repeat the old one; five in a row will not
        openGate();
        EXPECT_EQ(inputText(1), "");
        // Adds 1 for each opening that differs from the old draw, and one is enough. There are 9 *
        // 8 * 7 = 504 ordered draws, so five repeats in a row are out of the question in practice.
        changed += askedDigits() != old;
        // The gate must be closed before the next round, or the info button could not be reached.
        tapNode("lockClose");
    }
    EXPECT_GT(changed, 0);
}

TEST_F(ParentalGateTest, ClosingTheGateDropsTheCheckOfItsAnswer)
{
    // Reopening at once shows that the old check does not judge the new gate; leaving the gate
    // closed shows that it does not act after the closing either.
    for (const bool reopened : {true, false}) {
        const std::string context = reopened ? "reopened at once" : "left closed";
        start({1280, 720}, 5);
        reachMainMenu();
        openGate();
        const auto before = mark();
        tapDigits(askedDigits()); // the right answer, then closed before it is checked
        tapNode("lockClose");
        if (reopened) {
            openGate();
        }
        advance(0.2 + 0.2 + 0.1); // past the check and a shake
        EXPECT_TRUE(traceSince(before, "scene replace").empty()) << context;
        // The filter names the check's own event, because lockClose reports a button tap that a
        // plain "ga event" filter would catch too.
        EXPECT_TRUE(traceSince(before, "ga event \"MAIN MENU\" \"parent lock check\"").empty()) << context;
        EXPECT_EQ(node("lockMenu")["visible"], reopened) << context;
        if (!reopened) {
            continue;
        }
        const auto drawn = menu().gate.gateDigits;
        EXPECT_EQ(askedDigits(), (std::vector<int>{drawn[0], drawn[1], drawn[2]})) << context;
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(inputText(slot), "") << context;
        }
        const auto fresh = mark();
        // The new gate must still work after the old check was dropped, and exactly one scene
        // replacement must follow.
        answerGate();
        advance(0.2);
        EXPECT_EQ(traceSince(fresh, "scene replace FocusAreasScene").size(), 1u) << context;
    }
}

TEST_F(ParentalGateTest, TapsAfterTheThirdChangeNothing)
{
    openGate();
    const auto digits = askedDigits();
    tapDigits(digits);
    // Picks a key that differs from the first digit: 8 if that digit is 9, otherwise 9. If a
    // fourth tap started the answer over, slot 1 would then visibly change.
    const int other = digits[0] == 9 ? 8 : 9;
    tapNode("digitButtons." + std::to_string(other));
    EXPECT_EQ(inputText(1), std::to_string(digits[0]));
    EXPECT_EQ(inputText(3), std::to_string(digits[2]));
    advance(0.2);
    advance(1.0);
    EXPECT_EQ(screen(), "FocusAreasScene"); // the answer on show was right
}

TEST_F(ParentalGateTest, PanelAndSlotsSwallowTapsWhileTheBackdropAndCloseButtonClose)
{
    openGate();
    // The box holds left, bottom, width and height. An offset of +4 from the corner therefore
    // lands just inside the panel, and -20 in x lands beside it on the backdrop.
    const auto panel = node("lockBase")["box"];
    const auto before = mark();
    // The panel between the keys, near its bottom-left corner, and an answer slot.
    tap({panel[0].get<float>() + 4, panel[1].get<float>() + 4});
    tapNode("answerSlots.2");
    EXPECT_EQ(node("lockMenu")["visible"], true);
    EXPECT_TRUE(traceSince(before, "ga event").empty());
    EXPECT_EQ(inputText(2), "");

    // Outside the panel: the backdrop closes the gate and reports it, without a sound.
    tap({panel[0].get<float>() - 20, panel[1].get<float>() + 4});
    EXPECT_EQ(node("lockMenu")["visible"], false);
    EXPECT_EQ(traceSince(before, "ga event"),
              (std::vector<std::string>{"ga event \"MAIN MENU\" \"button tap\" \"PARENT LOCK CLOSE tapped\" 0"}));
    EXPECT_TRUE(traceSince(before, "effect play").empty());

    openGate();
    const auto again = mark();
    tapNode("lockClose");
    EXPECT_EQ(node("lockMenu")["visible"], false);
    EXPECT_EQ(traceSince(again, "ga event").size(), 1u);
    EXPECT_EQ(menu().gateTarget, 2); // closing keeps the target
}

TEST_F(ParentalGateTest, WhileTheGateIsOpenTheButtonsBeneathCannotBeReached)
{
    openGate();
    const auto before = mark();
    // The swallowed tap has to come first: the second one closes the gate, and nothing would cover
    // the Play button any more.
    tap(centreOf("playButton")); // under the panel: swallowed
    EXPECT_TRUE(traceSince(before, "scene replace").empty());
    EXPECT_TRUE(traceSince(before, "ga event").empty());
    tap(centreOf("showcaseHolder")); // under the backdrop: the gate closes, the showcase does not act
    EXPECT_EQ(traceSince(before, "ga event"),
              (std::vector<std::string>{"ga event \"MAIN MENU\" \"button tap\" \"PARENT LOCK CLOSE tapped\" 0"}));
    EXPECT_EQ(node("lockMenu")["visible"], false);
}

namespace {
/// The two gates, each with what lies beneath it that acts on a tap: the title's Play button
/// (under the panel) and showcase (under the backdrop); the popup's download and close buttons.
struct GateHost {
    // The popup's gate needs the selection screen with a pending promotion. It also reports each
    // digit tap and opens a link on the right answer, where the title's gate reports no digit taps
    // and changes the screen.
    bool onPopup;
    const char* name;
    const char* opener;
    const char* beneath[2];
};
constexpr GateHost kTitleGate{false, "title", "infoButton", {"playButton", "showcaseHolder"}};
// downloadItem both opens this gate and lies beneath it, so a touch that got through would act on
// the opener again.
constexpr GateHost kPopupGate{true, "popup", "downloadItem", {"downloadItem", "popupCloseItem"}};
} // namespace

TEST_F(ParentalGateTest, WhileOneFingerIsOnTheOpenGateEveryOtherFingerIsRefused)
{
    const std::string popupDigitReport = "ga event \"MAIN MENU\" \"button tap\" \"APPS BUTTON tapped\" 0";
    for (const GateHost& host : {kTitleGate, kPopupGate}) {
        for (const int fingers : {1, 2, 5}) {
            for (const bool firstLiftsFirst : {false, true}) {
                const std::string context = std::string(host.name) + ", " + std::to_string(fingers) + " fingers" +
                                            (firstLiftsFirst ? ", the first lifted first" : ", the first lifted last");
                start({1280, 720}, static_cast<std::uint32_t>(fingers + 7));
                reachMainMenu();
                if (host.onPopup) {
                    // The flag is set before the selection scene is created, and the second of
                    // frames that follows gives the popup time to appear before its opener is
                    // tapped.
                    state().crossPromoPending = 1;
                    runtime->director().replaceScene(SelectionScene::createScene(runtime->director()));
                    advance(1.0);
                }
                tapNode(host.opener);
                const auto digits = askedDigits();
                ASSERT_EQ(digits.size(), 3u) << context;
                // Three of the nine keys are in the answer, so six are left and others[0] exists.
                // For an answer of 4, 1, 7 it is 2.
                std::vector<int> others; // keys that are not in the answer
                for (int digit = 1; digit <= 9; ++digit) {
                    if (std::find(digits.begin(), digits.end(), digit) == digits.end()) {
                        others.push_back(digit);
                    }
                }
                // The first finger on the answer's first key; the others beneath the gate,
                // on other keys and on the gate's close button.
                std::vector<engine::Vec2> points{centreOf("digitButtons." + std::to_string(digits[0])), centreOf(host.beneath[0]),
                                                 centreOf("digitButtons." + std::to_string(others[0])), centreOf("lockClose"),
                                                 centreOf(host.beneath[1])};
                // Cuts the list to the number of fingers: one finger touches just the answer's
                // key, two add the first button beneath the gate, and five use all the points.
                points.resize(static_cast<std::size_t>(fingers));
                const auto before = mark();
                for (int id = 0; id < fingers; ++id) {
                    down(points[static_cast<std::size_t>(id)], id);
                }
                if (firstLiftsFirst) {
                    up(points[0], 0);
                }
                // The other fingers lift in reverse order, from 4 down to 1 when there are five.
                // With a single finger this loop does nothing and both lifting orders come to the
                // same.
                for (int id = fingers - 1; id >= 1; --id) {
                    up(points[static_cast<std::size_t>(id)], id);
                }
                if (!firstLiftsFirst) {
                    up(points[0], 0);
                }
                EXPECT_EQ(node("lockMenu")["shown"], true) << context;
                EXPECT_EQ(askedDigits(), digits) << context;
                // Slot 1 filled and slot 2 empty means that exactly one key was taken, the first
                // finger's, whichever finger lifted first.
                EXPECT_EQ(inputText(1), std::to_string(digits[0])) << context;
                EXPECT_EQ(inputText(2), "") << context;
                EXPECT_TRUE(traceSince(before, "scene replace").empty()) << context;
                EXPECT_EQ(traceSince(before, "ga event"),
                          host.onPopup ? std::vector<std::string>{popupDigitReport} : std::vector<std::string>{})
                    << context;

                // The gate still takes the rest of the answer, one finger at a time.
                tapDigits({digits[1], digits[2]});
                advance(0.2);
                if (host.onPopup) {
                    EXPECT_EQ(traceSince(before, "url open").size(), 1u) << context;
                } else {
                    EXPECT_EQ(traceSince(before, "scene replace FocusAreasScene").size(), 1u) << context;
                }
            }
        }
    }
}

TEST_F(ParentalGateTest, OneWrongDigitAtAnyPlaceIsRefusedOnBothGates)
{
    for (const GateHost& host : {kTitleGate, kPopupGate}) {
        for (std::size_t place = 0; place < 3; ++place) {
            const std::string context = std::string(host.name) + " gate, digit " + std::to_string(place + 1) + " wrong";
            start({1280, 720}, static_cast<std::uint32_t>(11 + place));
            reachMainMenu();
            if (host.onPopup) {
                state().crossPromoPending = 1;
                runtime->director().replaceScene(SelectionScene::createScene(runtime->director()));
                advance(1.0);
            }
            const std::string screenBefore = screen();
            tapNode(host.opener);
            auto digits = askedDigits();
            ASSERT_EQ(digits.size(), 3u) << context;
            // A digit the answer does not hold at all, so that no other place can make up for it.
            int wrong = 1;
            // The answer holds three digits, so the search ends at 4 at the latest (for 1, 2, 3)
            // and the result is a key on the pad.
            while (std::find(digits.begin(), digits.end(), wrong) != digits.end()) {
                ++wrong;
            }
            digits[place] = wrong;
            const auto before = mark();
            tapDigits(digits);
            advance(0.2 + 0.2 + 0.5 + 0.1); // the check, the shake and the popup's pause
            EXPECT_TRUE(traceSince(before, "scene replace").empty()) << context;
            EXPECT_TRUE(traceSince(before, "url open").empty()) << context;
            if (!host.onPopup) {
                EXPECT_EQ(traceSince(before, "ga event \"MAIN MENU\" \"parent lock check\""),
                          (std::vector<std::string>{"ga event \"MAIN MENU\" \"parent lock check\" \"PARENT LOCK incorrect input\" 0"}))
                    << context;
            }
            const auto tree = dump();
            // Looks for a shown node, so the check holds whether the gate is merely hidden or has
            // gone from the tree.
            EXPECT_EQ(engine::findShownByName(tree, "lockMenu"), nullptr) << context;
            EXPECT_EQ(screen(), screenBefore) << context;
        }
    }
}
