#pragma once

#include <string>

namespace settings {

/// The analytics services' own configuration, as the build's environment gives it (see
/// `kGoogleAnalyticsTrackingIdVariable` and `kFlurryApiKeyVariable` in GameSettings.h).
/// The values are account keys: hand them to the analytics plug-in and nowhere else — never
/// to a log line, a trace or a dump. Only whether a value is present may be told.
struct AnalyticsConfiguration {
    /// The Google Analytics tracking id; empty when none is configured.
    std::string googleAnalyticsTrackingId;
    /// The Flurry API key; empty when none is configured.
    std::string flurryApiKey;

    /// True when a tracking id is present.
    bool hasGoogleAnalytics() const { return !googleAnalyticsTrackingId.empty(); }
    /// True when an API key is present.
    bool hasFlurry() const { return !flurryApiKey.empty(); }
};

/// Reads the configuration from the process environment; an unset variable gives an empty value.
AnalyticsConfiguration analyticsConfigurationFromEnvironment();

} // namespace settings
