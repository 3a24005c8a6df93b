#pragma once

#include <map>
#include <set>
#include <tuple>
#include <string>
#include <unordered_map>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/backends/sdl/SdlTextureCache.h"

namespace engine {

class AssetSource;

/// Lines of text rendered once by SDL_ttf and kept as textures, by font file, pixel size and
/// text. Lines are rendered white; the renderer tints them with the label's colour and
/// opacity, so a colour change costs nothing. A font that cannot be opened is replaced by a
/// system font (logged once); the engine has measured and broken the lines already.
class SdlTextCache {
public:
    /// One rendered line: its texture and its size and ascent in pixels.
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int ascent = 0;
        TextureState state;
    };

    /// The font used where a label's own font is missing.
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Rendered lines kept from one frame to the next at most; past it the cache starts
    /// again, so text that changes every frame cannot grow it without bound.
    static constexpr std::size_t kMaxLines = 512;

    explicit SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /// Called before a frame is drawn: drops every line when the cache has grown too big
    /// (never during a frame, whose draw calls may still use them).
    void startFrame();
    /// The rendered line, or null for empty text or when no font can be opened.
    Line* line(const AssetSource* fontSource, const std::string& fontPath, int pixelSize, const std::string& text);
    std::size_t size() const { return lines_.size(); }

private:
    TTF_Font* font(const AssetSource* source, const std::string& path, int pixelSize);
    TTF_Font* openFont(const AssetSource* source, const std::string& path, int pixelSize);
    void dropLines();

    SDL_Renderer* renderer_;
    std::map<std::tuple<const AssetSource*, std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Line> lines_;
    std::set<std::string> reported_;
    std::string key_;
};

} // namespace engine
