/*
 * Sends screen views and events to the director's analytics service through free functions that
 * keep no state, with Google's call made before any Flurry one.
 */
#include "game/app/AnalyticsReports.h"

#include <map>

#include "engine/core/Director.h"
#include "engine/services/Analytics.h"

namespace {
// The service pointer is dereferenced unchecked, so the director must have analytics among its
// services before the first report.
engine::Analytics& analytics(engine::Director& director)
{
    return *director.services().analytics;
}
} // namespace

void reportScreen(engine::Director& director, const std::string& name)
{
    analytics(director).gaScreen(name);
    analytics(director).flurryEvent(name);
}

void reportEvent(engine::Director& director, const std::string& category, const std::string& action, const std::string& label)
{
    analytics(director).gaEvent(category, action, label, 0);
    // The category becomes the Flurry event's name, so only the action and the label travel as
    // parameters.
    const std::map<std::string, std::string> parameters{{"action", action}, {"label", label}};
    analytics(director).flurryEvent(category, parameters);
}

void reportEventNamed(engine::Director& director, const std::string& category, const std::string& action, const std::string& label,
                      const std::string& flurryName)
{
    analytics(director).gaEvent(category, action, label, 0);
    analytics(director).flurryEvent(flurryName);
}

void reportGoogleEvent(engine::Director& director, const std::string& category, const std::string& action, const std::string& label)
{
    analytics(director).gaEvent(category, action, label, 0);
}
