#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/services/AssetPacks.h"

/// What the game asks of the page around it (web/page/loader.js): its canvas size, the
/// loading screen, lasting storage. Each call is safe before the page has set anything up.
namespace page {

/// The canvas's size on screen in device pixels (CSS size × devicePixelRatio), rounded and
/// kept within 16…16384 on each axis.
engine::Size canvasPixels();
/// The first frame is drawn: the loading screen goes.
void firstFrameShown();
/// The title is up: the page streams the rest of the game's files in behind it.
void titleShown();
/// The game has ended (the back key on the title): the page says so and starts it again on a tap.
void gameEnded();
/// The game cannot start: the page shows this plain message instead.
void showProblem(const std::string& message);
/// The game cannot make its drawing context: the page's own words about WebGL
/// (`Module.tumblecoveNoWebGL`); false when the page has none (then say it with
/// `showProblem`).
bool sayNoWebGL();
/// Copies the in-memory store folder to IndexedDB (coalesced with one already running).
void saveStore();
/// The packages of the game's files as the page streams them in (loader.js).
class StreamedPacks : public engine::AssetPacks {
public:
    bool ready(const std::string& pack) override;
    void hurry(const std::string& pack) override;
    /// The page then streams that language's packages first and waits for them.
    void setLanguagePack(const std::string& pack) override;
};
/// The browser's languages in its order of preference (`navigator.languages`).
std::vector<std::string> browserLanguages();
/// The folder kept in IndexedDB (mounted and loaded before the game starts).
inline constexpr const char* kStoreFolder = "/store";

} // namespace page
