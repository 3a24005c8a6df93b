/*
 * Exercises the rating prompt that two parents'-area screens open on every third visit. Both
 * screens raise one stored visit counter, but each keeps its answer under its own key, and that
 * answer decides whether the prompt comes again. The tests put values in the store, enter a
 * screen, tap or hold parts of the prompt, and compare the trace, the stored values and the node
 * tree with what is expected. The parameterised tests run the same steps on both screens.
 */
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "game/moreapps/MoreAppsScene.h"
#include "game/parents/FocusAreasScene.h"
#include "game/settings/GameSettings.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kCounter = "rateCounter";
// Traced for a completed tap on the backdrop or on an answer, but not for one on the panel. It
// therefore shows whether a touch on the panel fell through to the backdrop.
constexpr const char* kClicked = "log \"Button clicked\"";

// A box is left, bottom, width and height, with y growing upwards. For {10, 20, 100, 40} the
// bottom is 20, the top is 60 and the centre is (60, 40).
float top(const nlohmann::ordered_json& entry) { return entry["box"][1].get<float>() + entry["box"][3].get<float>(); }
float bottom(const nlohmann::ordered_json& entry) { return entry["box"][1].get<float>(); }
float height(const nlohmann::ordered_json& entry) { return entry["box"][3].get<float>(); }
float centreX(const nlohmann::ordered_json& entry) { return entry["box"][0].get<float>() + entry["box"][2].get<float>() / 2; }
float centreY(const nlohmann::ordered_json& entry) { return bottom(entry) + height(entry) / 2; }

/// One of the two screens that carry the prompt.
struct Screen {
    const char* name;
    // The store key of this screen's own answer.
    const char* flagKey;
    // The key of the other screen's answer, which the tests expect to stay as it was. The two rows
    // below hold the same pair of keys, swapped.
    const char* otherFlagKey;
    // A pointer to the creating function lets one test body build either screen without knowing
    // its class.
    engine::Scene* (*createScene)(engine::Director&);
};
const Screen kFocusAreas{"FocusAreasScene", "rateUs", "0_moreSection/rateUs", &FocusAreasScene::createScene};
const Screen kMoreApps{"MoreAppsScene", "0_moreSection/rateUs", "rateUs", &MoreAppsScene::createScene};

class RateUsPromptTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        reachMainMenu();
    }

    /// Shows a screen at once, as a finished transition would.
    void enter(const Screen& s)
    {
        // Each entry counts as a visit, so the number of enter() calls in a test matters.
        runtime->director().replaceScene(s.createScene(runtime->director()));
        frame();
        ASSERT_EQ(screen(), s.name);
    }
    /// Enters a screen on the visit that opens its prompt.
    void enterOnThirdVisit(const Screen& s)
    {
        // A count of 2 stands for two earlier visits, so the entry below is the third. The
        // screen's flag must be 0 or 2, since 1 and 3 keep the prompt closed and the assertion
        // would fail.
        store().setInteger(kCounter, 2);
        enter(s);
        ASSERT_TRUE(hasNode("rateBackdrop"));
    }
    engine::Node* layer() const
    {
        // The screen's own layer is the scene's first child. Null comes back when there is no
        // scene or it is empty, and the casts in the callers then give null as well.
        auto* scene = runtime->director().runningScene();
        return scene != nullptr && !scene->children().empty() ? scene->children()[0] : nullptr;
    }
    /// The running screen's `rateBackdrop` field.
    engine::Button* rateBackdropField() const
    {
        // Each screen class has its own field, so both classes are tried. The field is expected to
        // be null whenever the prompt is closed.
        if (auto* focus = dynamic_cast<FocusAreasScene*>(layer())) {
            return focus->rateBackdrop;
        }
        if (auto* more = dynamic_cast<MoreAppsScene*>(layer())) {
            return more->rateBackdrop;
        }
        // ADD_FAILURE is used because FAIL returns without a value and so cannot stand in a
        // function that returns a pointer.
        ADD_FAILURE() << "not a parents'-area screen";
        return nullptr;
    }
    void openPromptDirectly()
    {
        // Goes round the visit count and the stored answer, so that the answers can also be tested
        // with flags 1 and 3, for which no visit opens the prompt.
        if (auto* focus = dynamic_cast<FocusAreasScene*>(layer())) {
            focus->fn_rateUsPopup();
        } else if (auto* more = dynamic_cast<MoreAppsScene*>(layer())) {
            more->fn_rateUsPopup();
        }
        frame();
    }
    bool promptShown() const { return hasNode("rateBackdrop"); }
};

class RateUsOnEachScreenTest : public RateUsPromptTest, public ::testing::WithParamInterface<Screen> {};

// ---- when the prompt opens ----

struct OpeningCase {
    // The stored answer: 0 for none yet, 1 for rate, 2 for later and 3 for never.
    int flag;
    bool opens;
};

TEST_P(RateUsOnEachScreenTest, EveryThirdVisitOpensThePromptUnlessRatedOrNever)
{
    const Screen& s = GetParam();
    for (const OpeningCase c : {OpeningCase{0, true}, OpeningCase{1, false}, OpeningCase{2, true}, OpeningCase{3, false}}) {
        store().setInteger(s.flagKey, c.flag);
        store().setInteger(kCounter, 0);
        for (int visit = 1; visit <= 2; ++visit) {
            enter(s);
            EXPECT_EQ(store().getInteger(kCounter), visit);
            EXPECT_FALSE(promptShown()) << "flag " << c.flag << ", visit " << visit;
        }
        const auto before = mark();
        enter(s);
        EXPECT_EQ(promptShown(), c.opens) << "flag " << c.flag;
        EXPECT_EQ(rateBackdropField() != nullptr, c.opens);
        EXPECT_EQ(store().getInteger(kCounter), 0) << "the count starts again, whatever the flag";
        EXPECT_EQ(store().getInteger(s.flagKey), c.flag) << "the check never writes the flag";
        const auto writes = traceSince(before, "store ");
        // The reset of the counter must be followed directly by a flush. The two assertions make
        // sure that neither iterator is at the end before the next line is read.
        const auto reset = std::find(writes.begin(), writes.end(), "store set \"rateCounter\" 0");
        ASSERT_NE(reset, writes.end());
        ASSERT_NE(reset + 1, writes.end());
        EXPECT_EQ(*(reset + 1), "store flush");
    }
}

TEST_P(RateUsOnEachScreenTest, LaterAsksAgainThreeVisitsOnRateUsEndsTheAsking)
{
    const Screen& s = GetParam();
    enterOnThirdVisit(s);
    tapNode("laterButton");
    // The visit that opened the prompt set the counter back to 0, so these three bring it to 1, to
    // 2 and to the next opening.
    for (int visit = 1; visit <= 3; ++visit) {
        enter(s);
        EXPECT_EQ(promptShown(), visit == 3) << visit;
    }
    tapNode("rateButton");
    // Six visits are two full rounds of three, so the prompt had two chances to come back.
    for (int visit = 1; visit <= 6; ++visit) {
        enter(s);
        EXPECT_FALSE(promptShown()) << visit;
    }
}

TEST_F(RateUsPromptTest, AStoredCountOutsideItsRangeCountsAsTheNearestEnd)
{
    const struct {
        int stored;
        bool opens;
        int after;
    } cases[] = {{std::numeric_limits<int>::max(), true, 0}, {7, true, 0}, {-5, false, 1}, {std::numeric_limits<int>::min(), false, 1}};
    // The counts behave as if held between 0 and 2 and then raised by one: 7 acts as 2 and opens
    // the prompt, while -5 acts as 0 and leaves 1. The largest int has no successor, so raising it
    // before limiting it would overflow.
    for (const auto& c : cases) {
        store().setInteger(kCounter, c.stored);
        enter(kFocusAreas);
        EXPECT_EQ(promptShown(), c.opens) << c.stored;
        EXPECT_EQ(store().getInteger(kCounter), c.after) << c.stored;
    }
}

TEST_F(RateUsPromptTest, BothScreensCountTheSameVisitsButKeepTheirOwnFlags)
{
    enter(kFocusAreas);
    enter(kMoreApps);
    EXPECT_FALSE(promptShown());
    enter(kFocusAreas);
    ASSERT_TRUE(promptShown()) << "the third visit of either screen";
    tapNode("neverButton");
    EXPECT_EQ(store().getInteger("rateUs"), 3);
    EXPECT_EQ(store().getInteger("0_moreSection/rateUs"), 0);

    // The third visit reset the shared counter. These two bring it to 2, so the next visit, on the
    // other screen, is a third one again.
    enter(kFocusAreas);
    enter(kFocusAreas);
    enter(kMoreApps);
    EXPECT_TRUE(promptShown()) << "the catalogue's own flag is still unanswered";
    tapNode("rateButton");
    EXPECT_EQ(store().getInteger("0_moreSection/rateUs"), 1);
    EXPECT_EQ(store().getInteger("rateUs"), 3);
}

// ---- the panel ----

TEST_P(RateUsOnEachScreenTest, ThePanelStacksHeadingAndAnswersFromTheTopWithEqualGaps)
{
    enterOnThirdVisit(GetParam());
    const engine::Size visible = runtime->director().visibleSize();
    const auto backdrop = node("rateBackdrop");
    EXPECT_EQ(backdrop["kind"], "Button");
    EXPECT_EQ(backdrop["image"], "0_childLock/base/bg_black.png");
    EXPECT_EQ(backdrop["z"], 11);
    EXPECT_EQ(backdrop["pos"], nlohmann::ordered_json::array({visible.width / 2, visible.height / 2}));
    EXPECT_EQ(backdrop["scale"], nlohmann::ordered_json::array({1, 1}));

    const auto base = node("rateBase");
    EXPECT_EQ(base["z"], 12);
    EXPECT_EQ(base["image"], "0_moreSection/rateUs/rateus_base.png");
    EXPECT_NEAR(centreX(base), centreX(backdrop), 0.01);
    EXPECT_NEAR(centreY(base), centreY(backdrop), 0.01);

    const auto heading = node("rateHeading");
    EXPECT_EQ(heading["image"], "0_moreSection/rateUs/rateus_text.png");
    EXPECT_NEAR(top(heading), top(base), 0.01);
    const auto rate = node("rateButton");
    const auto later = node("laterButton");
    const auto never = node("neverButton");
    // The gap is a sixth of a button's height and lies only between the answers; the first one
    // touches the heading. With a height of 120 the gap is 20: if the first button ends at 500,
    // the second runs from 480 down to 360 and the third starts at 340.
    const float gap = height(rate) / 6;
    EXPECT_NEAR(top(rate), bottom(heading), 0.01);
    EXPECT_NEAR(top(later), bottom(rate) - gap, 0.01);
    EXPECT_NEAR(top(never), bottom(later) - gap, 0.01);
    for (const auto& entry : {heading, rate, later, never}) {
        EXPECT_NEAR(centreX(entry), centreX(base), 0.01) << entry["name"];
    }

    // The size is 70 at a visible width of 1920 and scales with the width, so 1280 gives about
    // 46.7.
    const float fontSize = visible.width / 1920 * 70;
    const std::vector<std::pair<std::string, std::string>> answers{
        {"rateButton", "RATE US"}, {"laterButton", "LATER"}, {"neverButton", "NEVER"}};
    for (const auto& [button, text] : answers) {
        const auto entry = node(button);
        EXPECT_EQ(entry["z"], 2);
        const auto label = node(button + "Label");
        EXPECT_EQ(label["text"], text);
        EXPECT_NEAR(label["fontSize"].get<float>(), fontSize, 0.01);
        // The label's position is measured inside its button. For a button of 300 by 110 it is
        // (171, 50), a little right of the middle and a little below it.
        EXPECT_NEAR(label["pos"][0].get<float>(), 0.57f * entry["box"][2].get<float>(), 0.01) << button;
        EXPECT_NEAR(label["pos"][1].get<float>(), entry["box"][3].get<float>() / 2.2f, 0.01) << button;
    }
    EXPECT_EQ(node("rateButton")["image"], "0_moreSection/rateUs/bn_rateus_1.png");
    // The finger stays down, because the second picture belongs to the held state and a lift would
    // answer the prompt and close it.
    down(centreOf("rateButton"));
    EXPECT_EQ(node("rateButton")["image"], "0_moreSection/rateUs/bn_rateus_2.png");
}

// ---- the answers ----

struct AnswerCase {
    const char* button;
    int flagBefore;
    // Only the rate button pressed with no earlier answer (flag 0) opens the link. With flag 1, 2
    // or 3 it just stores 1.
    bool opensRateLink;
    int flagAfter;
};

class RateUsAnswerTest : public RateUsPromptTest, public ::testing::WithParamInterface<std::tuple<Screen, AnswerCase>> {};

TEST_P(RateUsAnswerTest, StoresTheAnswerUnderTheScreensOwnKeyAndCloses)
{
    const auto& [s, c] = GetParam();
    store().setInteger(s.flagKey, c.flagBefore);
    store().setInteger(s.otherFlagKey, 2);
    enter(s);
    // The entry above is only the first visit and opens nothing by itself. The prompt is opened
    // before the mark, so that the trace below holds just what the answer does.
    openPromptDirectly();
    ASSERT_TRUE(promptShown());

    const auto before = mark();
    tapNode(c.button);
    const std::string key = std::string("\"") + s.flagKey + "\"";
    // The whole trace is compared, so an extra line or another order fails. Only the rate button
    // reads the flag, as its value decides about the link: with flag 2 the lines are the click,
    // the get, the set to 1 and the flush.
    std::vector<std::string> expected{kClicked};
    if (std::string(c.button) == "rateButton") {
        expected.push_back("store get " + key + " " + std::to_string(c.flagBefore));
    }
    if (c.opensRateLink) {
        expected.push_back(std::string("url open \"") + settings::kRateLink + "\"");
    }
    expected.push_back("store set " + key + " " + std::to_string(c.flagAfter));
    expected.push_back("store flush");
    EXPECT_EQ(traceSince(before), expected);
    EXPECT_EQ(store().getInteger(s.flagKey), c.flagAfter);
    EXPECT_EQ(store().getInteger(s.otherFlagKey), 2) << "the other screen's flag is its own";
    frame();
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(rateBackdropField(), nullptr);
    EXPECT_EQ(screen(), s.name);
}

// Two screens with eight answer cases each make sixteen tests.
INSTANTIATE_TEST_SUITE_P(
    Answers, RateUsAnswerTest,
    ::testing::Combine(::testing::Values(kFocusAreas, kMoreApps),
                       ::testing::Values(AnswerCase{"rateButton", 0, true, 1}, AnswerCase{"rateButton", 2, false, 1},
                                         AnswerCase{"rateButton", 1, false, 1}, AnswerCase{"rateButton", 3, false, 1},
                                         AnswerCase{"laterButton", 0, false, 2}, AnswerCase{"laterButton", 3, false, 2},
                                         AnswerCase{"neverButton", 0, false, 3}, AnswerCase{"neverButton", 2, false, 3})),
    [](const auto& info) {
        // Test names must be unique and may hold only letters, digits and underscores. The flag
        // tells apart the cases that share a button, as in "MoreAppsScene_rateButton_flag2".
        const Screen& s = std::get<0>(info.param);
        const AnswerCase& c = std::get<1>(info.param);
        return std::string(s.name) + "_" + c.button + "_flag" + std::to_string(c.flagBefore);
    });

TEST_P(RateUsOnEachScreenTest, ADragOffAnAnswerStoresNothingAndThePromptStays)
{
    const Screen& s = GetParam();
    enterOnThirdVisit(s);
    for (const char* answer : {"rateButton", "laterButton", "neverButton"}) {
        const auto before = mark();
        const engine::Vec2 from = centreOf(answer);
        down(from);
        move({from.x - 100, from.y});
        move({20, from.y}); // on the backdrop, beside the panel
        // The finger lifts over the backdrop, but its touch began on the answer, so neither of the
        // two may act and the trace stays empty.
        up({20, from.y});
        EXPECT_THAT(traceSince(before), IsEmpty()) << answer;
        EXPECT_TRUE(promptShown());
    }
    EXPECT_EQ(store().getInteger(s.flagKey), 0);
}

TEST_P(RateUsOnEachScreenTest, TheBackdropLogsAndStaysAndKeepsTheScreenUnderItFromTaps)
{
    enterOnThirdVisit(GetParam());
    auto before = mark();
    // tapNode() touches the place where the item lies, and the backdrop above takes the touch. A
    // single click line shows that the item itself did nothing.
    tapNode("privacyItem"); // under the backdrop
    EXPECT_THAT(traceSince(before), ElementsAre(kClicked));
    before = mark();
    tapNode("closeItem");
    EXPECT_THAT(traceSince(before), ElementsAre(kClicked));
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(screen(), GetParam().name);

    const auto base = node("rateBase");
    before = mark();
    tap({centreX(base), bottom(base) + 5}); // the panel, below the answers
    EXPECT_THAT(traceSince(before), IsEmpty()) << "the panel swallows its taps";
    EXPECT_TRUE(promptShown());
}

TEST_P(RateUsOnEachScreenTest, ASecondFingerOnAHeldButtonDoesNothingAndReachesNothingBehindIt)
{
    const Screen& s = GetParam();
    const std::string key = std::string("\"") + s.flagKey + "\"";
    const std::vector<std::string> later{kClicked, "store set " + key + " 2", "store flush"};
    struct Case {
        const char* held;
        bool firstLiftedFirst;
        // Read only when the second finger lifts first; the first finger's touch then ends in a
        // cancel instead of a lift, and nothing may follow from it.
        bool firstCancelled;
        std::vector<std::string> afterFirst; // what the first finger's end alone does
    };
    // The backdrop over the screen's close item (which would leave the screen), the panel
    // (whose taps would otherwise reach the backdrop) and an answer (which closes the prompt).
    const Case cases[] = {
        {"rateBackdrop", true, false, {kClicked}}, {"rateBackdrop", false, false, {kClicked}}, {"rateBackdrop", false, true, {}},
        {"rateBase", true, false, {}},             {"rateBase", false, false, {}},             {"laterButton", true, false, later},
        {"laterButton", false, false, later},      {"laterButton", false, true, {}},
    };
    for (const Case& c : cases) {
        const std::string context = std::string(c.held) + (c.firstLiftedFirst ? ", the first lifted first" : ", the first lifted last") +
                                    (c.firstCancelled ? ", cancelled" : "");
        // A finished round on laterButton stores 2 and closes the prompt, so every round resets
        // the flag and enters the screen anew.
        store().setInteger(s.flagKey, 0);
        enterOnThirdVisit(s);
        const std::string held = c.held;
        const auto base = node("rateBase");
        const engine::Vec2 point = held == "rateBackdrop" ? centreOf("closeItem")
                                   : held == "rateBase"   ? engine::Vec2{centreX(base), bottom(base) + 5}
                                                          : centreOf(held);
        const auto before = mark();
        down(point, 0);
        down(point, 1);
        if (c.firstLiftedFirst) {
            up(point, 0);
            EXPECT_EQ(traceSince(before), c.afterFirst) << context;
            // A held laterButton has already been answered at this point. The second finger's lift
            // must still not reach the screen behind it, so the trace compared after this branch
            // has to be unchanged.
            up(point, 1);
        } else {
            up(point, 1);
            EXPECT_THAT(traceSince(before), IsEmpty()) << context << ": the second finger's lift";
            if (c.firstCancelled) {
                cancel(point, 0);
            } else {
                up(point, 0);
            }
        }
        EXPECT_EQ(traceSince(before), c.afterFirst) << context;
        EXPECT_EQ(screen(), s.name) << context;
        // The prompt goes away in one case only: laterButton was held and its touch ended in a
        // lift rather than a cancel.
        EXPECT_EQ(promptShown(), held != "laterButton" || c.firstCancelled) << context;
    }
}

TEST_P(RateUsOnEachScreenTest, TheBackKeyStillLeavesWhileThePromptShows)
{
    enterOnThirdVisit(GetParam());
    const auto before = mark();
    pressBack();
    EXPECT_THAT(traceSince(before, "scene replace"), ElementsAre("scene replace MainMenuScene fade 1 255,255,255"));
    // The back key leaves the screen without counting as a click on the backdrop or on an answer.
    EXPECT_THAT(traceSince(before), Not(Contains(kClicked)));
}

INSTANTIATE_TEST_SUITE_P(Screens, RateUsOnEachScreenTest, ::testing::Values(kFocusAreas, kMoreApps),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
