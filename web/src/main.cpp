// tumblecove in the browser: the game on the page's canvas, one frame per animation frame.
// The page (web/page/loader.js) turns the address's ?seed=N, ?frame=WxH, ?trace and ?lang=CODE
// into --seed, --frame, --trace and --language - and mounts the store folder from IndexedDB before this runs.
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "desktop/Options.h"
#include "web/src/Page.h"
#include "web/src/WebSession.h"

namespace {

// The session lives as long as the page: the browser's main loop never returns to main.
WebSession* session = nullptr;

// The game waits, as an app in the background does, while the page is hidden and while the
// page shows its turn-the-device picture over it (a phone held upright).
bool pageHidden = false;
bool waitingForLandscape = false;

void showOrWait()
{
    session->pageHidden(pageHidden || waitingForLandscape);
}

void listenToThePage();

// The start's steps run as tasks of their own, one right after another (a step need not
// wait for the next animation frame: the splash's first frame comes sooner, and the page
// still paints and takes input between them); then each animation frame is one of the game's.
void runFrame()
{
    if (!session->started()) {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
        std::string error;
        if (!session->startStep(error)) {
            emscripten_cancel_main_loop();
            std::cerr << "tumblecove: " << error << '\n';
            if (!session->lacksWebGL() || !page::sayNoWebGL()) {
                page::showProblem("The game cannot start here: " + error);
            }
        } else if (session->started()) {
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
            listenToThePage();
        }
        return;
    }
    if (!session->frame()) {
        emscripten_cancel_main_loop();
        page::gameEnded();
    }
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    pageHidden = event->hidden != 0;
    showOrWait();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*)
{
    session->viewportResized();
    return EM_FALSE;
}

// The flag names as the address spells them, for a message about a bad one.
std::string asAddressSetting(std::string message)
{
    const std::pair<const char*, const char*> names[] = {{"frame", "frame"}, {"seed", "seed"}, {"trace", "trace"}, {"language", "lang"}};
    for (const auto& [flagName, addressName] : names) {
        const std::string flag = std::string("--") + flagName;
        for (auto at = message.find(flag); at != std::string::npos; at = message.find(flag, at)) {
            message.replace(at, flag.size(), std::string("?") + addressName);
        }
    }
    return message;
}

void listenToThePage()
{
    // The page may have put its turn picture up before the game started.
    showOrWait();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tumblecove_back()
{
    if (session != nullptr && session->started()) {
        session->back();
    }
}

// The page's turn-the-device picture went up (1) or came down (0).
extern "C" EMSCRIPTEN_KEEPALIVE void tumblecove_wait_for_landscape(int waiting)
{
    waitingForLandscape = waiting != 0;
    if (session != nullptr && session->started()) {
        showOrWait();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void tumblecove_dump()
{
    if (session != nullptr) {
        session->dumpScene();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void tumblecove_store_value(const char* key)
{
    if (session != nullptr && key != nullptr) {
        session->traceStoreValue(key);
    }
}

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "tumblecove: " << error << '\n';
        page::showProblem("This address has a setting the game cannot use: " + asAddressSetting(error));
        return 2;
    }
    options.assets = "/assets";
    options.store = std::string(page::kStoreFolder) + "/store.json";

    session = new WebSession(options);
    emscripten_set_main_loop(runFrame, 0, 1);
    return 0;
}
