/*
 * Turns a line of text into a white texture, opening fonts and rendering lines on first request
 * and handing back the kept result afterwards. A request tries the line table, then the font
 * table, and only then SDL_ttf. Fonts stay open until destruction, while startFrame() may empty
 * the line table between frames.
 */
#include "engine/backends/sdl/SdlTextCache.h"

#include <iostream>

#include "engine/backends/sdl/AssetStream.h"

namespace engine {

SdlTextCache::~SdlTextCache()
{
    // Needs the renderer and SDL_ttf still running, so the cache must be destroyed before either
    // is shut down.
    dropLines();
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

void SdlTextCache::startFrame()
{
    // Pointers from line() may dangle after this call. One frame can still grow past the limit.
    if (lines_.size() >= kMaxLines) {
        dropLines();
    }
}

void SdlTextCache::dropLines()
{
    for (auto& [key, line] : lines_) {
        SDL_DestroyTexture(line.texture);
    }
    lines_.clear();
}

TTF_Font* SdlTextCache::openFont(const AssetSource* source, const std::string& path, int pixelSize)
{
    // At 72 dots per inch a point is a pixel, so the size asked for is the em in pixels —
    // the same measure the engine's font metrics use. The font owns its stream.
    SDL_RWops* stream = path.empty() || source == nullptr ? nullptr : openAssetStream(*source, path);
    TTF_Font* font = stream == nullptr ? nullptr : TTF_OpenFontDPIRW(stream, 1, pixelSize, 72, 72);
    // insert() succeeds once per path, so a font failing at several sizes is logged once.
    if (font == nullptr && reported_.insert(path).second) {
        std::cerr << "tumblecove: cannot open font " << (path.empty() ? "(none)" : path) << "; drawing its text with "
                  << kFallbackFont << '\n';
    }
    if (font == nullptr) {
        font = TTF_OpenFontDPI(kFallbackFont, pixelSize, 72, 72);
    }
    if (font == nullptr && reported_.insert(kFallbackFont).second) {
        std::cerr << "tumblecove: cannot open " << kFallbackFont << "; text is not drawn\n";
    }
    return font;
}

TTF_Font* SdlTextCache::font(const AssetSource* source, const std::string& path, int pixelSize)
{
    auto key = std::make_tuple(source, path, pixelSize);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // A null font is stored too, so a failed open is not repeated for each new line.
        it = fonts_.emplace(std::move(key), openFont(source, path, pixelSize)).first;
    }
    return it->second;
}

SdlTextCache::Line* SdlTextCache::line(const AssetSource* fontSource, const std::string& fontPath, int pixelSize, const std::string& text)
{
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    // The key is built in a buffer kept from call to call: a steady frame allocates nothing.
    std::string& key = key_;
    key.assign(reinterpret_cast<const char*>(&fontSource), sizeof fontSource);
    key += fontPath;
    // The separators keep keys apart: without them, size 2 with "4x" and size 24 with "x" would
    // both end in "24x".
    key += '\0';
    key += std::to_string(pixelSize);
    key += '\0';
    key += text;
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        return &it->second;
    }
    TTF_Font* face = font(fontSource, fontPath, pixelSize);
    if (face == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return nullptr;
    }
    Line line;
    line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    line.width = surface->w;
    line.height = surface->h;
    line.ascent = TTF_FontAscent(face);
    SDL_FreeSurface(surface);
    if (line.texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    // An unordered_map keeps its elements in place as it grows, so pointers returned earlier in
    // the frame stay valid.
    return &lines_.emplace(key, line).first->second;
}

} // namespace engine
