#pragma once

#include "game/app/Navigator.h"

class GameApp;

/// The game's screen table (a `ScreenTable`): the one place that knows every screen's class.
engine::Scene* makeScreenScene(engine::Director& director, Screen screen);

/// The game's table of what each screen shows from its first frame (a `ScreenAssets`).
engine::ComingScreen screenAssets(Screen screen);

/// The engine's native start hook: one line to the platform log, then the one GameApp, which
/// carries the game's screen table and lives until the process ends.
GameApp* tumblecoveMain();
