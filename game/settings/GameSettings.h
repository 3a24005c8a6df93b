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

} // namespace settings
