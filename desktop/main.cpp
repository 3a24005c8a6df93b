// tumblecove: the game on the desktop — a window to play in, or the headless scripted driver.
#include <iostream>

#include "desktop/AssetLocation.h"
#include "desktop/HeadlessMain.h"
#include "desktop/Options.h"
#include "desktop/Version.h"
#include "game/app/AssetCheck.h"

#ifdef TUMBLECOVE_HAVE_SDL
#include "desktop/WindowMain.h"
#endif

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "tumblecove: " << error << '\n' << usageText();
        return 2;
    }
    // Help and version are answered before any game data is looked for, so they work without it.
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    if (options.version) {
        std::cout << versionText() << '\n';
        return 0;
    }
    // The check reads the folder it was given, so it too must come before the search below can
    // fail.
    if (!options.checkAssetsDir.empty()) {
        return checkAssets(options.checkAssetsDir, std::cout, options.language);
    }
    const AssetLocation assets = locateAssets(options.assets);
    if (!assets.folder) {
        std::cerr << "tumblecove: " << assetsNotFoundMessage(assets) << '\n';
        return 1;
    }
    // From here on the options hold the place that was found, which is what both runners open.
    options.assets = *assets.folder;
    // Tested ahead of the build switch, so a build without a window can still run scripts.
    if (options.headless) {
        return runHeadless(options);
    }
#ifdef TUMBLECOVE_HAVE_SDL
    return runWindow(options);
#else
    std::cerr << "tumblecove: this build has no window backend; run it with --headless\n";
    return 2;
#endif
}
