#pragma once

#include <string>

namespace engine {
class Director;
}

// The report shapes every screen uses. Each report goes to Google Analytics first and to
// Flurry right after; nothing is returned and nothing waits.

/// A screen view: a Google Analytics screen and a Flurry event of the same name.
void reportScreen(engine::Director& director, const std::string& name);
/// An analytics event: Google Analytics (value 0), then a Flurry event named by the category
/// with the parameters "action" and "label".
void reportEvent(engine::Director& director, const std::string& category, const std::string& action, const std::string& label);
/// An analytics event whose Flurry side is a plain event with its own name.
void reportEventNamed(engine::Director& director, const std::string& category, const std::string& action, const std::string& label,
                      const std::string& flurryName);
/// A Google Analytics event only.
void reportGoogleEvent(engine::Director& director, const std::string& category, const std::string& action, const std::string& label);
