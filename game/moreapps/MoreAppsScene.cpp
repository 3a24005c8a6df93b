/*
 * Builds the catalogue screen and answers its taps. `init` lays out the background, the corner
 * menu and the list, and the list then calls back into the scene for its row count, row size and
 * row nodes. A row's buttons are chosen from the play state's store kind, and each button carries
 * its row index as its tag, which the store handlers use to find the entry to log, report or open.
 * The corner menu has to exist before the list, whose height is taken from the close button, and
 * the row picture has to be measured before the list loads its data.
 */
#include "game/moreapps/MoreAppsScene.h"

#include <optional>

#include "engine/core/Director.h"
#include "engine/events/KeyCodes.h"
#include "engine/events/NodeListeners.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "game/app/AnalyticsReports.h"
#include "game/app/GameApp.h"
#include "game/app/Platform.h"
#include "game/common/CornerButtons.h"
#include "game/app/SceneFactory.h"
#include "game/app/Navigator.h"
#include "game/settings/GameSettings.h"
#include "game/settings/MoreAppsCatalogue.h"

namespace {
// The list lies over the background and the corner menu over the list, so rows scrolling by cannot
// cover the corner buttons.
constexpr int kBackgroundZOrder = 1;
constexpr int kListZOrder = 9;
constexpr int kMenuZOrder = 10;
// Counts among one row's children, not the screen's: it puts the store buttons over the row's
// picture.
constexpr int kRowMenuZOrder = 1;
constexpr double kFadeSeconds = 1.0;
constexpr engine::Color3 kToFocusAreas{153, 102, 255};
constexpr engine::Color3 kToMainMenu{255, 255, 255};

// Shared by the measured picture, the row pictures and the store buttons. `rowSize` fits the rows
// because the picture is measured and shown at the same scale.
constexpr float kRowScale = 1.2f;
// Space above each row picture, as a part of its height.
constexpr float kRowSpacing = 0.1f;
// Store buttons: inset from the picture's right end and raised from its bottom, in parts of
// the button's own size; a coming-soon badge stands higher.
constexpr float kButtonInset = 0.6f;
// For a button 50 points high, the centre stands 42.5 points above the row's bottom; a badge of
// that height stands at 75.
constexpr float kButtonRaise = 0.85f;
constexpr float kBadgeRaise = 1.5f;

// Compared with `storeKind` from the play state; any other value leaves the rows without buttons.
constexpr int kAppStore = 1;
constexpr int kGooglePlay = 2;
constexpr int kAmazon = 3;

// Shared by the Google Play and Amazon handlers; the entry's label tells the apps apart. The App
// Store handler sends no event.
constexpr const char* kAnalyticsCategory = "MORE APPS";
constexpr const char* kAnalyticsAction = "store button tap";

using StoreHandler = void (MoreAppsScene::*)(engine::MenuItem*);

// The handler is a pointer to a member function, so these constants need no scene; `makeItem`
// binds it to the live one.
struct StoreButton {
    const char* image;
    const char* name;
    StoreHandler handler;
};

constexpr StoreButton kAppStoreButton{"0_moreSection/buttons/bn_appStore.png", "appStoreButton", &MoreAppsScene::bn_store_tapped};
constexpr StoreButton kGooglePlayButton{"0_moreSection/buttons/bn_googlePlay.png", "googlePlayButton",
                                        &MoreAppsScene::bn_android_tapped};
constexpr StoreButton kAmazonButton{"0_moreSection/buttons/bn_amazon.png", "amazonButton", &MoreAppsScene::bn_amazon_tapped};

// What a row shows for the build's store.
struct RowButtons {
    std::optional<StoreButton> main;
    // Placed to the left of `main`, and looked at just when `main` is set.
    std::optional<StoreButton> second;
    // Picture path; null when the row has no badge.
    const char* badge = nullptr;
};

// Rows count from 0. In a Google Play build row 0 gets the Google Play and Amazon buttons, rows 1
// and 2 Google Play alone, and rows 3 and 6 a badge in place of any button. The other two stores
// give the same button on every row.
RowButtons rowButtons(int storeKind, int row)
{
    RowButtons buttons;
    switch (storeKind) {
    case kAppStore:
        buttons.main = kAppStoreButton;
        break;
    case kGooglePlay:
        if (row == 3) {
            buttons.badge = "0_moreSection/buttons/bn_comingsoonWren.png";
        } else if (row == 6) {
            buttons.badge = "0_moreSection/buttons/bn_comingsoonTessel.png";
        } else {
            buttons.main = kGooglePlayButton;
            if (row != 1 && row != 2) {
                buttons.second = kAmazonButton;
            }
        }
        break;
    case kAmazon:
        buttons.main = kAmazonButton;
        break;
    default:
        break; // another store: the row shows its picture only
    }
    return buttons;
}

// Rows 1 to 3 are not reported when their Amazon handler runs.
bool reportsAmazonTap(int row)
{
    // A tap on an unreported row still logs the title and opens the link; just the event is left
    // out.
    return row == 0 || row >= 4;
}

// Null for a row outside the catalogue, so callers test the result before use.
const settings::CatalogueApp* catalogueRow(int row)
{
    const auto& apps = settings::moreAppsCatalogue();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    return row >= 0 && row < static_cast<int>(apps.size()) ? &apps[static_cast<std::size_t>(row)] : nullptr;
}

// The App Store entries are a list of their own that may be shorter than the rows on screen: with
// nine entries, row 9 gives null.
const settings::AppStoreApp* appStoreRow(int row)
{
    const auto& apps = settings::appStoreCatalogue();
    return row >= 0 && row < static_cast<int>(apps.size()) ? &apps[static_cast<std::size_t>(row)] : nullptr;
}
} // namespace

// The header declares `rateBackdrop` before `ratePrompt`, so it is already null when the prompt is
// given it. Keep that order.
MoreAppsScene::MoreAppsScene(engine::Director& director) : Layer(director), ratePrompt(*this, kRateFlagKey, rateBackdrop) {}

MoreAppsScene* MoreAppsScene::create(engine::Director& director)
{
    return createScreen<MoreAppsScene>(director);
}

engine::Scene* MoreAppsScene::createScene(engine::Director& director)
{
    return createScreenScene<MoreAppsScene>(director);
}

bool MoreAppsScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    platform::placeOnVisibleArea(*this);
    const engine::Size visible = director().visibleSize();
    background = engine::Sprite::create(director(), "0_moreSection/bgs/bg_moreApps.png");
    background->setName("background");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, kBackgroundZOrder);

    // Must precede `addAppList`, which reads the height of `closeItem`.
    addCornerMenu(visible);
    addAppList(visible);
    // Runs after the screen's own parts are in place, since it may open the prompt over them.
    fn_checkRateSystem();
    addKeyListener();
    return true;
}

void MoreAppsScene::addCornerMenu(engine::Size visible)
{
    const CornerButtons buttons = addCornerButtons(
        *this, kMenuZOrder, visible, {"0_moreSection/buttons/bn_info.png", "infoItem"}, [this] { bn_privacy_tapped(); }, [this] { bn_info_tapped(); },
        [this] { bn_close_tapped(); });
    cornerMenu = buttons.menu;
    privacyItem = buttons.privacy;
    infoItem = buttons.other;
    closeItem = buttons.close;
}

void MoreAppsScene::addAppList(engine::Size visible)
{
    // Measured only: the picture every row is sized by.
    engine::Sprite* measure = engine::Sprite::create(director(), "0_moreSection/apps/ma_1.png");
    // Scaled before measuring, because the bounding box counts the scale: 500 x 200 points become
    // 600 x 240. Every row takes this size, so the other pictures need the same dimensions.
    measure->setScale(kRowScale);
    pictureSize_ = measure->boundingBox().size;

    const float strip = closeItem->boundingBox().size.height;
    // One strip stays free above the list and one below: with 768 points visible and a close
    // button 80 high, the list is 608 high and starts at 80.
    appList = engine::ListView::create(director(), this, {visible.width, visible.height - 2 * strip});
    appList->setName("appList");
    // Row pictures centred across the screen, the list filling the band between the button strips.
    appList->setPosition(visible.width / 2 - pictureSize_.width / 2, strip);
    appList->setDelegate(this);
    addChild(appList, kListZOrder);
    appList->setTouchEnabled(true);
    // Comes last: loading the rows calls back into this scene, and `rowSize` needs the size
    // measured above.
    appList->reloadData();
}

void MoreAppsScene::addKeyListener()
{
    engine::attachKeyListener(*this, [this](int keyCode) { onKeyPressed(keyCode); });
}

int MoreAppsScene::numberOfRows(engine::ListView&)
{
    return kRowCount;
}

engine::Size MoreAppsScene::rowSize(engine::ListView&, int)
{
    // A picture 240 points high gives a row of 264; the spare 24 lie above it because `rowAt` puts
    // the picture at the row's bottom.
    return {pictureSize_.width, pictureSize_.height + kRowSpacing * pictureSize_.height};
}

engine::Node* MoreAppsScene::rowAt(engine::ListView&, int index)
{
    engine::Node* row = engine::Node::create(director());
    row->setName("appRows." + std::to_string(index));
    // Picture files count from 1: row 0 shows ma_1.png and row 9 ma_10.png.
    auto* picture = engine::Sprite::create(director(), engine::formatted("0_moreSection/apps/ma_%d.png", index + 1));
    picture->setName("appPicture");
    // With the lower left corner on the row's origin, `addStoreButtons` can count its distances
    // from the picture's own edges.
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    picture->setScale(kRowScale);
    row->addChild(picture);
    addStoreButtons(*row, index, picture->boundingBox().size.width);
    return row;
}

// Works from the right: the main button near the picture's right end, the second one beside it.
// `pictureWidth` is the scaled width, since neither the row nor the menu is scaled.
void MoreAppsScene::addStoreButtons(engine::Node& row, int index, float pictureWidth)
{
    const RowButtons plan = rowButtons(GameApp::getDelegate()->playState().storeKind, index);
    const auto makeItem = [this, index](const char* image, const char* name, StoreHandler handler) {
        engine::MenuItem::Handler onTap;
        // A badge passes null and keeps an empty handler, so tapping it runs nothing.
        if (handler != nullptr) {
            onTap = [this, handler](engine::MenuItem* sender) { (this->*handler)(sender); };
        }
        auto* item = engine::MenuItem::create(director(), image, image, onTap);
        item->setName(name);
        item->setScale(kRowScale);
        // The tag is the handlers' one link from a tapped button back to its catalogue row.
        item->setTag(index);
        return item;
    };

    auto* menu = engine::Menu::create(director());
    menu->setName("storeMenu");
    menu->setPosition(0, 0);
    if (plan.main) {
        auto* main = makeItem(plan.main->image, plan.main->name, plan.main->handler);
        const engine::Size size = main->boundingBox().size;
        // On a picture 600 points wide, a button 100 wide is centred at 540, which leaves 10
        // points to the right end.
        main->setPosition(pictureWidth - kButtonInset * size.width, kButtonRaise * size.height);
        menu->addItem(main);
        if (plan.second) {
            auto* second = makeItem(plan.second->image, plan.second->name, plan.second->handler);
            const engine::Size own = second->boundingBox().size;
            // Counted from the main button's left edge: with the main one centred at 540 and both
            // 100 wide, that is 490 - 60 = 430, again a gap of 10.
            second->setPosition(main->position().x - size.width / 2 - kButtonInset * own.width, kButtonRaise * own.height);
            menu->addItem(second);
        }
    }
    if (plan.badge != nullptr) {
        auto* badge = makeItem(plan.badge, "comingSoonBadge", nullptr);
        const engine::Size size = badge->boundingBox().size;
        badge->setPosition(pictureWidth - kButtonInset * size.width, kBadgeRaise * size.height);
        menu->addItem(badge);
    }
    row.addChild(menu, kRowMenuZOrder);
}

void MoreAppsScene::rowTouched(engine::ListView&, engine::Node*, int) {}

void MoreAppsScene::bn_store_tapped(engine::MenuItem* sender)
{
    const settings::AppStoreApp* app = appStoreRow(sender->tag());
    if (app == nullptr) {
        return; // row 9 has no App Store entry
    }
    engine::log("%s", app->title.c_str());
    platform::openUrl(director(), app->link);
}

void MoreAppsScene::bn_android_tapped(engine::MenuItem* sender)
{
    const int row = sender->tag();
    const settings::CatalogueApp* app = catalogueRow(row);
    // Tested before the log and the report, so a row without a page leaves no trace in either.
    if (app == nullptr || app->googlePlayLink.empty()) {
        return; // a coming-soon row has no Google Play page
    }
    engine::log("%s", app->title.c_str());
    // Sent before the page opens, as that may bring another app to the front.
    reportGoogleEvent(director(), kAnalyticsCategory, kAnalyticsAction, app->label);
    platform::openUrl(director(), app->googlePlayLink);
}

void MoreAppsScene::bn_amazon_tapped(engine::MenuItem* sender)
{
    const int row = sender->tag();
    const settings::CatalogueApp* app = catalogueRow(row);
    if (app == nullptr) {
        return;
    }
    engine::log("%s", app->title.c_str());
    // Unlike the Google Play handler, an empty link does not end the work early: the title is
    // logged and a reporting row still sends its event.
    if (reportsAmazonTap(row)) {
        reportGoogleEvent(director(), kAnalyticsCategory, kAnalyticsAction, app->label);
    }
    if (!app->amazonLink.empty()) {
        platform::openUrl(director(), app->amazonLink);
    }
}

void MoreAppsScene::bn_privacy_tapped()
{
    platform::playButtonSound(director());
    platform::openUrl(director(), settings::kPrivacyPage);
}

void MoreAppsScene::bn_info_tapped()
{
    platform::playButtonSound(director());
    navigator::goTo(director(), Screen::FocusAreas, ScreenTransition::fade(kFadeSeconds, kToFocusAreas));
}

void MoreAppsScene::bn_close_tapped()
{
    // Hidden before the fade starts, so the corner buttons are gone while it runs.
    hideCornerButtons({cornerMenu, privacyItem, infoItem, closeItem});
    platform::playButtonSound(director());
    navigator::goTo(director(), Screen::MainMenu, ScreenTransition::fade(kFadeSeconds, kToMainMenu));
}

void MoreAppsScene::onKeyPressed(int keyCode)
{
    engine::log("Key with keycode %d pressed", keyCode);
    // Takes the close button's whole path, with its sound and fade; other keys are just logged.
    if (keyCode == engine::kBackKey) {
        bn_close_tapped();
    }
}
