#include "game/selection/SelectionScene.h"

#include "game/app/SceneFactory.h"

SelectionScene* SelectionScene::create()
{
    return createScreen<SelectionScene>();
}

engine::Scene* SelectionScene::createScene()
{
    return createScreenScene<SelectionScene>();
}
