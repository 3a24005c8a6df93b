/*
 * Turns one constant table of app records into two lists: the full catalogue with its Google Play
 * and Amazon links, and a shorter, reordered App Store list. Both builders read the same records,
 * so a title is written only once. Google Play and Amazon links are put together from the package
 * name, while App Store links stand whole in the table. The two accessors build their list on the
 * first call and hand out that same array afterwards.
 */
#include "game/settings/MoreAppsCatalogue.h"

#include "game/settings/GameSettings.h"

namespace settings {

namespace {

// Per app: title (as the row picture and the showcase cards show it), label, package, and
// the stores it is on. An app without a package is
// coming soon and has no links at all.
struct AppRecord {
    const char* title;
    const char* label;
    const char* package;
    bool onGooglePlay;
    bool onAmazon;
    const char* appStoreLink;
};

// The position of a record is its catalogue row, and kAppStoreSourceRows picks records by the same
// numbers, so moving a record here means renumbering there.
constexpr std::array<AppRecord, kCatalogueRows> kApps = {{
    {"Marbletoft", "MARBLETOFT", kSiblingPackage, true, true, "https://apps.apple.com/app/id000000101"},
    {"Puddle Jump", "PUDDLE JUMP", "org.tumblecove.puddlejump", true, false, "https://apps.apple.com/app/id000000102"},
    {"Little Lantern", "LITTLE LANTERN", "org.tumblecove.littlelantern", true, false, ""},
    {"Wren", "WREN", "", false, false, "https://apps.apple.com/app/id000000104"},
    {"Tumble Cove", "TUMBLE COVE", kGamePackage, true, true, "https://apps.apple.com/app/id000000105"},
    {"Pebble Pals", "PEBBLE PALS", "org.tumblecove.pebblepals", true, true, "https://apps.apple.com/app/id000000106"},
    {"Tessel", "TESSEL", "", false, false, "https://apps.apple.com/app/id000000107"},
    {"Kite Hill", "KITE HILL", "org.tumblecove.kitehill", true, true, "https://apps.apple.com/app/id000000108"},
    {"Maple Drum", "MAPLE DRUM", "org.tumblecove.mapledrum", true, true, "https://apps.apple.com/app/id000000109"},
    {"Snowdrop Lane", "SNOWDROP LANE", "org.tumblecove.snowdroplane", true, true, "https://apps.apple.com/app/id000000110"},
}};

std::array<CatalogueApp, kCatalogueRows> buildCatalogue()
{
    std::array<CatalogueApp, kCatalogueRows> apps;
    for (std::size_t row = 0; row < apps.size(); ++row) {
        const AppRecord& record = kApps[row];
        apps[row].title = record.title;
        apps[row].label = record.label;
        // The flag alone decides whether there is a link; a record with a true flag therefore
        // needs a package, or its link would end at "id=".
        apps[row].googlePlayLink = record.onGooglePlay ? googlePlayPage(record.package) : std::string();
        apps[row].amazonLink = record.onAmazon ? amazonPage(record.package) : std::string();
    }
    return apps;
}

std::array<AppStoreApp, kAppStoreRows> buildAppStoreList()
{
    std::array<AppStoreApp, kAppStoreRows> apps;
    for (std::size_t entry = 0; entry < apps.size(); ++entry) {
        // Entry 0 takes row 1 (Puddle Jump) and entry 1 takes row 7 (Kite Hill).
        const AppRecord& record = kApps[static_cast<std::size_t>(kAppStoreSourceRows[entry])];
        apps[entry] = {record.title, record.appStoreLink};
    }
    return apps;
}

} // namespace

std::string googlePlayPage(std::string_view package)
{
    return "https://play.google.com/store/apps/details?id=" + std::string(package);
}

std::string amazonPage(std::string_view package)
{
    return "https://www.amazon.com/gp/mas/dl/android?p=" + std::string(package);
}

const std::array<CatalogueApp, kCatalogueRows>& moreAppsCatalogue()
{
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays good until the program's statics are destroyed.
    static const std::array<CatalogueApp, kCatalogueRows> apps = buildCatalogue();
    return apps;
}

const std::array<AppStoreApp, kAppStoreRows>& appStoreCatalogue()
{
    static const std::array<AppStoreApp, kAppStoreRows> apps = buildAppStoreList();
    return apps;
}

} // namespace settings
