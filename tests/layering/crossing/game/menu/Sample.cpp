// A screen that makes another folder's screen itself: the layering check must refuse it.
#include "game/selection/SelectionScene.h"
