/*
 * Fills the analytics settings by looking up two environment variables, afresh on each call.
 */
#include "game/settings/AnalyticsConfiguration.h"

#include <cstdlib>

#include "game/settings/GameSettings.h"

namespace settings {

namespace {
std::string environmentValue(const char* variable)
{
    const char* value = std::getenv(variable);
    // An unset variable makes getenv return null, and a std::string must not be built from null.
    return value != nullptr ? std::string(value) : std::string();
}
} // namespace

AnalyticsConfiguration analyticsConfigurationFromEnvironment()
{
    AnalyticsConfiguration configuration;
    configuration.googleAnalyticsTrackingId = environmentValue(kGoogleAnalyticsTrackingIdVariable);
    configuration.flurryApiKey = environmentValue(kFlurryApiKeyVariable);
    return configuration;
}

} // namespace settings
