/*
 * Prepares a session, copies its results into the headless runtime's options, then launches the
 * game and runs the script over it.
 */
#include "desktop/HeadlessMain.h"

#include <iostream>

#include "desktop/SessionSetup.h"
#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/base/AssetSource.h"

int runHeadless(const Options& options)
{
    // Declared before the runtime, so destroyed after it: the runtime is given a pointer to the
    // trace stream, which may be a file that setup owns.
    SessionSetup setup;
    const int status = setup.prepare(options, {.trace = &std::cout, .readsScript = true, .storeFile = options.store});
    if (status != 0) {
        return status;
    }
    engine::HeadlessOptions headless;
    headless.frame = options.frame;
    headless.seed = setup.seed();
    std::string error;
    // A folder or an archive: main() has found game data there already.
    headless.assetSource = engine::openAssetSource(options.assets, error);
    headless.storeFile = options.store;
    headless.trace = setup.trace();
    headless.jni = setup.jni();
    engine::HeadlessRuntime runtime(headless);
    return setup.runScript(runtime, SessionSetup::launchGame(options, runtime.director()));
}
