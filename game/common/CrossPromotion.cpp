#include "game/common/CrossPromotion.h"

#include "engine/core/Director.h"
#include "game/app/AnalyticsReports.h"
#include "game/app/Platform.h"
#include "game/app/SceneFactory.h"
#include "game/settings/GameSettings.h"

namespace {
constexpr int kPopupMenuZOrder = 2;
constexpr const char* kBackdropImage = "0_childLock/base/bg_black.png";
constexpr const char* kBannerImage = "0_crossPromotion/banner_MBT.png";
constexpr const char* kDownloadImage = "0_crossPromotion/bn_MBT_download.png";

/// The report of a passed gate and the sibling's store page. Runs after the popup is gone,
/// so it works from constants and the engine alone.
void openSiblingStorePage(engine::Director& director)
{
    reportEventNamed(director, "CROSS PROMO", "store button tap", "MARBLETOFT", "CROSS PROMO: MARBLETOFT store button tapped");
    platform::openUrl(director, settings::kSiblingStorePage);
}

/// The popup's gate: every digit tap is reported, the close has its own label, a wrong
/// answer is not reported and the shaken gate lingers half a second before it hides.
ParentalGate::Behaviour popupGate(engine::Director& director, const std::function<void()>& onCorrect)
{
    ParentalGate::Behaviour behaviour;
    behaviour.onDigitTap = [&director](int tapNumber) {
        static constexpr const char* kLabels[] = {"APPS BUTTON tapped", "INFO BUTTON tapped", "STORE BUTTON tapped"};
        if (tapNumber >= 1 && tapNumber <= 3) {
            reportEvent(director, "MAIN MENU", "button tap", kLabels[tapNumber - 1]);
        }
    };
    behaviour.closeLabel = "closed PARENT LOCK";
    behaviour.onCorrect = onCorrect;
    behaviour.hideDelayAfterShake = 0.5;
    return behaviour;
}
} // namespace

CrossPromotion::CrossPromotion(engine::Director& director) : Layer(director), gate(*this, popupGate(director, [this] { passGate(); })) {}

CrossPromotion* CrossPromotion::create(engine::Director& director)
{
    return createScreen<CrossPromotion>(director);
}

engine::Scene* CrossPromotion::createScene(engine::Director& director)
{
    return createScreenScene<CrossPromotion>(director);
}

bool CrossPromotion::init()
{
    if (!Layer::init()) {
        return false;
    }
    visibleSize = director().visibleSize();
    popupMenu = engine::Menu::create(director());
    popupMenu->setName("popupMenu");
    popupMenu->setPosition(0, 0);
    addChild(popupMenu, kPopupMenuZOrder);
    // Items are added in order of precedence, the last one added winning a tap.
    addBackdropAndBanner();
    addDownloadAndClose();
    return true;
}

void CrossPromotion::addBackdropAndBanner()
{
    const float w = visibleSize.width, h = visibleSize.height;
    popupBackdrop = engine::MenuItem::create(director(), kBackdropImage, kBackdropImage, [this](engine::MenuItem*) { cp_close_tapped(); });
    popupBackdrop->setName("popupBackdrop");
    popupBackdrop->setPosition(w / 2, h / 2);
    popupBackdrop->setScale(2.0f);
    popupMenu->addItem(popupBackdrop);

    bannerItem = engine::MenuItem::create(director(), kBannerImage, kBannerImage, [this](engine::MenuItem*) { cp_base_tapped(); });
    bannerItem->setName("bannerItem");
    bannerItem->setPosition(w / 2, h / 2);
    popupMenu->addItem(bannerItem);
}

void CrossPromotion::addDownloadAndClose()
{
    const float w = visibleSize.width, h = visibleSize.height;
    const engine::Size banner = bannerItem->contentSize();
    downloadItem = engine::MenuItem::create(director(), kDownloadImage, kDownloadImage, [this](engine::MenuItem*) { cp_download_tapped(); });
    downloadItem->setName("downloadItem");
    downloadItem->setPosition(w / 2 - 0.224f * banner.width, h / 2 - 0.245f * banner.height);
    popupMenu->addItem(downloadItem);

    popupCloseItem = engine::MenuItem::create(director(), "0_childLock/bn_close/bn_close_0.png", "0_childLock/bn_close/bn_close_1.png",
                                              [this](engine::MenuItem*) { cp_close_tapped(); });
    popupCloseItem->setName("popupCloseItem");
    const engine::Size close = popupCloseItem->contentSize();
    popupCloseItem->setPosition(w / 2 + banner.width / 2 - 0.12f * close.width, h / 2 + banner.height / 2 - close.height / 7.5f);
    popupMenu->addItem(popupCloseItem);
}

void CrossPromotion::cp_close_tapped()
{
    reportEvent(director(), "SELECTION", "button tap", "CROSS PROMO CLOSE tapped");
    fn_hideCrossPromo();
}

void CrossPromotion::cp_download_tapped()
{
    fn_addParentLock();
}

void CrossPromotion::fn_addParentLock()
{
    // The first tap builds the gate; every later one shows the same gate again with fresh
    // digits, so the popup holds one gate however often it is opened.
    if (gate.lockMenu == nullptr) {
        gate.build(visibleSize);
    }
    fn_showLockScreen();
}

void CrossPromotion::fn_hideCrossPromo()
{
    if (removeHandler_) {
        removeHandler_(); // removes and releases this popup
    }
}

void CrossPromotion::fn_showCrossPromo()
{
    popupMenu->setVisible(true);
    popupMenu->setEnabled(true);
}

void CrossPromotion::passGate()
{
    engine::Director& director = this->director();
    fn_hideLockScreen();
    fn_hideCrossPromo();
    // The popup may be gone now: only what needs none of it follows.
    openSiblingStorePage(director);
}
