#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"

class CrossPromotion;

/// The category strip: eight big category buttons with captions on a horizontally
/// scrolling strip, opened at the category in the play state, and a back button to the
/// main menu. A category button speaks its name, draws the order of the category's three
/// levels and fades into the puzzle. After a finished category it carries the
/// cross-promotion popup, which finds it by its tag (kLayerTag) and closes through
/// fn_removeCPpopUp().
class SelectionScene : public engine::Layer {
public:
    using engine::Layer::Layer;
    /// The tag the cross-promotion popup looks for among the running scene's children.
    static constexpr int kLayerTag = 50;
    /// The popup's tag on this layer.
    static constexpr int kPopupTag = 3;
    static constexpr int kCategoryCount = 8;

    static SelectionScene* create(engine::Director& director);
    static engine::Scene* createScene(engine::Director& director);

    bool init() override;
    const char* className() const override { return "SelectionScene"; }

    /// Logs the key; the back key does what the back button does, popup or not.
    void onKeyPressed(int keyCode);

    /// Category handlers: report, speak the category's name, set the category, start it.
    void bn_category1_tapped();
    void bn_category2_tapped();
    void bn_category3_tapped();
    void bn_category4_tapped();
    void bn_category5_tapped();
    void bn_category6_tapped();
    void bn_category7_tapped();
    void bn_category8_tapped();
    /// Report, button sound, slide in the main menu from the top.
    void bn_back_tapped();

    /// Draws the level order, zeroes the level step, locks the screen, fades into the puzzle.
    void fn_gameplayScene();
    /// Turns touch off for every button on the strip (not the back button).
    void fn_disableAllButton();
    /// Turns touch on for every button on the strip.
    void fn_enableAllButton();
    /// Closes the cross-promotion popup: buttons back on, popup removed and destroyed. Safe
    /// from inside the popup's own handlers; the popup must not touch itself afterwards.
    void fn_removeCPpopUp();

    CrossPromotion* crossPromoPopup = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::Size visibleSize;
    engine::Sprite* categoryLabels[kCategoryCount] = {};
    engine::Button* categoryButtons[kCategoryCount] = {};
    std::int32_t levelDraw[3] = {0, 0, 0};
    engine::Sprite* backgroundSprite = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::MenuItem* backButton = nullptr;

private:
    void addBackground();
    void addScrollView();
    void addBackButton();
    void addCategoryButtons();
    void addCategoryLabels();
    void seatButtonsOnLabels();
    void scrollToCategory(std::int32_t category);
    void showCrossPromoIfPending();
    void addKeyListener();
    void chooseCategory(int category);
    void drawLevelOrder();
    void logStripChildCount() const;
    void setStripButtonsTouch(bool enabled);
};
