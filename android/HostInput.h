#pragma once

#include <optional>

#include "engine/core/EventDispatcher.h"

/// What the host's input means to the engine. The host passes Android's own values as they
/// come: a MotionEvent's action (the pointer index bits included, which are ignored: the
/// host names the pointer by its id) and a KeyEvent's action and key code.
namespace host_input {

/// MotionEvent actions (android.view.MotionEvent).
inline constexpr int kActionDown = 0;
inline constexpr int kActionUp = 1;
inline constexpr int kActionMove = 2;
inline constexpr int kActionCancel = 3;
inline constexpr int kActionPointerDown = 5;
inline constexpr int kActionPointerUp = 6;
inline constexpr int kActionMask = 0xff;

/// KeyEvent actions and the key codes the game knows (android.view.KeyEvent).
inline constexpr int kKeyActionDown = 0;
inline constexpr int kKeyActionUp = 1;
inline constexpr int kKeycodeBack = 4;
inline constexpr int kKeycodeEndCall = 6;

/// The touch phase of a MotionEvent action (a first or further finger down, a move, a
/// finger up, the gesture cancelled); none for actions the game does not use (hover, scroll).
std::optional<engine::TouchPhase> touchPhase(int action);

/// The engine's key code for an Android key code: back is the engine's back key; other keys
/// keep their Android number (the game only logs them), except end-call, whose number is
/// the engine's back key and which the system keeps for itself anyway: none.
std::optional<int> engineKeyCode(int androidKeyCode);

/// True for a key press, false for a release; none for other key actions (multiple).
std::optional<bool> keyPressed(int action);

} // namespace host_input
