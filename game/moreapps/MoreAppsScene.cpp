#include "game/moreapps/MoreAppsScene.h"

#include "game/app/SceneFactory.h"

MoreAppsScene* MoreAppsScene::create()
{
    return createScreen<MoreAppsScene>();
}

engine::Scene* MoreAppsScene::createScene()
{
    return createScreenScene<MoreAppsScene>();
}
