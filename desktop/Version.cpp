#include "desktop/Version.h"

// Made by the build (desktop/GitDescription.cmake) on every build, rewritten only when the
// description changes.
#include "GitDescription.h"

std::string versionText()
{
    std::string text = std::string("Tumble Cove ") + TUMBLECOVE_VERSION;
    const std::string described = TUMBLECOVE_GIT_DESCRIPTION;
    if (!described.empty()) {
        text += " (" + described + ")";
    }
    return text;
}
