#pragma once

namespace engine {

/// The engine's key codes, as the platform reports them to keyboard listeners.
/// The Android back key (Escape on a desktop).
inline constexpr int kBackKey = 6;

} // namespace engine
