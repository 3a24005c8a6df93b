#pragma once

#include <array>
#include <string>
#include <string_view>

// The maker's apps as the more-apps screen lists them: data of the build, changed here and
// never in scene code.

namespace settings {

/// One row of the catalogue.
struct CatalogueApp {
    /// The app's name, written to the debug log when a store button of its row is tapped.
    std::string title;
    /// The upper-case label of the row's analytics events.
    std::string label;
    /// The Google Play details page; empty when the app is not on Google Play (coming soon).
    std::string googlePlayLink;
    /// The Amazon Appstore page; empty when the app is not on Amazon.
    std::string amazonLink;
};

/// One entry of the App Store build's own list.
struct AppStoreApp {
    std::string title;
    std::string link;
};

inline constexpr int kCatalogueRows = 10;
inline constexpr int kAppStoreRows = 9;
/// The catalogue row whose app each App Store entry holds, entry 0 first. The app of row 2
/// is not on the App Store, and no entry stands for row 9.
inline constexpr std::array<int, kAppStoreRows> kAppStoreSourceRows = {1, 7, 3, 6, 4, 0, 5, 8, 9};

/// The ten apps, row 0 (the top) first: row 0 the sibling app Marbletoft, row 4 this game,
/// rows 3 and 6 coming soon (Wren and Tessel).
const std::array<CatalogueApp, kCatalogueRows>& moreAppsCatalogue();
/// The App Store build's nine entries, for rows 0 to 8.
const std::array<AppStoreApp, kAppStoreRows>& appStoreCatalogue();

/// The Google Play details page of a package.
std::string googlePlayPage(std::string_view package);
/// The Amazon Appstore page of a package.
std::string amazonPage(std::string_view package);

} // namespace settings
