#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/Menu.h"

/// The corner buttons both parents' screens carry, in one menu at (0, 0): the privacy button
/// in the bottom-left corner, the way to the other parents' screen in the bottom-right corner
/// and the close button near the top-right corner, inset by half its own size.
struct CornerButtons {
    engine::Menu* menu = nullptr;
    engine::MenuItem* privacy = nullptr;
    engine::MenuItem* other = nullptr;
    engine::MenuItem* close = nullptr;
};

/// What the bottom-right button is on a given screen.
struct OtherScreenButton {
    std::string image;
    std::string name;
};

/// How long the privacy button stays quiet after a tap: a tap that comes sooner is ignored
/// and the quiet time starts again from it, so one burst of taps opens one page.
constexpr double kPrivacyBurstSeconds = 1.0;

/// Builds the menu with its three items (added privacy, other, close) and adds it to the
/// layer at the z-order; each handler runs on a completed tap of its button, the privacy
/// handler on the first tap of a burst only.
CornerButtons addCornerButtons(engine::Node& layer, int zOrder, engine::Size visible, const OtherScreenButton& other,
                               std::function<void()> onPrivacy, std::function<void()> onOther,
                               std::function<void()> onClose);

/// Hides close, privacy and the other button, in that order, so none shows during the fade out.
void hideCornerButtons(const CornerButtons& buttons);
