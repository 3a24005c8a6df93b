/*
 * Calls functions the page may have set on Module, and reads the canvas size and the languages
 * from the browser. Plain notices go through callPageHook and do nothing when the hook is missing.
 * Two calls need an answer: without a hook, a pack counts as ready and the WebGL words as not
 * shown.
 */
#include "web/src/Page.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

// The page's hooks are optional: a page without them (a bare test page) still runs the game.
EM_JS(void, callPageHook, (const char* name, const char* argument), {
    const hook = Module[UTF8ToString(name)];
    if (typeof hook === 'function') {
        // A null argument becomes undefined, as UTF8ToString would turn it into an empty string.
        hook(argument ? UTF8ToString(argument) : undefined);
    }
});

EM_JS(int, callNoWebGLHook, (), {
    const hook = Module['tumblecoveNoWebGL'];
    if (typeof hook !== 'function') {
        return 0;
    }
    hook();
    return 1;
});

// A page without the loader's package hooks has every file from the start.
EM_JS(int, askPackReady, (const char* name), {
    const hook = Module['tumblecovePackReady'];
    return typeof hook !== 'function' || hook(UTF8ToString(name)) ? 1 : 0;
});

// The browser's languages in its order of preference, one tag a line ("es-ES\nen").
EM_JS(char*, browserLanguageLines, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return stringToNewUTF8(list.join('\n'));
});

float pixels(double cssLength, double ratio)
{
    // 411.4 CSS pixels at a ratio of 2.625 make 1079.925, so 1080. A canvas of no size gives 16,
    // never an empty frame.
    return static_cast<float>(std::clamp(std::round(cssLength * ratio), 16.0, 16384.0));
}

} // namespace

namespace page {

engine::Size canvasPixels()
{
    double width = 0;
    double height = 0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        // A canvas that cannot be measured gets this size as it stands, with no pixel ratio
        // applied.
        return {1280, 720};
    }
    const double ratio = emscripten_get_device_pixel_ratio();
    return {pixels(width, ratio), pixels(height, ratio)};
}

void firstFrameShown()
{
    callPageHook("tumblecoveShown", nullptr);
}

void titleShown()
{
    callPageHook("tumblecoveTitleShown", nullptr);
}

bool StreamedPacks::ready(const std::string& pack)
{
    return askPackReady(pack.c_str()) != 0;
}

void StreamedPacks::hurry(const std::string& pack)
{
    callPageHook("tumblecoveHurryPack", pack.c_str());
}

void StreamedPacks::setLanguagePack(const std::string& pack)
{
    callPageHook("tumblecoveLanguagePack", pack.c_str());
}

std::vector<std::string> browserLanguages()
{
    char* lines = browserLanguageLines();
    std::vector<std::string> languages;
    std::string line;
    for (const char* c = lines; c != nullptr && *c != '\0'; ++c) {
        if (*c == '\n') {
            languages.push_back(line);
            line.clear();
        } else {
            line += *c;
        }
    }
    // The last tag has no newline after it: for "es-ES\nen" the loop adds es-ES and this adds en.
    // Empty text gives an empty list.
    if (!line.empty()) {
        languages.push_back(line);
    }
    // stringToNewUTF8 allocated the text with malloc, so it is freed here, once every tag has been
    // copied out.
    std::free(lines);
    return languages;
}

void gameEnded()
{
    callPageHook("tumblecoveEnded", nullptr);
}

void showProblem(const std::string& message)
{
    callPageHook("tumblecoveProblem", message.c_str());
}

bool sayNoWebGL()
{
    return callNoWebGLHook() != 0;
}

void saveStore()
{
    callPageHook("tumblecoveSaveStore", nullptr);
}

} // namespace page
