// The finished puzzle: the cheer, the five bursts while the pieces rock or pulse, and the
// return of the buttons and of touch input, with an interstitial after every third puzzle.
#include "game/puzzle/GameplayScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/FrameAnimation.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/services/Audio.h"
#include "game/app/GameApp.h"
#include "game/app/HostBridge.h"
#include "game/app/Platform.h"

namespace {
// Frames are numbered from 1, and a pass of 24 at 0.04 s each lasts 0.96 s, so nearly four passes
// fit into the 3.8 s before fn_change.
constexpr int kBlastFrames = 24;
constexpr double kBlastFrameDelay = 0.04;
constexpr int kCheers = 3;
constexpr int kLastRockingCategory = 5;
constexpr int kInterstitialEvery = 3;
constexpr const char* kCompletedKey = "kidozCounter-Completed";

// The zero-length turn to 0 sets a known start. The swings of +10, -20 and +10 then add up to 0,
// so each 1.2 s round ends upright and can be repeated without drift.
std::unique_ptr<engine::Action> rockSlowly()
{
    return engine::seq(engine::rotateTo(0, 0), engine::rotateBy(0.3, 10), engine::rotateBy(0.6, -20), engine::rotateBy(0.3, 10));
}

// Both scales are absolute, so each 0.8 s round ends at exactly 1.0, whatever scale the piece had
// before.
std::unique_ptr<engine::Action> pulseSlowly()
{
    return engine::seq(engine::scaleTo(0.4, 1.1f), engine::scaleTo(0.4, 1.0f));
}
} // namespace

// Starts the timed celebration. The blast frames are looked up by name, so loadBlastAtlases must
// have run, and they are appended to the scene's lists, which fn_blastM later plays.
void GameplayScene::fn_winAnimation()
{
    GameApp::getDelegate()->incKidozCounterComplete();
    platform::audio(director()).stopMusic();
    const auto cheer = static_cast<int>(platform::random32(director()) % kCheers) + 1;
    platform::playEffect(director(), engine::formatted("audio/right_%d.mp3", cheer));

    const engine::SpriteFrameCache& frames = director().spriteFrames();
    for (int i = 1; i <= kBlastFrames; ++i) {
        blastFrames02.push_back(frames.get(engine::formatted("02_%d.png", i)));
        blastFrames03.push_back(frames.get(engine::formatted("03_%d.png", i)));
        blastFrames04.push_back(frames.get(engine::formatted("04_%d.png", i)));
    }
    platform::playEffect(director(), "audio/blast3.mp3");
    // The bursts start at 0.25 s and the buttons return at 4.05 s. The sequence runs on the scene
    // itself, which lets stopAllActions in bn_back_tapped cancel whatever is still pending.
    runAction(engine::seq(engine::delay(0.25), engine::call([this] { fn_blastM(); }), engine::delay(3.8),
                          engine::call([this] { fn_change(); })));
}

void GameplayScene::fn_blastM()
{
    for (int burst : {5, 1, 2, 3, 4}) {
        burstSprites[static_cast<std::size_t>(burst - 1)]->setVisible(true);
    }
    animateBursts();
    celebratePieces();
}

void GameplayScene::animateBursts()
{
    // Bursts 1 and 4 share one set of frames and 2 and 3 another, while the centre burst, 5, has
    // its own. The table only refers to the scene's lists, without copying them.
    const struct {
        int burst;
        const std::vector<std::shared_ptr<const engine::SpriteFrame>>& frames;
    } plays[] = {{5, blastFrames02}, {1, blastFrames03}, {2, blastFrames04}, {3, blastFrames04}, {4, blastFrames03}};
    for (const auto& play : plays) {
        burstSprites[static_cast<std::size_t>(play.burst - 1)]->runAction(
            engine::repeatForever(engine::frameAnimation(play.frames, kBlastFrameDelay)));
    }
}

void GameplayScene::celebratePieces()
{
    const bool rock = GameApp::getDelegate()->playState().category <= kLastRockingCategory;
    for (engine::Sprite* piece : pieces) {
        // Three rocks take 3.6 s and four pulses 3.2 s, so both finish before fn_change comes.
        piece->runAction(rock ? engine::repeat(rockSlowly(), 3) : engine::repeat(pulseSlowly(), 4));
    }
}

void GameplayScene::fn_change()
{
    for (int burst : {5, 1, 2, 3, 4}) {
        engine::Sprite* sprite = burstSprites[static_cast<std::size_t>(burst - 1)];
        // The burst animation repeats forever, so hiding the sprite alone would leave it running
        // unseen.
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
    pieceStep = 0;
    removeTrail();
    bringBackButtons();
    attachTouchListener();
    requestInterstitialEveryThird();
}

void GameplayScene::bringBackButtons()
{
    for (engine::MenuItem* item : {backItem, nextItem, replayItem}) {
        // Next and replay have been hidden since addButtons, so the fade needs them made visible
        // first.
        item->setVisible(true);
        item->setOpacity(1);
        item->runAction(engine::fadeIn(0.5));
    }
    nextItem->runAction(engine::repeatForever(engine::seq(engine::scaleTo(0.5, 1.1f), engine::scaleTo(0.5, 0.9f))));
}

void GameplayScene::requestInterstitialEveryThird()
{
    // The puzzle just finished was counted in fn_winAnimation, before this reading. Only a stored
    // count of exactly 3 asks for the interstitial; 2 or 4 does not.
    if (platform::store(director()).getInteger(kCompletedKey) == kInterstitialEvery) {
        GameApp::getDelegate()->incKidozCounterComplete();
        HostBridge::showKidozInterstitial();
    }
}
