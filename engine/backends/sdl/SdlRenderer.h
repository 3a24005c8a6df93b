#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/backends/sdl/SdlTextCache.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "engine/render/DrawList.h"

namespace engine {

class View;

/// How much work SDL was given for one frame. A batch is a run of quads of one texture, blend
/// mode and clip: with an accelerated renderer each is one geometry call (one draw on the
/// GPU); the software renderer copies a batch's quads one by one, which is what SDL's own
/// geometry call would do for it, only exact and faster. Draw calls count every SDL call
/// that draws (copies, geometry, fills); state changes every blend mode, tint, opacity and
/// clip set.
struct RenderCounts {
    int batches = 0;
    int drawCalls = 0;
    int stateChanges = 0;
};

/// One quad as the renderer meant it, before batching: what a benchmark's plain SDL copy of
/// the frame draws. `picture` is the file, or for a text line its font (with `pixelSize`
/// and `text`); neither for a plain coloured quad.
struct DrawnQuad {
    const std::string* picture = nullptr;
    const std::string* font = nullptr;
    const std::string* text = nullptr;
    int pixelSize = 0;
    /// Corners in frame pixels: bottom-left, bottom-right, top-right, top-left.
    std::array<SDL_FPoint, 4> corners{};
    SDL_Rect source{};
    bool turned = false;
    SDL_Color color{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    const SDL_Rect* clip = nullptr;
};

/// Draws the engine's draw list with an SDL renderer: every picture and text line as a
/// textured quad through the item's full transform and the view's design-to-pixel mapping,
/// with its texture sub-rect (turned frames included), colour, opacity and blending; fills
/// cover the frame; placeholders show as magenta boxes with a cross. Quads of one texture (a
/// page of small pictures counts as one), blend mode and clip make one batch: a quad joins
/// the last batch of its texture while nothing drawn since overlaps it (so a text line
/// between a page's pictures does not split the page's batch), which leaves every pixel as
/// drawing in order would. Blend mode, tint and opacity are set only when they change.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);

    /// Clears the frame to black and draws the list (without presenting it).
    void render(const DrawList& list, const View& view);
    SdlTextureCache& textures() { return textures_; }
    SdlTextCache& text() { return text_; }
    /// What the last `render` asked of SDL.
    const RenderCounts& counts() const { return counts_; }
    /// Hands every quad of the following frames to `observer` (null: to no one).
    void setObserver(std::function<void(const DrawnQuad&)> observer) { observer_ = std::move(observer); }

private:
    using Quad = std::array<SDL_FPoint, 4>;
    /// A texture with its size in pixels and what was last set on it (all null: no texture).
    struct Target {
        SDL_Texture* texture = nullptr;
        TextureState* state = nullptr;
        int width = 0;
        int height = 0;
        bool operator==(const Target& other) const { return texture == other.texture; }
    };
    /// One quad of the batch being gathered: where, which source rect (stored turned or
    /// not), with which tint and opacity.
    struct Pending {
        Quad position;
        SDL_Rect source;
        bool turned;
        SDL_Color color;
    };
    /// A batch still open to more quads: its texture and blend mode, its quads and the
    /// pixels they may touch.
    struct Batch {
        Target target;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_FRect bounds{};
        std::vector<Pending> quads;
    };
    /// How many batches stay open at once; the oldest is handed to SDL past it.
    static constexpr std::size_t kOpenBatches = 16;

    void drawPicture(const DrawItem& item, const View& view);
    void drawPlaceholder(const DrawItem& item, const View& view);
    void drawText(const DrawItem& item, const DrawText& words, const View& view);
    void drawFill(const DrawItem& item);
    /// The four corners (bottom-left, bottom-right, top-right, top-left) of a rect of the
    /// item's own space, in frame pixels.
    Quad corners(const Affine& transform, const View& view, Rect local) const;
    /// Adds a quad to the last open batch of its texture and blend mode that nothing drawn
    /// since overlaps, or to a new batch.
    void queue(const Target& target, SDL_BlendMode blend, const Quad& position, const SDL_Rect& source, bool turned, SDL_Color color);
    void queueLine(SDL_FPoint from, SDL_FPoint to, float width, SDL_Color color);
    /// The open batch a quad covering `box` may join, or null.
    Batch* batchToJoin(const Target& target, SDL_BlendMode blend, const SDL_FRect& box);
    Batch& openBatch(const Target& target, SDL_BlendMode blend, const SDL_FRect& box);
    /// Hands every open batch to SDL, in order.
    void flush();
    /// Hands one batch to SDL.
    void draw(const Batch& batch);
    void drawAsGeometry(const Batch& batch);
    void drawAsCopies(const Batch& batch);
    /// Draws the triangles gathered so far in one geometry call.
    void drawPendingTriangles();
    /// Appends a quad's two triangles to the vertex lists.
    void addTriangles(const Pending& quad);
    /// Draws a quad whose sides run along the screen's axes as one rect copy, turned and
    /// flipped as needed (much cheaper than triangles for SDL's software renderer, which
    /// also gets quarter turns of triangles wrong); false for any other quad.
    bool copyAxisAligned(const Pending& quad);
    void setBlend(SDL_BlendMode blend);
    void setMod(SDL_Color color);
    void observe(DrawnQuad quad, const Quad& position, const Rect& source, bool turned, SDL_Color color, SDL_BlendMode blend);
    /// Sets the renderer's clip rect for an item (items come in runs that share one).
    void applyClip(const DrawItem& item, const View& view);

    SDL_Renderer* renderer_;
    /// SDL's software renderer: batches are copied quad by quad.
    bool software_ = false;
    SdlTextureCache textures_;
    SdlTextCache text_;
    /// The open batches, in drawing order: the first `openCount_`; the rest keep their
    /// memory for the next frames.
    std::vector<Batch> open_;
    std::size_t openCount_ = 0;
    /// The texture of the batch being handed to SDL.
    Target batchTarget_;
    bool clipping_ = false;
    SDL_Rect clip_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    RenderCounts counts_;
    std::function<void(const DrawnQuad&)> observer_;
};

} // namespace engine
