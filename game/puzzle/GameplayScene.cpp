// Building a puzzle: the scene's initialisation, the stage and the offering of pieces.
#include "game/puzzle/GameplayScene.h"

#include "engine/core/Director.h"
#include "engine/events/NodeListeners.h"
#include "engine/core/Log.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/app/AnalyticsReports.h"
#include "game/app/GameApp.h"
#include "game/app/Platform.h"
#include "game/app/SceneFactory.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {
// Where bursts 1..5 sit over the background, as the outlines do.
constexpr OutlineOffset kBurstOffsets[GameplayScene::kBursts] = {
    {-0.276, +0.24}, {-0.224, -0.217}, {+0.183, +0.221}, {+0.245, -0.24}, {0, 0}};
// Applies to burst 5 alone, the one with a zero offset.
constexpr float kCentreBurstScale = 1.5f;
constexpr int kOutlineZ = 1;
constexpr int kBurstZ = 20;
// These names build both the atlas file names and the list in announceCelebration, so a new atlas
// is loaded and announced by adding it here.
constexpr const char* kBlastAtlases[] = {"02", "03", "04"};

// Shared by loadBlastAtlases and announceCelebration, so that both name the same picture file.
std::string blastAtlasPicture(const char* blast)
{
    return engine::formatted("common/blast_%s.png", blast);
}
} // namespace

GameplayScene* GameplayScene::create(engine::Director& director)
{
    return createScreen<GameplayScene>(director);
}

engine::Scene* GameplayScene::createScene(engine::Director& director)
{
    return createScreenScene<GameplayScene>(director);
}

// The order matters: the level and the visible size come before anything that is chosen or placed
// by them, the background before the bursts and outlines measured against it, and the atlases
// before the burst sprites that take a frame from them. fn_update comes after fn_setStage, which
// hides every piece and draws the order.
bool GameplayScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    platform::placeOnVisibleArea(*this);
    attachTouchListener();
    pickLevel();
    // Kept as the scene's own copy, because bn_next_tapped may move the shared category on while
    // this scene is still there.
    category = GameApp::getDelegate()->playState().category;
    visibleSize = director().visibleSize();
    reportScreenView();
    platform::restartMusic(director(), LevelCatalogue::music(category, level));
    addBackground();
    addButtons();
    loadBlastAtlases();
    addBurstSprites();
    fn_setStage();
    fn_update();
    addKeyListener();
    return true;
}

void GameplayScene::attachTouchListener()
{
    touchListener = engine::attachTouchListener(*this, /*swallowTouches=*/true,
                                                {[this](const engine::Touch& touch) { return onTouchBegan(touch); },
                                                 [this](const engine::Touch& touch) { onTouchMoved(touch); },
                                                 [this](const engine::Touch& touch) { onTouchEnded(touch); },
                                                 [this](const engine::Touch& touch) { onTouchCancelled(touch); }});
}

// Entering the scene is what advances the step: 0 becomes 1 and takes levelOrder[0]. A replay
// lowers the step first, so 2 goes to 1 and back to 2, giving the same level. It must therefore
// run once per scene.
void GameplayScene::pickLevel()
{
    PlayState& play = GameApp::getDelegate()->playState();
    play.levelStep += 1;
    // Outside 1 to 3 there is no entry to read, and level keeps the value it had.
    if (play.levelStep >= 1 && play.levelStep <= 3) {
        level = play.levelOrder[play.levelStep - 1];
    }
}

void GameplayScene::reportScreenView() const
{
    // The range is checked before the name is looked up; a category outside it is simply not
    // reported.
    if (category >= 1 && category <= LevelCatalogue::kCategories) {
        reportScreen(director(), std::string("GAME PLAY ") + LevelCatalogue::categoryName(category));
    }
}

void GameplayScene::addBackground()
{
    background = engine::Sprite::create(director(), LevelCatalogue::backgroundPicture(category, level));
    background->setName("background");
    addChild(background);
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
}

void GameplayScene::addButtons()
{
    menu = engine::Menu::create(director());
    menu->setName("menu");
    // With the menu at the origin, the item positions worked out below can be used as they are.
    menu->setPosition(0, 0);
    addChild(menu);

    backItem = engine::MenuItem::create(director(), "common/bn_home.png", "common/bn_home.png", [this](engine::MenuItem*) { bn_back_tapped(); });
    backItem->setName("backItem");
    backItem->setPosition(backItemPosition(visibleSize, backItem->boundingBox().size));
    menu->addItem(backItem);

    nextItem = engine::MenuItem::create(director(), "common/bn_next.png", "common/bn_next.png", [this](engine::MenuItem*) { bn_next_tapped(); });
    nextItem->setName("nextItem");
    const engine::Size nextSize = nextItem->boundingBox().size;
    nextItem->setPosition(nextItemPosition(visibleSize, nextSize));
    menu->addItem(nextItem);
    // Next and replay stay hidden until bringBackButtons at the end of the celebration; the back
    // button is there throughout.
    nextItem->setVisible(false);

    replayItem = engine::MenuItem::create(director(), "common/bn_replay.png", "common/bn_replay.png", [this](engine::MenuItem*) { bn_replay_tapped(); });
    replayItem->setName("replayItem");
    // Placed by the next button's size rather than its own, which keeps both centres at the same
    // height.
    replayItem->setPosition(replayItemPosition(visibleSize, nextSize));
    menu->addItem(replayItem);
    replayItem->setVisible(false);
}

void GameplayScene::loadBlastAtlases()
{
    engine::SpriteFrameCache& frames = director().spriteFrames();
    // The cache belongs to the director, not to this scene, so frames that other screens put there
    // go too. Clearing has to come before the loop, or it would drop the blast frames just added.
    frames.removeAll();
    for (const char* blast : kBlastAtlases) {
        frames.addFramesFromAtlas(engine::formatted("common/blast_%s.plist", blast), blastAtlasPicture(blast));
    }
}

// Passes the director the pictures the bursts will need, so they are expected before the
// celebration begins. It only names them; the frames themselves come from loadBlastAtlases.
void GameplayScene::announceCelebration()
{
    engine::ComingScreen celebration;
    for (const char* blast : kBlastAtlases) {
        celebration.pictures.push_back(blastAtlasPicture(blast));
    }
    director().expectLater(std::move(celebration));
}

void GameplayScene::addBurstSprites()
{
    const engine::Size backgroundSize = background->boundingBox().size;
    for (int i = 0; i < kBursts; ++i) {
        // Every burst is created with the same first frame, whichever animation animateBursts
        // gives it later. It stays hidden until fn_blastM.
        engine::Sprite* burst = engine::Sprite::createWithFrameName(director(), "02_1.png");
        burst->setName(engine::formatted("burstSprites.%d", i + 1));
        addChild(burst, kBurstZ);
        burst->setVisible(false);
        burst->setPosition(burstPosition(visibleSize, backgroundSize, i + 1));
        burstSprites[static_cast<std::size_t>(i)] = burst;
    }
    // Burst numbers start at 1 and array places at 0, so this is burst 5, the centre one.
    burstSprites[kBursts - 1]->setScale(kCentreBurstScale);
}

void GameplayScene::addKeyListener()
{
    engine::attachKeyListener(*this, [this](int keyCode) { onKeyPressed(keyCode); });
}

// Puts the puzzle into its starting state: pieces shrunk, stacked on the box and hidden, outlines
// at their places, and a fresh random order. Nothing is in play until fn_update offers the first
// piece.
void GameplayScene::fn_setStage()
{
    box = engine::Sprite::create(director(), "common/box.png");
    box->setName("box");
    addChild(box);
    // The box must be in place before the pieces below copy its position.
    box->setPosition(boxPosition(visibleSize, box->boundingBox().size));

    addStagePieces();
    for (int n = 1; n <= kPieces; ++n) {
        platform::audio(director()).preloadEffect(LevelCatalogue::pieceClip(category, level, n));
    }

    const LevelRecord& record = LevelCatalogue::record(category, level);
    const engine::Size backgroundSize = background->boundingBox().size;
    for (std::size_t i = 0; i < kPieces; ++i) {
        // The scale is also kept in boxScale, so the piece's size in the box stays known after its
        // sprite has been scaled otherwise.
        boxScale[i] = record.boxScales[i];
        pieces[i]->setScale(boxScale[i]);
        pieces[i]->setPosition(box->position());
    }
    for (std::size_t i = 0; i < kPieces; ++i) {
        // Offsets are taken relative to the background's size, so the outlines follow the picture
        // and not the screen's edges.
        outlines[i]->setPosition(LevelCatalogue::placeAt(visibleSize, backgroundSize, record.outlineOffsets[i]));
    }

    pieceStep = 0;
    pieceState.fill(kWaiting);
    for (engine::Sprite* piece : pieces) {
        piece->setVisible(false);
    }
    drawPieceOrder();
}

// The n-th outline and the n-th piece share array place n - 1, and the rest of the scene relies on
// that pairing. Their z-orders, not the order of creation, decide which is drawn on top.
void GameplayScene::addStagePieces()
{
    for (int n = 1; n <= kPieces; ++n) {
        engine::Sprite* outline = engine::Sprite::create(director(), LevelCatalogue::outlinePicture(category, level, n));
        outline->setName(engine::formatted("outlines.%d", n));
        outlines[static_cast<std::size_t>(n - 1)] = outline;
    }
    for (engine::Sprite* outline : outlines) {
        addChild(outline, kOutlineZ);
    }
    for (int n = 1; n <= kPieces; ++n) {
        engine::Sprite* piece = engine::Sprite::create(director(), LevelCatalogue::piecePicture(category, level, n));
        piece->setName(engine::formatted("pieces.%d", n));
        pieces[static_cast<std::size_t>(n - 1)] = piece;
    }
    for (engine::Sprite* piece : pieces) {
        addChild(piece, kPieceZ);
    }
}

// Leaves pieceOrder holding each number from 1 to kPieces once.
void GameplayScene::drawPieceOrder()
{
    // Each entry is redrawn until it differs from every entry before it.
    for (std::size_t k = 0; k < kPieces; ++k) {
        bool repeated = true;
        while (repeated) {
            // The remainder starts at 0, hence the + 1. If the first entry is 2 and the second
            // draw gives 2 again, it is thrown away and drawn anew; the first entry has nothing
            // before it and is taken at once.
            pieceOrder[k] = static_cast<std::int32_t>(platform::random32(director()) % kPieces) + 1;
            // Cleared for every draw; otherwise one repeat would keep the loop going forever.
            repeated = false;
            for (std::size_t j = 0; j < k; ++j) {
                repeated = repeated || pieceOrder[j] == pieceOrder[k];
            }
        }
    }
}

// Offers the piece at pieceStep, without moving the step on itself. Misses are counted afresh for
// each offer.
void GameplayScene::fn_update()
{
    missCount = 0;
    // Once the step has passed the last piece there is nothing to offer, and pieceOrder must not
    // be read.
    if (pieceStep < 0 || pieceStep >= kPieces) {
        return;
    }
    const std::int32_t n = pieceOrder[static_cast<std::size_t>(pieceStep)];
    if (n >= 1 && n <= kPieces) {
        pieces[static_cast<std::size_t>(n - 1)]->setVisible(true);
        pieceState[static_cast<std::size_t>(n - 1)] = kInPlay;
    }
}

// Gives the centre of a box flush with the top-right corner: a 200 by 100 box in a 1000 by 600
// area stands at (900, 550).
engine::Vec2 GameplayScene::boxPosition(engine::Size visible, engine::Size boxSize)
{
    return {visible.width - boxSize.width / 2, visible.height - boxSize.height / 2};
}

// Dividing by 1.5 puts the centre two thirds of the button's size from each edge, leaving a gap of
// one sixth. A button 90 wide has its centre at 60 and its left side at 15.
engine::Vec2 GameplayScene::backItemPosition(engine::Size visible, engine::Size backSize)
{
    return {backSize.width / 1.5f, visible.height - backSize.height / 1.5f};
}

engine::Vec2 GameplayScene::nextItemPosition(engine::Size visible, engine::Size nextSize)
{
    return {visible.width - nextSize.width / 1.5f, visible.height - nextSize.height / 1.5f};
}

// For a next button 90 wide, replay's centre is 198 from the right edge and next's is 60, so the
// two stand side by side.
engine::Vec2 GameplayScene::replayItemPosition(engine::Size visible, engine::Size nextSize)
{
    return {visible.width - nextSize.width * 2.2f, visible.height - nextSize.height / 1.5f};
}

engine::Vec2 GameplayScene::burstPosition(engine::Size visible, engine::Size background, int burst)
{
    // Bursts are numbered from 1; any other number gets the middle of the visible area instead of
    // reading outside the table.
    if (burst < 1 || burst > kBursts) {
        return {visible.width / 2, visible.height / 2};
    }
    return LevelCatalogue::placeAt(visible, background, kBurstOffsets[burst - 1]);
}
