// The child's hands on the puzzle: picking up, dragging and dropping pieces, the hint after
// repeated misses, tapping placed pieces, and the detection of the finished puzzle.
#include "game/puzzle/GameplayScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/events/NodeListeners.h"
#include "engine/core/Log.h"
#include "engine/services/Audio.h"
#include "game/app/GameApp.h"
#include "game/app/Platform.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {
// Drawing order on the layer, from the bottom: a resting piece at kPieceZ (3), the held piece at
// 4, the trail at 5 and the written word at 6.
constexpr int kTrailZ = 5;
constexpr int kHeldPieceZ = 4;
constexpr int kTrailParticles = 200;
constexpr float kTrailTangentialAccel = 10;
constexpr float kTrailLife = 3;
// Compared with "greater than", so two misses are still free: after the third miss missCount is 3
// and the next pick-up starts the hint.
constexpr int kMissesBeforeHint = 2;
// Pieces of the first five categories rock when tapped; the others bounce.
constexpr int kLastRockingCategory = 5;
// The written word: over the trail, shown about as long as a name is heard, then faded.
constexpr int kWordZ = 6;
constexpr double kWordSeconds = 2.0;
constexpr double kWordFadeSeconds = 0.4;

// The turns sum to zero (10 − 20 + 10), so a rock ends at the angle it began from. The opening
// rotateTo takes no time and sets the piece upright first, so a tilt left by an earlier rock is
// not carried on.
std::unique_ptr<engine::Action> rockOnce()
{
    return engine::seq(engine::rotateTo(0, 0), engine::rotateBy(0.1, 10), engine::rotateBy(0.2, -20), engine::rotateBy(0.1, 10));
}

// The scales are absolute and the last one is 1.0, the size a piece has once it has been picked
// up.
std::unique_ptr<engine::Action> bounceTwice()
{
    return engine::seq(engine::scaleTo(0.1, 1.2f), engine::scaleTo(0.1, 1.0f), engine::scaleTo(0.1, 1.2f), engine::scaleTo(0.1, 1.0f));
}

// One round takes a second: five steps of 0.1 s, then a rest of 0.5 s at scale 1.1. It has no end
// of its own, so whoever starts it must stop the outline's actions.
std::unique_ptr<engine::Action> hintPulse()
{
    return engine::repeatForever(engine::seq(engine::scaleTo(0.1, 1.1f), engine::scaleTo(0.1, 0.9f), engine::scaleTo(0.1, 1.1f),
                                             engine::scaleTo(0.1, 0.9f), engine::scaleTo(0.1, 1.1f), engine::delay(0.5)));
}

// Touches arrive in scene points; the layer sits at the visible area's origin.
engine::Vec2 inLayer(const engine::Node& layer, engine::Vec2 point)
{
    return {point.x - layer.position().x, point.y - layer.position().y};
}

} // namespace

// Moves, ends and cancels do not compare touch ids, so they count on being called for the tracked
// finger alone. The result is true even when no piece was hit, because the trail still has to
// follow the finger.
bool GameplayScene::onTouchBegan(const engine::Touch& touch)
{
    if (trackedTouch_ != kNoTouch) {
        return false; // another finger is already playing
    }
    trackedTouch_ = touch.id;
    // Stays 0 unless pickUp sets it, so a tap on a placed piece or on the bare background drags
    // nothing.
    selectedPiece = 0;
    const engine::Vec2 at = inLayer(*this, touch.location);
    startTrail(at);
    const int n = pieceAt(at);
    if (n != 0) {
        const std::int32_t state = pieceState[static_cast<std::size_t>(n - 1)];
        if (state == kInPlay) {
            pickUp(n, at);
        } else if (state == kPlaced) {
            wiggle(n);
            sayName(n);
        }
    }
    return true;
}

void GameplayScene::onTouchMoved(const engine::Touch& touch)
{
    const engine::Vec2 at = inLayer(*this, touch.location);
    // startTrail creates the trail hidden and the first move reveals it, so a tap without movement
    // shows no stars.
    if (starTrail != nullptr) {
        starTrail->setPosition(at);
        starTrail->setVisible(true);
    }
    // The range test comes first because selectedPiece is 0 when nothing is held, and 0 − 1 is no
    // valid index.
    if (selectedPiece >= 1 && selectedPiece <= kPieces && pieceState[static_cast<std::size_t>(selectedPiece - 1)] == kInPlay) {
        engine::Sprite* piece = pieces[static_cast<std::size_t>(selectedPiece - 1)];
        piece->setPosition(at);
        piece->setScale(1.0f, 1.0f);
    }
}

// The order matters: dropHeldPiece needs selectedPiece, and finishIfComplete needs the pieceStep
// that a successful drop has just raised.
void GameplayScene::onTouchEnded(const engine::Touch& touch)
{
    trackedTouch_ = kNoTouch;
    removeTrail();
    if (selectedPiece >= 1 && selectedPiece <= kPieces && pieceState[static_cast<std::size_t>(selectedPiece - 1)] == kInPlay) {
        dropHeldPiece(selectedPiece, inLayer(*this, touch.location));
    }
    selectedPiece = 0;
    finishIfComplete();
}

// No finish check is needed here, since a cancelled touch places nothing. The z-order is restored
// by hand because returnToBox leaves it alone.
void GameplayScene::onTouchCancelled(const engine::Touch&)
{
    trackedTouch_ = kNoTouch;
    removeTrail();
    if (selectedPiece >= 1 && selectedPiece <= kPieces && pieceState[static_cast<std::size_t>(selectedPiece - 1)] == kInPlay) {
        engine::Sprite* piece = pieces[static_cast<std::size_t>(selectedPiece - 1)];
        piece->setLocalZOrder(kPieceZ);
        returnToBox(selectedPiece);
    }
    selectedPiece = 0;
}

void GameplayScene::startTrail(engine::Vec2 at)
{
    removeTrail(); // a trail left over from an earlier touch goes first
    starTrail = engine::ParticleSystem::createFlower(director());
    starTrail->setName("starTrail");
    starTrail->setTotalParticles(kTrailParticles);
    addChild(starTrail, kTrailZ);
    starTrail->setTangentialAccel(kTrailTangentialAccel);
    starTrail->setLife(kTrailLife);
    starTrail->setPosition(at);
    starTrail->setTexture("common/star.png");
    starTrail->setVisible(false);
}

// The pointer is cleared along with the node, because onTouchMoved and the next startTrail test it
// for null.
void GameplayScene::removeTrail()
{
    if (starTrail != nullptr) {
        removeChild(starTrail, true);
        starTrail = nullptr;
    }
}

// Gives the number of the piece under the point, or 0. Waiting pieces are skipped, since they lie
// hidden in the same box as the offered one. Where two bounding boxes overlap, the lower number
// wins: with 2 placed and 5 offered under the finger, the answer is 2.
int GameplayScene::pieceAt(engine::Vec2 location) const
{
    if (pieceStep == kCelebrating) {
        return 0;
    }
    for (int n = 1; n <= kPieces; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (pieceState[i] != kWaiting && pieces[i]->boundingBox().contains(location)) {
            return n;
        }
    }
    return 0;
}

// The piece's centre jumps to the finger and its scale goes from the box scale to full size, so it
// is dragged at the size it will have on the outline.
void GameplayScene::pickUp(int piece, engine::Vec2 at)
{
    const auto i = static_cast<std::size_t>(piece - 1);
    if (missCount > kMissesBeforeHint) {
        startHint(piece);
    }
    pieces[i]->setPosition(at);
    pieces[i]->setScale(1.0f, 1.0f);
    pieces[i]->setLocalZOrder(kHeldPieceZ);
    selectedPiece = piece;
}

// Pulses do not pile up: both ways of letting go, dropHeldPiece and returnToBox, stop the
// outline's actions before the next pick-up.
void GameplayScene::startHint(int piece)
{
    outlines[static_cast<std::size_t>(piece - 1)]->runAction(hintPulse());
}

// Categories 1..5 rock twice, for 0.8 s in all; higher ones bounce for 0.4 s.
void GameplayScene::wiggle(int piece)
{
    engine::Sprite* sprite = pieces[static_cast<std::size_t>(piece - 1)];
    if (GameApp::getDelegate()->playState().category <= kLastRockingCategory) {
        sprite->runAction(engine::repeat(rockOnce(), 2));
    } else {
        sprite->runAction(bounceTwice());
    }
}

// Effects still playing are cut off first, so that two names tapped in quick succession do not
// sound together.
void GameplayScene::sayName(int piece)
{
    platform::audio(director()).stopAllEffects();
    platform::playEffect(director(), LevelCatalogue::pieceClip(category, level, piece));
    if (GameApp::getDelegate()->settings().showWord()) {
        showWord(piece);
    }
}

void GameplayScene::showWord(int piece)
{
    const std::string word = GameApp::getDelegate()->language().word(engine::formatted("piece.%d.%d.%d", category, level, piece));
    if (word.empty()) {
        return;
    }
    if (pieceWord == nullptr) {
        // Over the pieces and under the buttons, in the top middle, clear of the box below.
        pieceWord = engine::Label::create(director(), "", "fonts/MYRIADPRO-BOLD.ttf", visibleSize.height * 0.1f, 0, engine::TextAlign::Center,
                                          engine::Label::VerticalAlign::Center);
        pieceWord->setName("pieceWord");
        pieceWord->setTextColor({38, 50, 56});
        pieceWord->setPosition(visibleSize.width / 2, visibleSize.height * 0.88f);
        addChild(pieceWord, kWordZ);
    }
    // The label is reused, so the previous word's timer has to go: a second name 1.5 s after the
    // first would otherwise start fading after half a second. The opacity is reset below because a
    // finished fade leaves it at 0.
    pieceWord->stopAllActions();
    pieceWord->setText(word);
    pieceWord->setOpacity(255);
    pieceWord->setVisible(true);
    pieceWord->runAction(engine::seq(engine::delay(kWordSeconds), engine::fadeOut(kWordFadeSeconds)));
}

void GameplayScene::dropHeldPiece(int piece, engine::Vec2 at)
{
    const auto i = static_cast<std::size_t>(piece - 1);
    pieces[i]->setLocalZOrder(kPieceZ);
    // The finger's point decides, not how much of the piece covers the outline.
    if (outlines[i]->boundingBox().contains(at)) {
        sayName(piece);
        pieces[i]->setPosition(outlines[i]->position());
        outlines[i]->setVisible(false);
        // Ends a hint that was pulsing on this outline; it would otherwise repeat on the hidden
        // sprite.
        outlines[i]->stopAllActions();
        // Raised before fn_update, which offers the piece that pieceStep now points to.
        pieceStep += 1;
        fn_update();
        pieceState[i] = kPlaced;
        if (pieceStep == 1) {
            announceCelebration();
        }
    } else {
        returnToBox(piece);
        missCount += 1;
    }
}

void GameplayScene::returnToBox(int piece)
{
    const auto i = static_cast<std::size_t>(piece - 1);
    pieces[i]->setPosition(box->position());
    pieces[i]->setScale(boxScale[i], boxScale[i]);
    // A running hint stops wherever its pulse happens to be; the next pick-up restarts it.
    outlines[i]->stopAllActions();
}

// Called at each lift of the finger but acts once per puzzle: pieceStep must be exactly 6, and it
// is moved on to kCelebrating (10) straight away. That value also makes pieceAt answer 0.
void GameplayScene::finishIfComplete()
{
    if (pieceStep != kPieces) {
        return;
    }
    pieceStep = kCelebrating;
    box->setVisible(false);
    backItem->setVisible(false);
    engine::detachListener(*this, touchListener);
    // The wait depends on the last piece in the order, which is also the last one placed, as they
    // are offered one by one. In category 1, level 1, ending on piece 5 waits 5 s and ending on
    // piece 1 waits 3 s.
    winDelay = LevelCatalogue::winDelay(category, level, pieceOrder[kPieces - 1]);
    runAction(engine::seq(engine::delay(winDelay), engine::call([this] { fn_winAnimation(); })));
}
