#pragma once

#include <string>

#include "engine/services/UrlOpener.h"

namespace engine {

/// True for an address the game hands to the browser: http:// or https:// (any case)
/// followed by a host, with no spaces or control characters anywhere.
bool isWebAddress(const std::string& url);

/// The open-URL service of every SDL platform: web addresses go to SDL_OpenURL (the desktop's
/// opener, started without a shell; a new browser tab on the web; the system's browser on
/// Android). Anything else is logged and refused before SDL sees it.
class SystemUrlOpener final : public UrlOpener {
public:
    /// Hands a web address to the system; false when refused or when the system cannot open it.
    bool openUrl(const std::string& url) override;
};

} // namespace engine
