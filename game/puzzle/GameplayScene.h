#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/ListenerHandle.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"

/// The screen on which one puzzle is played: a background with six outlines, the pieces
/// offered one at a time in the box in the top-right corner, dragged with a star trail and
/// dropped on their outlines; after the sixth a cheer, five burst animations and the next,
/// replay and back buttons. A new instance is built for every puzzle, replay and next.
///
/// The scene follows one finger at a time: the first finger down is the one it tracks, and
/// other fingers are ignored until that one lifts or is cancelled. A cancelled touch puts a
/// held piece back into the box without counting a miss.
class GameplayScene : public engine::Layer {
public:
    using engine::Layer::Layer;
    static constexpr int kPieces = 6;
    static constexpr int kBursts = 5;
    /// Piece states: waiting hidden in the box, offered (may be dragged), placed.
    static constexpr std::int32_t kInPlay = 0;
    static constexpr std::int32_t kWaiting = 1;
    static constexpr std::int32_t kPlaced = 2;
    /// `pieceStep` while the completion sequence and celebration run.
    static constexpr std::int32_t kCelebrating = 10;
    /// The z-order of a piece that is not held: above the outlines, below a held piece.
    static constexpr int kPieceZ = 3;

    /// A built puzzle layer (autoreleased), or null when the layer cannot be made.
    static GameplayScene* create(engine::Director& director);
    /// A new scene holding a new puzzle layer as its only child.
    static engine::Scene* createScene(engine::Director& director);

    /// Listeners, level pick, report, music, background, buttons, bursts, stage, back key.
    bool init() override;
    /// "GameplayScene" in the trace and the dump.
    const char* className() const override { return "GameplayScene"; }

    /// Lays out the box, the six outlines and the six hidden pieces and draws the piece order.
    void fn_setStage();
    /// Offers the next piece of the order in the box (nothing once all six are placed).
    void fn_update();

    /// Touch start: a star trail; picks up the offered piece or wiggles a placed one.
    bool onTouchBegan(const engine::Touch& touch);
    /// Touch move: the trail shows and follows; a held piece follows the finger.
    void onTouchMoved(const engine::Touch& touch);
    /// Touch end: the trail goes; a held piece lands on its outline or returns to the box.
    void onTouchEnded(const engine::Touch& touch);
    /// Touch cancelled: the trail goes; a held piece returns to the box, not counted as a miss.
    void onTouchCancelled(const engine::Touch& touch);

    /// Counter, cheer, burst frames, burst sound, then the bursts and the end of the celebration.
    void fn_winAnimation();
    /// Shows and animates the five bursts; every piece rocks or pulses.
    void fn_blastM();
    /// Ends the celebration: buttons back, touch back, an interstitial every third puzzle.
    void fn_change();

    /// On to the category's next puzzle, or back to the strip after its third.
    void bn_next_tapped();
    /// The same level again, with a new piece order.
    void bn_replay_tapped();
    /// Back to the category strip.
    void bn_back_tapped();
    /// Logs the key; the back key does what the back button does, in every state.
    void onKeyPressed(int keyCode);

    // ---- placement rules (W, H the visible size; sizes are bounding-box sizes) ----
    /// The box touches the top and right edges: (W − xw/2, H − xh/2).
    static engine::Vec2 boxPosition(engine::Size visible, engine::Size boxSize);
    /// The back button in the top-left corner: (bw/1.5, H − bh/1.5).
    static engine::Vec2 backItemPosition(engine::Size visible, engine::Size backSize);
    /// The next button in the top-right corner: (W − nw/1.5, H − nh/1.5).
    static engine::Vec2 nextItemPosition(engine::Size visible, engine::Size nextSize);
    /// The replay button left of next, measured with the next button's size: (W − nw·2.2, H − nh/1.5).
    static engine::Vec2 replayItemPosition(engine::Size visible, engine::Size nextSize);
    /// Where burst sprite 1..5 sits over a background of on-screen size `background`.
    static engine::Vec2 burstPosition(engine::Size visible, engine::Size background, int burst);
    /// "INSECTS completed 1/3": the label of the next button's report for a category and
    /// level step 1..3; empty for a category outside 1..8.
    static std::string progressionLabel(int category, int levelStep);

    // ---- fields ----
    /// Per piece number − 1: kWaiting, kInPlay or kPlaced.
    std::array<std::int32_t, kPieces> pieceState{};
    /// The order in which the pieces are offered: a permutation of 1..6.
    std::array<std::int32_t, kPieces> pieceOrder{};
    std::int32_t category = 0;
    std::int32_t level = 0;
    /// The piece held by the tracked touch, 0 when none.
    std::int32_t selectedPiece = 0;
    /// Index into `pieceOrder` of the piece in play; 6 when all are placed; kCelebrating.
    std::int32_t pieceStep = 0;
    /// Drops off target since the last placement.
    std::int32_t missCount = 0;
    float winDelay = 0;
    std::array<float, kPieces> boxScale{};
    /// The trail of the tracked touch; null between touches.
    engine::ParticleSystem* starTrail = nullptr;
    /// The scene's touch listener; null from the sixth placement until the celebration ends.
    engine::ListenerHandle touchListener;
    engine::Sprite* background = nullptr;
    engine::Sprite* box = nullptr;
    std::array<engine::Sprite*, kPieces> pieces{};
    std::array<engine::Sprite*, kPieces> outlines{};
    engine::Menu* menu = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::MenuItem* nextItem = nullptr;
    engine::MenuItem* replayItem = nullptr;
    engine::Size visibleSize;
    std::vector<std::shared_ptr<const engine::SpriteFrame>> blastFrames02;
    std::vector<std::shared_ptr<const engine::SpriteFrame>> blastFrames03;
    std::vector<std::shared_ptr<const engine::SpriteFrame>> blastFrames04;
    /// Burst sprites 1..5 at index 0..4; 5 is the big one in the centre.
    std::array<engine::Sprite*, kBursts> burstSprites{};
    /// The piece's written word, with the show-the-word setting on (made at the first name
    /// said; null until then and with the setting off).
    engine::Label* pieceWord = nullptr;

private:
    void attachTouchListener();
    void pickLevel();
    void reportScreenView() const;
    void addBackground();
    void addButtons();
    void loadBlastAtlases();
    /// Tells a window the bursts' pictures, which the celebration shows at the end: loaded
    /// while the puzzle holds still between pieces, the celebration's first frames do not
    /// wait for them. Told once the first piece is home, so that the fade in and the first
    /// drag, which a child may start at once, have nothing to wait for.
    void announceCelebration();
    void addBurstSprites();
    void addKeyListener();

    void addStagePieces();
    void drawPieceOrder();

    void startTrail(engine::Vec2 at);
    void removeTrail();
    int pieceAt(engine::Vec2 location) const;
    void pickUp(int piece, engine::Vec2 at);
    void wiggle(int piece);
    void startHint(int piece);
    void dropHeldPiece(int piece, engine::Vec2 at);
    void returnToBox(int piece);
    void sayName(int piece);
    /// Writes the piece's word over the scene for as long as it is heard, and a little more.
    void showWord(int piece);
    void finishIfComplete();

    void animateBursts();
    void celebratePieces();
    void bringBackButtons();
    void requestInterstitialEveryThird();

    void leaveForSelection();

    /// The id of the finger the scene follows; kNoTouch when none is down.
    static constexpr int kNoTouch = -1;
    int trackedTouch_ = kNoTouch;
};
