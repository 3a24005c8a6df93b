#pragma once

#include <array>

#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "game/common/RateUsPrompt.h"
#include "game/parents/SettingsCard.h"

/// The parents' information page: six buttons around the centre, one per learning focus area,
/// each showing its area's picture full screen and marking itself as the chosen one. Corner
/// buttons lead to the privacy page, to the more-apps catalogue and back to the main menu
/// (the back key too). Sends no analytics. Carries its own rate-us prompt, and the parents'
/// settings card, opened from the top-left corner.
class FocusAreasScene : public engine::Layer {
public:
    static constexpr int kAreaCount = 6;
    /// This screen's rate flag in the store.
    static constexpr const char* kRateFlagKey = "rateUs";

    /// Binds the rate-us prompt to this screen's flag key and `rateBackdrop`.
    explicit FocusAreasScene(engine::Director& director);

    /// A new screen layer (autoreleased), or null when it cannot be built.
    static FocusAreasScene* create(engine::Director& director);
    /// A new scene holding a new screen layer as its only child.
    static engine::Scene* createScene(engine::Director& director);

    /// Builds the screen; false only when the layer itself cannot be initialised.
    bool init() override;
    const char* className() const override { return "FocusAreasScene"; }

    /// Sound, then the privacy page; the screen stays.
    void bn_privacy_tapped();
    /// Sound, then a fade via (0, 165, 249) to the more-apps catalogue.
    void bn_more_tapped();
    /// Hides the corner buttons, sound, then a fade via white to the main menu.
    void bn_close_tapped();
    /// Area 1 chosen: sound, its picture as the background, only its highlight shown
    /// (the five below do the same for their own area).
    void bn_focusArea_1_tapped() { chooseArea(1); }
    /// Area 2 chosen.
    void bn_focusArea_2_tapped() { chooseArea(2); }
    /// Area 3 chosen.
    void bn_focusArea_3_tapped() { chooseArea(3); }
    /// Area 4 chosen.
    void bn_focusArea_4_tapped() { chooseArea(4); }
    /// Area 5 chosen.
    void bn_focusArea_5_tapped() { chooseArea(5); }
    /// Area 6 chosen.
    void bn_focusArea_6_tapped() { chooseArea(6); }

    /// The rate check of this screen's prompt: counts the visit, opens the prompt every third.
    void fn_checkRateSystem() { ratePrompt.fn_checkRateSystem(); }
    /// Builds this screen's rate-us prompt and shows it over the screen.
    void fn_rateUsPopup() { ratePrompt.fn_rateUsPopup(); }
    /// Removes this screen's rate-us prompt.
    void fn_popupClose() { ratePrompt.fn_popupClose(); }

    /// Logs the key; the back key closes the settings card when it is shown, and otherwise does
    /// what the close button does.
    void onKeyPressed(int keyCode);

    engine::Sprite* background = nullptr;
    engine::Menu* cornerMenu = nullptr;
    engine::MenuItem* privacyItem = nullptr;
    engine::MenuItem* moreItem = nullptr;
    engine::MenuItem* closeItem = nullptr;
    engine::Menu* areaMenu = nullptr;
    std::array<engine::MenuItem*, kAreaCount> areaItems{};
    std::array<engine::Sprite*, kAreaCount> areaHighlights{};
    engine::Button* rateBackdrop = nullptr;
    RateUsPrompt ratePrompt;
    SettingsCard settingsCard;

private:
    void addCornerMenu(engine::Size visible);
    void addAreaMenu(engine::Size visible);
    void addKeyListener();
    void chooseArea(int area);
};
