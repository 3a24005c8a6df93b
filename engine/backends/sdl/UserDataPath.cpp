#include "engine/backends/sdl/UserDataPath.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kStoreInDataHome = "tumblecove/store.json";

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

} // namespace

std::string storePathFor(const std::string& xdgDataHome, const std::string& home)
{
    // The XDG rules ignore a relative data home.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/') {
        return xdgDataHome + "/" + kStoreInDataHome;
    }
    if (!home.empty()) {
        return home + "/.local/share/" + kStoreInDataHome;
    }
    return {};
}

std::string defaultStorePath()
{
    std::string home = environment("HOME");
    if (home.empty()) {
        home = homeFromPasswordDatabase();
    }
    return storePathFor(environment("XDG_DATA_HOME"), home);
}

} // namespace engine
