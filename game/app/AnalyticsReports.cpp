#include "game/app/AnalyticsReports.h"

#include <map>

#include "engine/core/Director.h"
#include "engine/services/Analytics.h"

namespace {
engine::Analytics& analytics()
{
    return *engine::Director::current()->services().analytics;
}
} // namespace

void reportScreen(const std::string& name)
{
    analytics().gaScreen(name);
    analytics().flurryEvent(name);
}

void reportEvent(const std::string& category, const std::string& action, const std::string& label)
{
    analytics().gaEvent(category, action, label, 0);
    const std::map<std::string, std::string> parameters{{"action", action}, {"label", label}};
    analytics().flurryEvent(category, parameters);
}

void reportEventNamed(const std::string& category, const std::string& action, const std::string& label,
                      const std::string& flurryName)
{
    analytics().gaEvent(category, action, label, 0);
    analytics().flurryEvent(flurryName);
}

void reportGoogleEvent(const std::string& category, const std::string& action, const std::string& label)
{
    analytics().gaEvent(category, action, label, 0);
}
