#pragma once

// Everything that varies from one build of the game to another, in one place. Scene code
// reads these and never spells an address, a key or a store choice itself; a build for
// another store or another host changes this file (or the values it is compiled with) only.

namespace settings {

/// Which app store the build links to: 1 Apple App Store, 2 Google Play, 3 Amazon.
/// The start-up writes it into the play state; scenes read it from there.
inline constexpr int kStoreKind = 2;

/// The name of the game's view (the window title on the desktop).
inline constexpr const char* kViewName = "tumbleCove_FREE";

/// The Android host activity class (JNI form, with slashes) whose static methods show the
/// adverts. The desktop build and the tests use the class of the same name under java/.
inline constexpr const char* kHostActivityClass = "org/tumblecove/app/HostActivity";

/// The Google Play details page of the sibling app Marbletoft, which the cross-promotion
/// popup opens once its parental gate is passed (interface language English).
inline constexpr const char* kSiblingStorePage = "https://play.google.com/store/apps/details?id=org.tumblecove.marbletoft&hl=en";
/// The sibling app's package: the one `kSiblingStorePage` names, and the one the first row of
/// the more-apps catalogue links to (MoreAppsCatalogue.cpp).
inline constexpr const char* kSiblingPackage = "org.tumblecove.marbletoft";

/// This game's own package on Google Play (its catalogue row links to it too).
inline constexpr const char* kGamePackage = "org.tumblecove.app";

/// Where the rate-us prompt's "RATE US" answer leads: this game's Google Play page.
inline constexpr const char* kRateLink = "https://play.google.com/store/apps/details?id=org.tumblecove.app";

/// The privacy policy, opened by the privacy button of the parents' area screens.
inline constexpr const char* kPrivacyPage = "https://tumblecove.example/privacy.html";

/// The analytics services' own configuration is not built into the game: a build's plug-in
/// takes it from these environment variables through AnalyticsConfiguration.h (empty or unset:
/// the service runs unconfigured, which changes nothing in the game). The desktop builds have
/// no plug-in, so nothing reads them there yet. The values are keys of the maker's accounts —
/// nothing may log or trace them.
inline constexpr const char* kGoogleAnalyticsTrackingIdVariable = "TUMBLECOVE_GA_TRACKING_ID";
inline constexpr const char* kFlurryApiKeyVariable = "TUMBLECOVE_FLURRY_API_KEY";

// The more-apps catalogue (titles, labels and store links of the maker's apps) is a setting
// too; it is a table, so it has a file of its own: MoreAppsCatalogue.h.

} // namespace settings
