#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/core/Scene.h"
#include "engine/ui/Menu.h"
#include "game/common/ParentalGate.h"

/// The popup the selection screen shows after a finished category: a banner advertising the
/// sibling app Marbletoft over a dark backdrop, with a close button and a download button.
/// The download button opens a parental gate of the popup's own; only a correct answer opens
/// the sibling's store page. The selection screen creates the popup and removes it again.
class CrossPromotion : public engine::Layer {
public:
    explicit CrossPromotion(engine::Director& director);

    /// A new popup, built and autoreleased; null when the build fails.
    static CrossPromotion* create(engine::Director& director);
    /// A new popup alone in a scene of its own (the game itself always hosts it in the selection screen).
    static engine::Scene* createScene(engine::Director& director);

    bool init() override;
    const char* className() const override { return "CrossPromotion"; }

    /// The backdrop and the close button: reports the close and asks the selection screen to remove the popup.
    void cp_close_tapped();
    /// The banner: swallows taps so that they neither close the popup nor reach the backdrop.
    void cp_base_tapped() {}
    /// The download button: opens the parental gate with fresh digits.
    void cp_download_tapped();
    /// Builds the gate on this layer above the popup's menu the first time, then shows it
    /// with fresh digits (the same gate every time).
    void fn_addParentLock();
    /// Asks the screen that hosts the popup to remove it; nothing of the popup may be used afterwards.
    void fn_hideCrossPromo();
    /// What the hosting screen does to remove the popup (the selection screen sets it).
    void setRemoveHandler(std::function<void()> remove) { removeHandler_ = std::move(remove); }
    /// Makes the popup's menu visible and enabled.
    void fn_showCrossPromo();

    // The gate, with the popup's outcomes.
    /// Opens the gate with three fresh digits.
    void fn_showLockScreen() { gate.fn_showLockScreen(); }
    /// Hides the gate.
    void fn_hideLockScreen() { gate.fn_hideLockScreen(); }

    engine::Size visibleSize;
    ParentalGate gate;
    engine::Menu* popupMenu = nullptr;
    engine::MenuItem* popupBackdrop = nullptr;
    engine::MenuItem* bannerItem = nullptr;
    engine::MenuItem* popupCloseItem = nullptr;
    engine::MenuItem* downloadItem = nullptr;

private:
    void addBackdropAndBanner();
    void addDownloadAndClose();
    void passGate();

    std::function<void()> removeHandler_;
};
