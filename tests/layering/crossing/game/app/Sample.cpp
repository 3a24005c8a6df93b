// Game code walking the tree the way the engine's touch routing does: the layering check must
// refuse it (the draw-order walk is the engine's own).
#include "engine/core/DrawOrder.h"
