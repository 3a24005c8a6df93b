#pragma once

#include <cstdint>

/// What survives a change of screen: a memory-only record that every screen reaches through
/// `GameApp::getDelegate()->playState()`. All fields are 0 when the app object is made.
struct PlayState {
    /// Which store the build links to: 1 App Store, 2 Google Play, 3 Amazon.
    std::int32_t storeKind = 0;
    /// The picture category shown or played, 1..8.
    std::int32_t category = 0;
    /// How many puzzles of the category have been begun: 0 right after choosing it, then 1..3.
    std::int32_t levelStep = 0;
    /// 1 when the cross-promotion popup is due on the next visit to the selection screen.
    std::int32_t crossPromoPending = 0;
    /// The order of the category's three levels, a permutation of 1, 2, 3.
    std::int32_t levelOrder[3] = {0, 0, 0};
};
