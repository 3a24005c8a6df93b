// How the host's Android input reaches the engine: MotionEvent actions to touch phases (the
// pointer index bits ignored), KeyEvent actions and key codes to engine keys.
#include <gtest/gtest.h>

#include "android/HostInput.h"
#include "engine/events/KeyCodes.h"

namespace {
using engine::TouchPhase;
using namespace host_input;
} // namespace

TEST(HostInput, MotionEventActionsBecomeTouchPhases)
{
    struct Case {
        int action;
        std::optional<TouchPhase> phase;
    };
    const Case cases[] = {
        {kActionDown, TouchPhase::Began},
        {kActionPointerDown, TouchPhase::Began},
        {kActionPointerDown | (2 << 8), TouchPhase::Began}, // the third finger down
        {kActionMove, TouchPhase::Moved},
        {kActionUp, TouchPhase::Ended},
        {kActionPointerUp | (1 << 8), TouchPhase::Ended},
        {kActionCancel, TouchPhase::Cancelled},
        {4, std::nullopt},  // outside
        {7, std::nullopt},  // hover move
        {8, std::nullopt},  // scroll
        {-1, std::nullopt}, // nothing Android sends
    };
    for (const Case& c : cases) {
        EXPECT_EQ(touchPhase(c.action), c.phase) << "action " << c.action;
    }
}

TEST(HostInput, BackIsTheEnginesBackKeyAndOtherKeysKeepTheirCodes)
{
    EXPECT_EQ(engineKeyCode(kKeycodeBack), engine::kBackKey);
    EXPECT_EQ(engineKeyCode(29), 29); // A
    // End-call's number is the engine's back key: it must never pass for back.
    EXPECT_EQ(engineKeyCode(kKeycodeEndCall), std::nullopt);
    EXPECT_EQ(engineKeyCode(-3), std::nullopt);
    EXPECT_EQ(keyPressed(kKeyActionDown), true);
    EXPECT_EQ(keyPressed(kKeyActionUp), false);
    EXPECT_EQ(keyPressed(2), std::nullopt); // multiple
}
