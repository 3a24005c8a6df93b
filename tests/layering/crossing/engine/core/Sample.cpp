// The engine's context reaching up to the menus built on it: the layering check must refuse it.
#include "engine/ui/Menu.h"
