#include "game/puzzle/GameplayScene.h"

#include "game/app/SceneFactory.h"

GameplayScene* GameplayScene::create()
{
    return createScreen<GameplayScene>();
}

engine::Scene* GameplayScene::createScene()
{
    return createScreenScene<GameplayScene>();
}
