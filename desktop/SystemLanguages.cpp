/*
 * Builds the preference list from the variables that the caller's reader supplies, so it never
 * touches the environment itself. The list stays empty when nothing is set.
 */
#include "desktop/SystemLanguages.h"

#include <sstream>

#include "game/app/Languages.h"

std::vector<std::string> systemLanguages(const std::function<const char*(const char*)>& variable)
{
    auto set = [&variable](const char* name) {
        const char* value = variable(name);
        return value != nullptr ? std::string(value) : std::string();
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = set(name);
        if (!locale.empty()) {
            break;
        }
    }
    std::vector<std::string> preferences;
    if (!languages::namesNoLanguage(locale)) {
        std::istringstream list(set("LANGUAGE"));
        // Empty entries are dropped: LANGUAGE "de::en" with LANG "de_AT" gives de, en, de_AT.
        // Duplicates are kept.
        for (std::string entry; std::getline(list, entry, ':');) {
            if (!entry.empty()) {
                preferences.push_back(entry);
            }
        }
    }
    if (!locale.empty()) {
        preferences.push_back(locale);
    }
    return preferences;
}
