#include "engine/backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/View.h"

namespace engine {

namespace {

constexpr SDL_Color kPlaceholderFill{255, 0, 255, 255};
constexpr SDL_Color kPlaceholderCross{60, 0, 60, 255};
constexpr float kPlaceholderLinePixels = 3;

SDL_Color tint(Color3 color, std::uint8_t opacity)
{
    return {color.r, color.g, color.b, opacity};
}

SDL_Color withOpacity(SDL_Color color, std::uint8_t opacity)
{
    color.a = static_cast<Uint8>(color.a * opacity / 255);
    return color;
}

// How much the transform stretches its y axis (the text's size in the item's space).
float verticalScale(const Affine& t)
{
    return std::sqrt(t.c * t.c + t.d * t.d);
}

// The pixels a quad may touch: its corners' box, a pixel wider on every side for rounding.
SDL_FRect boundsOf(const std::array<SDL_FPoint, 4>& corners)
{
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const SDL_FPoint& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX - 1, minY - 1, maxX - minX + 2, maxY - minY + 2};
}

SDL_FRect unite(const SDL_FRect& a, const SDL_FRect& b)
{
    const float minX = std::min(a.x, b.x), minY = std::min(a.y, b.y);
    return {minX, minY, std::max(a.x + a.w, b.x + b.w) - minX, std::max(a.y + a.h, b.y + b.h) - minY};
}

bool overlap(const SDL_FRect& a, const SDL_FRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), text_(renderer)
{
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::render(const DrawList& list, const View& view)
{
    text_.startFrame();
    counts_ = {};
    textures_.prepare(list.items(), list.hiddenPictures());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    clipping_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const DrawItem& item : list.items()) {
        applyClip(item, view);
        switch (item.kind) {
        case DrawItem::Kind::Picture:
            drawPicture(item, view);
            break;
        case DrawItem::Kind::Text:
            drawText(item, list.text(item), view);
            break;
        case DrawItem::Kind::Fill:
            drawFill(item);
            break;
        }
    }
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::applyClip(const DrawItem& item, const View& view)
{
    if (!item.clipped && !clipping_) {
        return;
    }
    SDL_Rect pixels{};
    if (item.clipped) {
        // Design rect (y up) to a pixel rect (y down), rounded outwards.
        const Vec2 topLeft = view.designToPixel({item.clip.minX(), item.clip.maxY()});
        const Vec2 bottomRight = view.designToPixel({item.clip.maxX(), item.clip.minY()});
        pixels.x = static_cast<int>(std::floor(topLeft.x));
        pixels.y = static_cast<int>(std::floor(topLeft.y));
        pixels.w = static_cast<int>(std::ceil(bottomRight.x)) - pixels.x;
        pixels.h = static_cast<int>(std::ceil(bottomRight.y)) - pixels.y;
    }
    const bool same = item.clipped == clipping_ && (!item.clipped || (pixels.x == clip_.x && pixels.y == clip_.y &&
                                                                      pixels.w == clip_.w && pixels.h == clip_.h));
    if (same) {
        return;
    }
    flush(); // what is batched was meant for the old clip
    clipping_ = item.clipped;
    clip_ = pixels;
    SDL_RenderSetClipRect(renderer_, clipping_ ? &clip_ : nullptr);
    ++counts_.stateChanges;
}

SdlRenderer::Quad SdlRenderer::corners(const Affine& transform, const View& view, Rect local) const
{
    const Vec2 points[4] = {{local.minX(), local.minY()}, {local.maxX(), local.minY()}, {local.maxX(), local.maxY()}, {local.minX(), local.maxY()}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const Vec2 pixel = view.designToPixel(transform.apply(points[i]));
        quad[static_cast<std::size_t>(i)] = {pixel.x, pixel.y};
    }
    return quad;
}

void SdlRenderer::drawPicture(const DrawItem& item, const View& view)
{
    const SdlTextureCache::Entry* entry = item.texture != nullptr ? textures_.get(*item.texture) : nullptr;
    if (entry == nullptr) {
        drawPlaceholder(item, view);
        return;
    }
    // A solid picture drawn solid needs no blending, which a software renderer (SDL's own,
    // or a GL one on the CPU) does per pixel: worth it for a picture of its own, usually a
    // background. Pictures on a page keep one blend mode, so the page stays one batch.
    const bool alone = entry->sheet->width == entry->rect.w && entry->sheet->height == entry->rect.h;
    const bool solid = entry->opaque && item.opacity == 255 && (software_ || alone);
    const SDL_BlendMode blend = item.additive ? SDL_BLENDMODE_ADD : solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const Quad position = corners(item.transform, view, {{0, 0}, item.size});
    if (observer_) {
        observe({.picture = &item.texture->path}, position, item.source, item.rotatedSource, tint(item.color, item.opacity), blend);
    }
    if (item.opacity == 0) {
        return;
    }
    // The source rect is the picture's own; on a page the picture sits at its rect's corner.
    const SDL_Rect source{entry->rect.x + static_cast<int>(std::lround(item.source.minX())),
                          entry->rect.y + static_cast<int>(std::lround(item.source.minY())),
                          static_cast<int>(std::lround(item.source.size.width)), static_cast<int>(std::lround(item.source.size.height))};
    SdlTextureCache::Sheet& sheet = *entry->sheet;
    queue({sheet.texture, &sheet.state, sheet.width, sheet.height}, blend, position, source, item.rotatedSource,
          tint(item.color, item.opacity));
}

void SdlRenderer::drawPlaceholder(const DrawItem& item, const View& view)
{
    const Quad box = corners(item.transform, view, {{0, 0}, item.size});
    queue({}, SDL_BLENDMODE_BLEND, box, {}, false, withOpacity(kPlaceholderFill, item.opacity));
    const SDL_Color cross = withOpacity(kPlaceholderCross, item.opacity);
    queueLine(box[0], box[2], kPlaceholderLinePixels, cross);
    queueLine(box[1], box[3], kPlaceholderLinePixels, cross);
    for (std::size_t i = 0; i < 4; ++i) {
        queueLine(box[i], box[(i + 1) % 4], kPlaceholderLinePixels, cross);
    }
}

void SdlRenderer::drawText(const DrawItem& item, const DrawText& words, const View& view)
{
    if (words.fontSize <= 0) {
        return;
    }
    // Rendered at the size the text has on screen, so it stays sharp.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(words.fontSize * view.scale().y * verticalScale(item.transform))));
    const float pixelsPerPoint = static_cast<float>(pixelSize) / words.fontSize;
    for (std::size_t i = 0; i < words.lines.size(); ++i) {
        SdlTextCache::Line* line = text_.line(words.fontSource, words.fontPath, pixelSize, words.lines[i]);
        if (line == nullptr) {
            continue;
        }
        const float x = i < words.lineX.size() ? words.lineX[i] : 0;
        const float baseline = item.size.height - static_cast<float>(i) * words.lineHeight - words.ascent;
        const float top = baseline + static_cast<float>(line->ascent) / pixelsPerPoint;
        const Rect rect{{x, top - static_cast<float>(line->height) / pixelsPerPoint},
                        {static_cast<float>(line->width) / pixelsPerPoint, static_cast<float>(line->height) / pixelsPerPoint}};
        const Quad position = corners(item.transform, view, rect);
        const Rect whole{{0, 0}, {static_cast<float>(line->width), static_cast<float>(line->height)}};
        const SDL_BlendMode blend = item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (observer_) {
            observe({.font = &words.fontPath, .text = &words.lines[i], .pixelSize = pixelSize}, position, whole, false,
                    tint(item.color, item.opacity), blend);
        }
        if (item.opacity > 0) {
            queue({line->texture, &line->state, line->width, line->height}, blend, position, {0, 0, line->width, line->height}, false,
                  tint(item.color, item.opacity));
        }
    }
}

void SdlRenderer::observe(DrawnQuad quad, const Quad& position, const Rect& source, bool turned, SDL_Color color, SDL_BlendMode blend)
{
    quad.corners = position;
    quad.source = {static_cast<int>(std::lround(source.minX())), static_cast<int>(std::lround(source.minY())),
                   static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
    quad.turned = turned;
    quad.color = color;
    quad.blend = blend;
    quad.clip = clipping_ ? &clip_ : nullptr;
    observer_(quad);
}

void SdlRenderer::drawFill(const DrawItem& item)
{
    // A fill is a fade over the whole screen, the part outside the design area included.
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.opacity);
    SDL_RenderFillRect(renderer_, nullptr);
    counts_.stateChanges += 2;
    ++counts_.drawCalls;
    ++counts_.batches;
}

void SdlRenderer::queue(const Target& target, SDL_BlendMode blend, const Quad& position, const SDL_Rect& source, bool turned,
                        SDL_Color color)
{
    if (color.a == 0) {
        return;
    }
    const SDL_FRect box = boundsOf(position);
    Batch* batch = batchToJoin(target, blend, box);
    if (batch == nullptr) {
        batch = &openBatch(target, blend, box);
    }
    batch->bounds = unite(batch->bounds, box);
    batch->quads.push_back({position, source, turned, color});
}

SdlRenderer::Batch* SdlRenderer::batchToJoin(const Target& target, SDL_BlendMode blend, const SDL_FRect& box)
{
    // Going back from the newest: a quad may be drawn before the batches it passes only
    // where it overlaps none of them, so that the same pixels come out as in order.
    for (std::size_t i = openCount_; i-- > 0;) {
        Batch& batch = open_[i];
        if (batch.target == target && batch.blend == blend) {
            return &batch;
        }
        if (overlap(batch.bounds, box)) {
            return nullptr;
        }
    }
    return nullptr;
}

SdlRenderer::Batch& SdlRenderer::openBatch(const Target& target, SDL_BlendMode blend, const SDL_FRect& box)
{
    if (openCount_ == kOpenBatches) {
        // The oldest batch is drawn first in any case: it may go to SDL now.
        draw(open_.front());
        std::rotate(open_.begin(), open_.begin() + 1, open_.begin() + static_cast<std::ptrdiff_t>(openCount_));
        --openCount_;
    }
    if (openCount_ == open_.size()) {
        open_.emplace_back();
    }
    Batch& batch = open_[openCount_++];
    batch.target = target;
    batch.blend = blend;
    batch.bounds = box;
    batch.quads.clear();
    return batch;
}

void SdlRenderer::queueLine(SDL_FPoint from, SDL_FPoint to, float width, SDL_Color color)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    if (length <= 0) {
        return;
    }
    const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
    queue({}, SDL_BLENDMODE_BLEND, {{{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}}},
          {}, false, color);
}

void SdlRenderer::setBlend(SDL_BlendMode blend)
{
    TextureState* state = batchTarget_.state;
    if (batchTarget_.texture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        ++counts_.stateChanges;
    } else if (state->blend != blend) {
        SDL_SetTextureBlendMode(batchTarget_.texture, blend);
        state->blend = blend;
        ++counts_.stateChanges;
    }
}

void SdlRenderer::setMod(SDL_Color color)
{
    TextureState* state = batchTarget_.state;
    if (state->mod.r != color.r || state->mod.g != color.g || state->mod.b != color.b) {
        SDL_SetTextureColorMod(batchTarget_.texture, color.r, color.g, color.b);
        ++counts_.stateChanges;
    }
    if (state->mod.a != color.a) {
        SDL_SetTextureAlphaMod(batchTarget_.texture, color.a);
        ++counts_.stateChanges;
    }
    state->mod = color;
}

void SdlRenderer::flush()
{
    for (std::size_t i = 0; i < openCount_; ++i) {
        draw(open_[i]);
    }
    openCount_ = 0;
}

void SdlRenderer::draw(const Batch& batch)
{
    ++counts_.batches;
    batchTarget_ = batch.target;
    setBlend(batch.blend);
    if (software_ && batch.target.texture != nullptr) {
        drawAsCopies(batch);
    } else {
        drawAsGeometry(batch);
    }
}

void SdlRenderer::addTriangles(const Pending& quad)
{
    const float w = static_cast<float>(std::max(1, batchTarget_.width));
    const float h = static_cast<float>(std::max(1, batchTarget_.height));
    const float u0 = static_cast<float>(quad.source.x) / w, u1 = static_cast<float>(quad.source.x + quad.source.w) / w;
    const float v0 = static_cast<float>(quad.source.y) / h, v1 = static_cast<float>(quad.source.y + quad.source.h) / h;
    // Texture rows run top to bottom, the item's y runs up. A turned frame is stored a
    // quarter turn clockwise: its bottom-left corner sits at the rect's top-left.
    const Quad uv = quad.turned ? Quad{{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}} : Quad{{{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}};
    const int first = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{quad.position[i], quad.color, uv[i]});
    }
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(first + corner);
    }
}

void SdlRenderer::drawAsGeometry(const Batch& batch)
{
    // Tint and opacity ride on the vertices; the texture's own stay neutral.
    for (const Pending& quad : batch.quads) {
        addTriangles(quad);
    }
    if (batchTarget_.texture == nullptr) {
        ++counts_.drawCalls;
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        vertices_.clear();
        indices_.clear();
        return;
    }
    drawPendingTriangles();
}

void SdlRenderer::drawAsCopies(const Batch& batch)
{
    // Quads at other angles go as triangles, drawn before the next copy to keep the order.
    for (const Pending& quad : batch.quads) {
        if (!copyAxisAligned(quad)) {
            addTriangles(quad);
        }
    }
    drawPendingTriangles();
}

void SdlRenderer::drawPendingTriangles()
{
    if (vertices_.empty()) {
        return;
    }
    if (batchTarget_.texture != nullptr) {
        setMod({255, 255, 255, 255});
    }
    ++counts_.drawCalls;
    SDL_RenderGeometry(renderer_, batchTarget_.texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

bool SdlRenderer::copyAxisAligned(const Pending& quad)
{
    const Quad& position = quad.position;
    const bool turned = quad.turned;
    // The screen directions in which the texture's columns (u) and rows (v) advance across
    // the source rect. Corners are bottom-left, bottom-right, top-right, top-left.
    const auto minus = [](SDL_FPoint a, SDL_FPoint b) { return SDL_FPoint{a.x - b.x, a.y - b.y}; };
    const SDL_FPoint u = turned ? minus(position[3], position[0]) : minus(position[1], position[0]);
    const SDL_FPoint v = turned ? minus(position[1], position[0]) : minus(position[0], position[3]);
    const float uLength = std::hypot(u.x, u.y), vLength = std::hypot(v.x, v.y);
    if (uLength <= 0 || vLength <= 0) {
        return true; // nothing to see
    }
    constexpr float kSlack = 1e-4f;
    const bool uAcross = std::fabs(u.y) <= kSlack * uLength && std::fabs(v.x) <= kSlack * vLength;
    const bool uDown = std::fabs(u.x) <= kSlack * uLength && std::fabs(v.y) <= kSlack * vLength;
    if (!uAcross && !uDown) {
        return false; // turned by some other angle, or sheared: triangles
    }
    // SDL draws into the rect with the flips, then turns it clockwise about its centre. A
    // quarter turn takes columns to rows, so it covers the pictures whose u runs down.
    int flip = SDL_FLIP_NONE;
    double angle = 0;
    if (uAcross) {
        flip |= u.x < 0 ? SDL_FLIP_HORIZONTAL : 0;
        flip |= v.y < 0 ? SDL_FLIP_VERTICAL : 0;
    } else {
        angle = 90;
        flip |= u.y < 0 ? SDL_FLIP_HORIZONTAL : 0;
        flip |= v.x > 0 ? SDL_FLIP_VERTICAL : 0;
    }
    const float centreX = (position[0].x + position[2].x) / 2, centreY = (position[0].y + position[2].y) / 2;
    const SDL_FRect destination{centreX - uLength / 2, centreY - vLength / 2, uLength, vLength};
    drawPendingTriangles();
    setMod(quad.color);
    ++counts_.drawCalls;
    SDL_RenderCopyExF(renderer_, batchTarget_.texture, &quad.source, &destination, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

} // namespace engine
