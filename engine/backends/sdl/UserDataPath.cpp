#include "engine/backends/sdl/UserDataPath.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kStoreInDataHome = "tumblecove/store.json";
constexpr const char* kLogInStateHome = "tumblecove/tumblecove.log";

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string homeFromPasswordDatabase()
{
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string homeFolder()
{
    std::string home = environment("HOME");
    return home.empty() ? homeFromPasswordDatabase() : home;
}

// A file under an XDG base folder: the variable's value when it is absolute (the rules
// ignore a relative one), else the fallback under the home folder.
std::string underBaseFolder(const std::string& xdgValue, const std::string& home, const char* homeFallback, const char* file)
{
    if (!xdgValue.empty() && xdgValue.front() == '/') {
        return xdgValue + "/" + file;
    }
    if (!home.empty()) {
        return home + "/" + homeFallback + "/" + file;
    }
    return {};
}

} // namespace

std::string storePathFor(const std::string& xdgDataHome, const std::string& home)
{
    return underBaseFolder(xdgDataHome, home, ".local/share", kStoreInDataHome);
}

std::string logPathFor(const std::string& xdgStateHome, const std::string& home)
{
    return underBaseFolder(xdgStateHome, home, ".local/state", kLogInStateHome);
}

std::string defaultStorePath()
{
    return storePathFor(environment("XDG_DATA_HOME"), homeFolder());
}

std::string defaultLogPath()
{
    return logPathFor(environment("XDG_STATE_HOME"), homeFolder());
}

} // namespace engine
