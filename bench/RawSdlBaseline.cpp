// raw-sdl-baseline: what a plain SDL2 program does to show a recorded frame of the game —
// each picture loaded once as a texture, each quad one copy with its own blend mode, tint
// and opacity — as the yardstick for the game's renderer. Modes:
//   --render N FILE      draw the frame N times; prints ms_per_frame
//   --sequence FILE...   draw the frames in turn, once each (after loading every picture they
//                        name); prints ms_per_frame
//   --hold FILE...       load the pictures of the heaviest frame and draw it once; prints
//                        peak_rss_kb (the process's peak resident memory) and which frame;
//                        built for the browser, wasm_heap_bytes (the wasm heap's size) instead
//   --first-present FILE open a window, load the frame's pictures, draw, present; prints
//                        first_present_ms (from the start of main)
// --gl draws in a window with SDL's accelerated renderer (a display is needed); otherwise
// off screen with the software renderer, as the game's screenshots are. In the browser,
// --gl draws on the page's canvas with WebGL, and the arguments come from the page.
#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#else
#include <sys/resource.h>
#endif

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "bench/FrameFile.h"

namespace {

const auto kStart = std::chrono::steady_clock::now();

double msSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// The program's peak memory as a "name value" pair.
std::string peakMemory()
{
#ifdef __EMSCRIPTEN__
    // The wasm heap never shrinks, so its size is its peak.
    return "wasm_heap_bytes " + std::to_string(emscripten_get_heap_size());
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return "peak_rss_kb " + std::to_string(usage.ru_maxrss);
#endif
}

struct Screen {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

bool open(Screen& screen, bool gl, int width, int height)
{
    if (gl) {
        screen.window = SDL_CreateWindow("raw SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
        screen.renderer = screen.window != nullptr ? SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    } else {
        screen.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        screen.renderer = screen.surface != nullptr ? SDL_CreateSoftwareRenderer(screen.surface) : nullptr;
    }
    return screen.renderer != nullptr;
}

/// Every picture and text line of a frame as a texture.
class Textures {
public:
    explicit Textures(SDL_Renderer* renderer) : renderer_(renderer) {}
    SDL_Texture* of(const RecordedQuad& quad)
    {
        const std::string key = quad.picture.empty() ? quad.font + '\n' + std::to_string(quad.pixelSize) + '\n' + quad.text : quad.picture;
        auto it = textures_.find(key);
        if (it != textures_.end()) {
            return it->second;
        }
        SDL_Texture* texture = nullptr;
        if (!quad.picture.empty()) {
            texture = IMG_LoadTexture(renderer_, quad.picture.c_str());
        } else if (TTF_Font* font = TTF_OpenFontDPI(quad.font.c_str(), quad.pixelSize, 72, 72)) {
            if (SDL_Surface* line = TTF_RenderUTF8_Blended(font, quad.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                texture = SDL_CreateTextureFromSurface(renderer_, line);
                SDL_FreeSurface(line);
            }
            TTF_CloseFont(font);
        }
        if (texture != nullptr) {
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        return textures_[key] = texture;
    }

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;
};

void draw(SDL_Renderer* renderer, const RecordedFrame& frame, Textures& textures)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const RecordedQuad& q : frame.quads) {
        SDL_Texture* texture = textures.of(q);
        if (texture == nullptr) {
            continue;
        }
        const SDL_Rect clip{q.clip[0], q.clip[1], q.clip[2], q.clip[3]};
        SDL_RenderSetClipRect(renderer, q.clipped ? &clip : nullptr);
        const SDL_BlendMode modes[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD};
        SDL_SetTextureBlendMode(texture, modes[q.blend]);
        SDL_SetTextureColorMod(texture, static_cast<Uint8>(q.color[0]), static_cast<Uint8>(q.color[1]), static_cast<Uint8>(q.color[2]));
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(q.color[3]));
        // The texture's x runs from the bottom-left corner to the bottom-right one, its y from
        // the top-left corner down to the bottom-left one (a turned frame: the other way round).
        const float* c = q.corners.data();
        float ux = c[2] - c[0], uy = c[3] - c[1], vx = c[0] - c[6], vy = c[1] - c[7];
        if (q.turned) {
            std::swap(ux, vx);
            std::swap(uy, vy);
        }
        const float w = std::hypot(ux, uy), h = std::hypot(vx, vy);
        const double angle = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
        const bool mirrored = ux * vy - uy * vx < 0;
        const float cx = (c[0] + c[4]) / 2, cy = (c[1] + c[5]) / 2;
        const SDL_FRect to{cx - w / 2, cy - h / 2, w, h};
        const SDL_Rect from{q.source[0], q.source[1], q.source[2], q.source[3]};
        SDL_RenderCopyExF(renderer, texture, &from, &to, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Waits until the frame is really drawn (an accelerated renderer works behind the calls).
// A window's frame is presented, as a game does each frame.
void finish(SDL_Renderer* renderer, bool present)
{
    if (present) {
        SDL_RenderPresent(renderer);
    }
    SDL_RenderFlush(renderer);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

bool load(const std::string& path, RecordedFrame& frame)
{
    std::ifstream in(path);
    std::string error;
    if (!in || !readFrame(in, frame, error)) {
        std::cerr << "raw-sdl-baseline: cannot read " << path << ": " << (in ? error : "no such file") << '\n';
        return false;
    }
    return true;
}

// The decoded size of a frame's pictures, from their headers.
long long pictureBytes(const RecordedFrame& frame)
{
    long long bytes = 0;
    for (const std::string& file : frame.pictures()) {
        std::ifstream in(file, std::ios::binary);
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), 24);
        const auto big = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
        bytes += 4LL * big(16) * big(20);
    }
    return bytes;
}

int usage()
{
    std::cerr << "usage: raw-sdl-baseline [--gl] --render N FILE | --sequence FILE... | --hold FILE... | --first-present FILE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool gl = !args.empty() && args[0] == "--gl";
    if (gl) {
        args.erase(args.begin());
    }
    if (args.size() < 2) {
        return usage();
    }
    const std::string mode = args[0];
    std::vector<RecordedFrame> frames;
    for (std::size_t i = mode == "--render" ? 2 : 1; i < args.size(); ++i) {
        frames.emplace_back();
        if (!load(args[i], frames.back())) {
            return 1;
        }
    }
    if (frames.empty()) {
        return usage();
    }
    std::size_t chosen = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        if (pictureBytes(frames[i]) > pictureBytes(frames[chosen])) {
            chosen = i;
        }
    }
    const RecordedFrame& frame = frames[chosen];
    if (!gl && mode != "--first-present") {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    if (SDL_Init(gl || mode == "--first-present" ? SDL_INIT_VIDEO : 0) != 0 || TTF_Init() != 0) {
        std::cerr << "raw-sdl-baseline: " << SDL_GetError() << '\n';
        return 1;
    }
    Screen screen;
    if (!open(screen, gl || mode == "--first-present", frame.width, frame.height)) {
        std::cerr << "raw-sdl-baseline: " << SDL_GetError() << '\n';
        return 1;
    }
    Textures textures(screen.renderer);
    if (mode == "--render") {
        const int count = std::max(1, std::atoi(args[1].c_str()));
        draw(screen.renderer, frame, textures); // loads everything
        finish(screen.renderer, screen.window != nullptr);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            draw(screen.renderer, frame, textures);
            finish(screen.renderer, screen.window != nullptr);
        }
        std::cout << "ms_per_frame " << msSince(start) / count << '\n';
    } else if (mode == "--sequence") {
        for (const RecordedFrame& each : frames) {
            draw(screen.renderer, each, textures); // loads everything
        }
        finish(screen.renderer, screen.window != nullptr);
        const auto start = std::chrono::steady_clock::now();
        for (const RecordedFrame& each : frames) {
            draw(screen.renderer, each, textures);
            finish(screen.renderer, screen.window != nullptr);
        }
        std::cout << "ms_per_frame " << msSince(start) / static_cast<double>(frames.size()) << '\n';
    } else if (mode == "--hold") {
        draw(screen.renderer, frame, textures);
        finish(screen.renderer, screen.window != nullptr);
        std::cout << peakMemory() << " frame " << args[chosen + 1] << " picture_bytes " << pictureBytes(frame) << '\n';
    } else if (mode == "--first-present") {
        draw(screen.renderer, frame, textures);
        finish(screen.renderer, true);
        std::cout << "first_present_ms " << msSince(kStart) << '\n';
    } else {
        return usage();
    }
    return 0;
}
