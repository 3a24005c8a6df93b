#pragma once

#include <string>

namespace engine {

/// The platform's open-URL service: shows a web or store page outside the game.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Asks the platform to open the address; returns whether it accepted it.
    virtual bool openUrl(const std::string& url) = 0;
};

} // namespace engine
