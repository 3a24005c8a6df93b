#include "game/parents/FocusAreasScene.h"

#include "game/app/SceneFactory.h"

FocusAreasScene* FocusAreasScene::create()
{
    return createScreen<FocusAreasScene>();
}

engine::Scene* FocusAreasScene::createScene()
{
    return createScreenScene<FocusAreasScene>();
}
