/*
 * Translates the host's raw Android numbers into engine values, with an empty optional for input
 * to drop.
 */
#include "android/HostInput.h"

#include "engine/events/KeyCodes.h"

namespace host_input {

std::optional<engine::TouchPhase> touchPhase(int action)
{
    // A second finger going down may arrive as 0x105: masking with 0xff leaves 5, which is Began.
    switch (action & kActionMask) {
    case kActionDown:
    case kActionPointerDown: return engine::TouchPhase::Began;
    case kActionMove: return engine::TouchPhase::Moved;
    case kActionUp:
    case kActionPointerUp: return engine::TouchPhase::Ended;
    case kActionCancel: return engine::TouchPhase::Cancelled;
    default: return std::nullopt;
    }
}

std::optional<int> engineKeyCode(int androidKeyCode)
{
    if (androidKeyCode == kKeycodeBack) {
        return engine::kBackKey;
    }
    // Negative codes are dropped too, so the result is never below zero unless kBackKey itself is.
    if (androidKeyCode == kKeycodeEndCall || androidKeyCode < 0) {
        return std::nullopt;
    }
    return androidKeyCode;
}

std::optional<bool> keyPressed(int action)
{
    if (action == kKeyActionDown) {
        return true;
    }
    if (action == kKeyActionUp) {
        return false;
    }
    return std::nullopt;
}

} // namespace host_input
