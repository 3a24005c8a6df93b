/*
 * Hands the making of the layer and its scene to shared templates.
 */
#include "game/crosspromo/CrossPromotion.h"

#include "game/app/SceneFactory.h"

CrossPromotion* CrossPromotion::create()
{
    return createScreen<CrossPromotion>();
}

engine::Scene* CrossPromotion::createScene()
{
    return createScreenScene<CrossPromotion>();
}
