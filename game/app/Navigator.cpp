/*
 * Moves the game between screens using the two tables held by the application object. `goTo`
 * builds the next scene, wraps it in a transition and hands that to the director; `expect` only
 * announces a coming screen. Both need a `GameApp` to exist, because they ask it for its tables on
 * each call.
 */
#include "game/app/Navigator.h"

#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "game/app/GameApp.h"

namespace navigator {

namespace {
engine::TransitionScene::Style styleOf(ScreenTransition::Kind kind)
{
    switch (kind) {
    case ScreenTransition::Kind::SlideInFromBottom: return engine::TransitionScene::Style::SlideInFromBottom;
    case ScreenTransition::Kind::SlideInFromTop: return engine::TransitionScene::Style::SlideInFromTop;
    case ScreenTransition::Kind::SlideInFromRight: return engine::TransitionScene::Style::SlideInFromRight;
    case ScreenTransition::Kind::Fade: break;
    }
    return engine::TransitionScene::Style::Fade;
}
} // namespace

void goTo(engine::Director& director, Screen screen, ScreenTransition transition)
{
    engine::Scene* next = GameApp::getDelegate()->screens()(director, screen);
    // A fade is made apart from the slides because it alone takes a colour; a slide ignores
    // `transition.color`.
    engine::TransitionScene* scene = transition.kind == ScreenTransition::Kind::Fade
                                         ? engine::TransitionScene::fade(transition.seconds, next, transition.color)
                                         : engine::TransitionScene::slideIn(styleOf(transition.kind), transition.seconds, next);
    director.replaceScene(scene);
}

void expect(engine::Director& director, Screen screen)
{
    const ScreenAssets assets = GameApp::getDelegate()->screenAssets();
    // The assets table is optional, whereas `goTo` calls the screen table without a check.
    if (assets != nullptr) {
        director.expectScreen(assets(screen));
    }
}

} // namespace navigator
