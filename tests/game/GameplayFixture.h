#pragma once

// Playing puzzles through the headless game: enter a puzzle with a chosen play state, find
// the offered piece (the visible one waiting in the box) and its outline in the scene dump,
// and drag it there or elsewhere as a child would.

#include <array>
#include <string>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "game/puzzle/GameplayScene.h"
#include "game/puzzle/LevelCatalogue.h"

class GameplayFixture : public GameFixture {
protected:
    static constexpr const char* kCompleted = "kidozCounter-Completed";
    static constexpr const char* kAborted = "kidozCounter-Aborted";
    static constexpr const char* kInterstitialLookup =
        "jni missing \"org/tumblecove/app/HostActivity\" \"showKidozInterstitial\" \"()V\"";
    /// Celebration: fn_blastM 0.25 s after fn_winAnimation, fn_change 3.8 s after that.
    static constexpr double kCelebration = 0.25 + 3.8;
    static constexpr double kFrame = engine::HeadlessRuntime::kFrameSeconds;

    /// Sets the play state and puts a new puzzle scene on screen, as a category button does
    /// (without the fade): the scene adds 1 to `levelStep` and plays that entry of `order`.
    void enterPuzzle(int category, std::array<int, 3> order = {1, 2, 3}, int levelStep = 0)
    {
        state().category = category;
        for (std::size_t i = 0; i < 3; ++i) {
            state().levelOrder[i] = order[i];
        }
        state().levelStep = levelStep;
        runtime->director().replaceScene(GameplayScene::createScene(runtime->director()));
        frame();
    }

    /// The puzzle layer on screen (the incoming one during a transition), or null.
    GameplayScene* puzzle() const
    {
        engine::Scene* scene = runtime->director().activeScene();
        if (scene == nullptr || scene->children().empty()) {
            return nullptr;
        }
        return dynamic_cast<GameplayScene*>(scene->children()[0]);
    }

    static std::string pieceName(int n) { return player::pieceName(n); }
    static std::string outlineName(int n) { return player::outlineName(n); }

    /// The piece shown in the box (visible, centred on the box), or 0 when there is none.
    int offeredPiece() const { return player::offeredPiece(dump()); }

    /// A node's position in the layer (the centre of a sprite).
    engine::Vec2 posOf(const std::string& name) const
    {
        const auto entry = node(name);
        return {entry["pos"][0].get<float>(), entry["pos"][1].get<float>()};
    }

    /// A node's box in scene points.
    engine::Rect boxOf(const std::string& name) const
    {
        const auto b = node(name)["box"];
        return {{b[0].get<float>(), b[1].get<float>()}, {b[2].get<float>(), b[3].get<float>()}};
    }

    /// A point of the screen outside a node's box (a corner of the visible area).
    engine::Vec2 pointOutside(const std::string& name) const
    {
        const engine::Rect around = boxOf(name);
        const engine::Size visible = runtime->director().visibleSize();
        for (engine::Vec2 p : {engine::Vec2{4, 4}, engine::Vec2{visible.width / 2, 4}, engine::Vec2{visible.width - 4, 4},
                               engine::Vec2{4, visible.height / 2}}) {
            if (!around.contains(p)) {
                return p;
            }
        }
        ADD_FAILURE() << name << " covers the whole screen";
        return {};
    }

    /// Drags the offered piece from the box onto its outline; returns its number.
    int placeOffered(int steps = 2)
    {
        const int n = offeredPiece();
        if (n == 0) {
            ADD_FAILURE() << "no piece is offered";
            return 0;
        }
        drag(centreOf(pieceName(n)), posOf(outlineName(n)), steps);
        return n;
    }

    /// Drags the offered piece from the box to a point outside its outline; returns its number.
    int missOffered()
    {
        const int n = offeredPiece();
        if (n == 0) {
            ADD_FAILURE() << "no piece is offered";
            return 0;
        }
        drag(centreOf(pieceName(n)), pointOutside(outlineName(n)), 2);
        return n;
    }

    /// Places all six pieces; returns the number of the piece offered last.
    int placeAll()
    {
        int last = 0;
        for (int i = 0; i < 6; ++i) {
            last = placeOffered();
        }
        return last;
    }

    /// Seconds from the sixth placement to the celebration, for the puzzle on screen.
    double winDelayFor(int lastPiece) const
    {
        const GameplayScene* layer = puzzle();
        return LevelCatalogue::winDelay(layer->category, layer->level, lastPiece);
    }

    /// Places all six pieces and waits out the whole celebration.
    void completePuzzle()
    {
        const int last = placeAll();
        advance(winDelayFor(last) + kCelebration);
    }

    /// How many nodes of the scene carry a name.
    std::size_t countNamed(const std::string& name) const
    {
        std::size_t count = 0;
        std::function<void(const nlohmann::ordered_json&)> visit = [&](const nlohmann::ordered_json& entry) {
            count += entry.value("name", "") == name;
            for (const auto& child : entry["children"]) {
                visit(child);
            }
        };
        visit(dump());
        return count;
    }

    std::size_t countLines(std::size_t since, const std::string& line) const
    {
        const auto lines = traceSince(since);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    static std::string clip(int category, int level, int piece)
    {
        return "effect play \"" + LevelCatalogue::pieceClip(category, level, piece) + "\" once 1 0 1";
    }
};
