#pragma once

#include "engine/backends/sdl/PixelImage.h"

/// The game's icon, drawn at any size: a puzzle piece over the title screen's sky and hill,
/// on a rounded square. The same drawing gives the window's icon and the installed ones.
engine::PixelImage drawGameIcon(int size);
