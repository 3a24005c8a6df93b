#pragma once

#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "game/common/RateUsPrompt.h"

/// The maker's catalogue in the parents' area: a vertical list of ten rows, each a wide
/// picture of an app with the store buttons of the build's store (`PlayState.storeKind`).
/// Corner buttons lead to the privacy page, to the focus-areas screen and back to the main
/// menu (the back key too). Its only analytics are the store buttons' Google Analytics events.
/// Carries its own rate-us prompt. The scene is the list's data source and delegate.
class MoreAppsScene : public engine::Layer, public engine::ListViewDataSource, public engine::ListViewDelegate {
public:
    static constexpr int kRowCount = 10;
    /// This screen's rate flag in the store.
    static constexpr const char* kRateFlagKey = "0_moreSection/rateUs";

    /// Binds the rate-us prompt to this screen's flag key and `rateBackdrop`.
    explicit MoreAppsScene(engine::Director& director);

    /// A new screen layer (autoreleased), or null when it cannot be built.
    static MoreAppsScene* create(engine::Director& director);
    /// A new scene holding a new screen layer as its only child.
    static engine::Scene* createScene(engine::Director& director);

    /// Builds the screen; false only when the layer itself cannot be initialised.
    bool init() override;
    const char* className() const override { return "MoreAppsScene"; }

    // ---- the list's data source and delegate ----
    /// Always ten.
    int numberOfRows(engine::ListView& list) override;
    /// Every row: the row picture at scale 1.2, with a tenth of its height as space above.
    engine::Size rowSize(engine::ListView& list, int index) override;
    /// A new row: the app's picture and the store buttons of the build's store.
    engine::Node* rowAt(engine::ListView& list, int index) override;
    /// A touch on a row away from its buttons does nothing.
    void rowTouched(engine::ListView& list, engine::Node* row, int index) override;

    /// App Store button (App Store builds): logs the entry's title and opens its link; row 9 does nothing.
    void bn_store_tapped(engine::MenuItem* sender);
    /// Google Play button: logs the title, reports the tap, opens the row's Google Play page.
    void bn_android_tapped(engine::MenuItem* sender);
    /// Amazon button: logs the title; reports and opens the row's Amazon page where it has one.
    void bn_amazon_tapped(engine::MenuItem* sender);
    /// Sound, then the privacy page; the screen stays.
    void bn_privacy_tapped();
    /// Sound, then a fade via (153, 102, 255) to the focus-areas screen.
    void bn_info_tapped();
    /// Hides the corner buttons, sound, then a fade via white to the main menu.
    void bn_close_tapped();

    /// The rate check of this screen's prompt: counts the visit, opens the prompt every third.
    void fn_checkRateSystem() { ratePrompt.fn_checkRateSystem(); }
    /// Builds this screen's rate-us prompt and shows it over the screen.
    void fn_rateUsPopup() { ratePrompt.fn_rateUsPopup(); }
    /// Removes this screen's rate-us prompt.
    void fn_popupClose() { ratePrompt.fn_popupClose(); }

    /// Logs the key; the back key does what the close button does.
    void onKeyPressed(int keyCode);

    engine::ListView* appList = nullptr;
    engine::Sprite* background = nullptr;
    engine::Menu* cornerMenu = nullptr;
    engine::MenuItem* privacyItem = nullptr;
    engine::MenuItem* infoItem = nullptr;
    engine::MenuItem* closeItem = nullptr;
    engine::Button* rateBackdrop = nullptr;
    RateUsPrompt ratePrompt;

private:
    void addCornerMenu(engine::Size visible);
    void addAppList(engine::Size visible);
    void addKeyListener();
    void addStoreButtons(engine::Node& row, int index, float pictureWidth);

    /// The row picture's size at its scale of 1.2, measured once per build.
    engine::Size pictureSize_;
};
