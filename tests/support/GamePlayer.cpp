/*
 * Drives the game through its script host with touches and frames, and finds its targets by node
 * name in the running scene. Journeys build on one another and each starts on the screen where the
 * one before it ended: title, strip, puzzle, then finishPuzzle and nextPuzzle in turn. The first
 * failure is kept and later calls still run, so a caller checks failed() after a journey, as the
 * loops of playWholeGame do between rounds.
 */
#include "tests/support/GamePlayer.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SceneDump.h"
#include "tests/support/GameReading.h"

namespace {

// Turns the time limits of settle and finishPuzzle into steps: five seconds are 300 steps.
constexpr int kFramesPerSecond = 60;

// Searches depth first, a parent before its children, so the first match in tree order wins. With
// `shownOnly` a hidden match does not end the search; its children are still looked through.
engine::Node* findNode(engine::Node* root, const std::string& name, bool shownOnly)
{
    if (root == nullptr) {
        return nullptr;
    }
    if (root->name() == name && (!shownOnly || root->isShown())) {
        return root;
    }
    for (engine::Node* child : root->children()) {
        if (engine::Node* found = findNode(child, name, shownOnly)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void GamePlayer::fail(const std::string& why)
{
    // Only the first reason is kept, since later ones tend to follow from it.
    if (failure_.empty()) {
        failure_ = why + " (on " + screen() + ")";
    }
}

void GamePlayer::tap(engine::Vec2 point)
{
    host_.touch(engine::TouchPhase::Began, 0, point);
    // The frame between press and release lets the game handle the press before the finger lifts.
    host_.step();
    host_.touch(engine::TouchPhase::Ended, 0, point);
    host_.step();
}

void GamePlayer::drag(engine::Vec2 from, engine::Vec2 to, int steps)
{
    host_.touch(engine::TouchPhase::Began, 0, from);
    host_.step();
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to 1, so the last move lands on `to` itself: 12 steps from x 0 to x
        // 120 go 10, 20, up to 120.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        host_.touch(engine::TouchPhase::Moved, 0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        host_.step();
    }
    host_.touch(engine::TouchPhase::Ended, 0, to);
    host_.step();
}

void GamePlayer::settle()
{
    for (int i = 0; i < 5 * kFramesPerSecond; ++i) {
        const engine::Director& director = host_.director();
        if (director.runningScene() != nullptr && director.transition() == nullptr) {
            return;
        }
        host_.step();
    }
    fail("a transition is still running");
}

engine::Node* GamePlayer::node(const std::string& name) const
{
    engine::Node* root = host_.director().runningScene();
    engine::Node* found = findNode(root, name, true);
    // The fallback can be a hidden node, so callers that care whether it is shown ask isShown()
    // themselves.
    return found != nullptr ? found : findNode(root, name, false);
}

engine::Vec2 GamePlayer::centreOf(const std::string& name)
{
    const engine::Node* found = node(name);
    if (found == nullptr) {
        fail("no node named '" + name + "'");
        // A tap or drag that uses this result still happens, at the origin; the noted failure
        // tells it from a real one.
        return {};
    }
    const engine::Rect box = found->worldBoundingBox();
    return {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
}

void GamePlayer::tapNode(const std::string& name)
{
    tap(centreOf(name));
}

std::string GamePlayer::screen() const
{
    return engine::sceneClassName(host_.director().runningScene());
}

bool GamePlayer::onScreen(engine::Vec2 point) const
{
    const engine::Vec2 origin = host_.director().visibleOrigin();
    const engine::Size size = host_.director().visibleSize();
    // The 40 points at the left and right keep a button at the very edge from counting as
    // reachable. Height needs no such margin here, as the strip is swiped sideways.
    return point.x > origin.x + 40 && point.x < origin.x + size.width - 40 && point.y > origin.y && point.y < origin.y + size.height;
}

void GamePlayer::reachTitle()
{
    // The wait comes first because settle returns at once while the splash stands without a
    // transition.
    advance(1.5);
    settle();
    advance(0.1);
    if (screen() != "MainMenuScene") {
        fail("the title screen did not come");
    }
}

void GamePlayer::openGate(const std::string& opener)
{
    tapNode(opener);
    advance(0.2);
}

void GamePlayer::solveGate()
{
    const auto* prompt = dynamic_cast<const engine::Label*>(node("promptLabel"));
    // node() may hand back a hidden label, whose text would belong to no open gate.
    if (prompt == nullptr || !prompt->isShown()) {
        fail("the gate's prompt is not shown");
        return;
    }
    const std::vector<int> digits = player::digitsSpelled(prompt->text());
    if (digits.empty()) {
        fail("the gate's prompt '" + prompt->text() + "' spells no three digits");
        return;
    }
    // A prompt of "four, one, nine" taps digitButtons.4, digitButtons.1 and digitButtons.9, in
    // that order.
    for (const int digit : digits) {
        tapNode("digitButtons." + std::to_string(digit));
    }
    advance(0.3);
    settle();
}

void GamePlayer::visitParentsArea(const std::function<void(const std::string&)>& visited)
{
    const auto at = [&](const std::string& name) {
        // After a failure the visitor is no longer called, so it never gets a name for a screen
        // that was not reached.
        if (visited && !failed()) {
            visited(name);
        }
    };
    openGate("infoButton");
    at("gate");
    solveGate();
    at("focus-areas");
    tapNode("closeItem");
    settle();
    openGate("showcaseHolder");
    solveGate();
    at("catalogue");
    tapNode("closeItem");
    settle();
}

void GamePlayer::reachStrip()
{
    tapNode("playButton");
    settle();
    advance(1.1); // the strip's scroll to its first category
    if (screen() != "SelectionScene") {
        fail("the strip did not come");
    }
}

void GamePlayer::reachPuzzle(int category)
{
    const std::string button = "categoryButtons." + std::to_string(category);
    // The button is measured anew before each swipe. If it does not exist, centreOf notes a
    // failure and the loop ends; twelve swipes bound the search otherwise.
    for (int swipe = 0; swipe < 12 && !failed() && !onScreen(centreOf(button)); ++swipe) {
        const engine::Vec2 middle = {host_.director().visibleOrigin().x + host_.director().visibleSize().width / 2,
                                     centreOf(button).y};
        // The content follows the finger, so a category right of the middle needs a drag to the
        // left: from x 480 to x 180.
        const float way = centreOf(button).x > middle.x ? -1.0f : 1.0f;
        drag(middle, {middle.x + way * 300, middle.y}, 20);
        // Lets the strip come to rest, so that the next measurement is not taken in mid-scroll.
        advance(1.5);
    }
    tapNode(button);
    settle();
    advance(0.2);
    if (screen() != "GameplayScene") {
        fail("category " + std::to_string(category) + " did not open");
    }
}

int GamePlayer::offeredPiece() const
{
    const engine::Scene* scene = host_.director().runningScene();
    return scene != nullptr ? player::offeredPiece(engine::dumpTree(*scene)) : 0;
}

bool GamePlayer::placeOfferedPiece()
{
    const int piece = offeredPiece();
    if (piece == 0) {
        return false;
    }
    // Both centres are read before the finger goes down, while the piece still stands in the box.
    drag(centreOf(player::pieceName(piece)), centreOf(player::outlineName(piece)));
    advance(0.3);
    return true;
}

bool GamePlayer::holdOfferedPiece()
{
    const int piece = offeredPiece();
    if (piece == 0) {
        return false;
    }
    held_ = centreOf(player::pieceName(piece));
    host_.touch(engine::TouchPhase::Began, 0, held_);
    host_.step();
    // Six moves of 5 points shift the finger 30 points in y. `held_` keeps its last place for
    // wiggleHeldPiece.
    for (int i = 1; i <= 6; ++i) {
        held_.y += 5;
        host_.touch(engine::TouchPhase::Moved, 0, held_);
        host_.step();
    }
    return true;
}

void GamePlayer::wiggleHeldPiece(int n)
{
    const float angle = static_cast<float>(n) * 0.1f;
    // Each call adds a step of 6 points turned 0.1 radian further, which closes a circle of about
    // 60 points radius after some 63 calls. No frame is run here; the caller steps the host.
    held_ = {held_.x + 6 * std::cos(angle), held_.y + 6 * std::sin(angle)};
    host_.touch(engine::TouchPhase::Moved, 0, held_);
}

void GamePlayer::finishPuzzle()
{
    // The next piece must be on offer by the end of the 0.3 seconds placeOfferedPiece waits, or
    // the journey fails.
    for (int placed = 0; placed < 6; ++placed) {
        if (!placeOfferedPiece()) {
            fail("no piece offered after " + std::to_string(placed) + " placed");
            return;
        }
    }
    for (int i = 0; i < 8 * kFramesPerSecond; ++i) {
        const engine::Node* burst = node("burstSprites.5");
        if (burst != nullptr && burst->isShown()) {
            return;
        }
        host_.step();
    }
    fail("the celebration's bursts never showed");
}

void GamePlayer::nextPuzzle()
{
    advance(4.5); // the celebration, then the buttons fade in
    tapNode("nextItem");
    settle();
    advance(0.2);
}

void GamePlayer::playWholeGame(const std::function<void(const std::string&)>& visited)
{
    const auto at = [&](const std::string& name) {
        if (visited && !failed()) {
            visited(name);
        }
    };
    advance(0.5);
    at("splash");
    reachTitle();
    at("title");
    visitParentsArea(at);
    advance(0.5);
    reachStrip();
    at("strip");
    for (int category = 1; category <= 8 && !failed(); ++category) {
        reachPuzzle(category);
        at("puzzle");
        for (int level = 1; level <= 3 && !failed(); ++level) {
            finishPuzzle();
            at("celebration");
            // After the third level this leads back to the strip, where the next category's
            // reachPuzzle begins.
            nextPuzzle();
        }
        advance(0.5);
        // The popup does not have to come; when it does, it must be closed before the strip can be
        // used again.
        if (node("popupCloseItem") != nullptr && node("popupCloseItem")->isShown()) {
            at("popup");
            tapNode("popupCloseItem");
            advance(0.5);
        }
        if (screen() != "SelectionScene") {
            fail("category " + std::to_string(category) + " did not end on the strip");
        }
    }
}
