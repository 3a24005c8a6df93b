#include "engine/backends/sdl/SdlTextureCache.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>

#include <SDL_image.h>

#include "engine/backends/sdl/AssetStream.h"
#include "engine/backends/sdl/OffThreadDecoder.h"
#include "engine/core/Resources.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// Whether every pixel of a 32-bit surface with alpha in its top byte is fully opaque.
bool isOpaque32(const SDL_Surface* surface)
{
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        opaque = std::all_of(row, row + surface->w, [](Uint32 pixel) { return (pixel >> 24) == 0xFF; });
    }
    return opaque;
}

// Whether every pixel is fully opaque, so the picture can be copied without blending. The
// usual PNG formats are read in place; others are looked at through a converted copy.
bool isOpaque(SDL_Surface* surface)
{
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888) {
        return isOpaque32(surface);
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        return false;
    }
    const bool opaque = isOpaque32(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

bool mayBeSeeThrough(SDL_Surface* surface)
{
    return SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette != nullptr || SDL_HasColorKey(surface);
}

// Pictures are decoded, uploaded and freed a screen at a time. What they leave free inside
// the heap is handed back to the system once a screen's pictures are loaded or let go, so
// that one screen's pictures do not stay resident under the next one's.
void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// What an off-thread decoder takes: an opaque picture, an 8-bit RGB PNG without a transparent
// colour. `file` may be the file's first few kB: one whose pixel data does not begin within
// them is not taken.
bool isOpaqueRgbPng(std::string_view file)
{
    constexpr std::string_view signature{"\x89PNG\r\n\x1a\n", 8};
    constexpr unsigned char kRgb = 2;
    const auto byteAt = [&file](std::size_t at) { return static_cast<unsigned char>(file[at]); };
    const auto numberAt = [&byteAt](std::size_t at) {
        return (std::size_t{byteAt(at)} << 24) | (std::size_t{byteAt(at + 1)} << 16) | (std::size_t{byteAt(at + 2)} << 8) | byteAt(at + 3);
    };
    // The signature, then the header chunk: length, "IHDR", width, height, depth, colour type.
    if (file.size() < 33 || file.substr(0, 8) != signature || file.substr(12, 4) != "IHDR" || byteAt(24) != 8 || byteAt(25) != kRgb) {
        return false;
    }
    // A transparent colour would come before the first pixel data.
    for (std::size_t at = 8; at + 8 <= file.size(); at += 12 + numberAt(at)) {
        const std::string_view type = file.substr(at + 4, 4);
        if (type == "IDAT") {
            return true;
        }
        if (type == "tRNS") {
            return false;
        }
    }
    return false;
}

// Where each picture of a page goes: rows of pictures, tallest first.
struct Placement {
    const Texture* texture;
    int x;
    int y;
};

struct PagePlan {
    std::vector<Placement> placements;
    int width = 0;
    int height = 0;
};

int pixels(float length)
{
    return static_cast<int>(std::lround(length));
}

// Packs as many of the pictures (in the order given) as fit onto one page of at most
// side x side pixels, each with its border, by their sizes as their files give them; the
// rest are left for the next page.
PagePlan planPage(std::vector<const Texture*>& left, int side, int border)
{
    PagePlan plan;
    int x = 0, y = 0, rowHeight = 0;
    std::vector<const Texture*> notPlaced;
    for (const Texture* texture : left) {
        const int w = pixels(texture->size.width) + 2 * border, h = pixels(texture->size.height) + 2 * border;
        if (x + w > side) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        if (y + h > side) {
            notPlaced.push_back(texture);
            continue;
        }
        plan.placements.push_back({texture, x + border, y + border});
        x += w;
        rowHeight = std::max(rowHeight, h);
        plan.width = std::max(plan.width, x);
        plan.height = std::max(plan.height, y + rowHeight);
    }
    left = std::move(notPlaced);
    return plan;
}

// A 32-bit picture with its edge pixels repeated `border` times around it, row by row.
void withBorder(const SDL_Surface* picture, int border, std::vector<Uint32>& out)
{
    const int w = picture->w, h = picture->h, outWidth = w + 2 * border;
    out.resize(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(h + 2 * border));
    for (int row = -border; row < h + border; ++row) {
        const int from = std::clamp(row, 0, h - 1);
        const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                             static_cast<std::ptrdiff_t>(from) * picture->pitch);
        Uint32* target = out.data() + static_cast<std::ptrdiff_t>(row + border) * outWidth;
        std::fill(target, target + border, source[0]);
        std::copy(source, source + w, target + border);
        std::fill(target + border + w, target + outWidth, source[w - 1]);
    }
}

} // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer)
{
}

void SdlTextureCache::decodeOffThread(OffThreadDecoder* decoder)
{
    stopOffThread();
    offThread_ = decoder;
}

SdlTextureCache::~SdlTextureCache()
{
    if (decodedAhead_ != nullptr) {
        SDL_FreeSurface(decodedAhead_);
    }
    for (Sheet& sheet : sheets_) {
        SDL_DestroyTexture(sheet.texture);
    }
}

void SdlTextureCache::setScenes(std::span<const void* const> named)
{
    scenesNow_.clear();
    for (const void* scene : named) {
        if (scene != nullptr) {
            scenesNow_.push_back(scene);
        }
    }
    if (scenesNow_ == scenes_) {
        return;
    }
    scenes_ = scenesNow_;
    const std::vector<const void*>& scenes = scenes_;
    ++generation_;
    std::vector<Sheet*> orphans;
    for (Sheet& sheet : sheets_) {
        if (sheet.shelved) {
            continue;
        }
        std::erase_if(sheet.owners, [&](const void* owner) {
            return owner != aheadOwner() && std::find(scenes.begin(), scenes.end(), owner) == scenes.end();
        });
        if (sheet.owners.empty()) {
            orphans.push_back(&sheet);
        }
    }
    for (Sheet* sheet : orphans) {
        shelve(*sheet);
    }
    if (trimShelf() || !orphans.empty()) {
        returnFreedMemory();
    }
}

void SdlTextureCache::shelve(Sheet& sheet)
{
    if (sheet.bytes > kLargestSharedBytes) {
        release(sheet);
        return;
    }
    sheet.shelved = true;
    shelf_.push_back(&sheet);
    shelfBytes_ += sheet.bytes;
}

void SdlTextureCache::unshelve(Sheet& sheet)
{
    shelf_.remove(&sheet);
    shelfBytes_ -= sheet.bytes;
    sheet.shelved = false;
    sheet.ownerGeneration = 0;
}

bool SdlTextureCache::trimShelf()
{
    bool released = false;
    while (shelfBytes_ > kSharedBudgetBytes && !shelf_.empty()) {
        Sheet* oldest = shelf_.front();
        shelf_.pop_front();
        shelfBytes_ -= oldest->bytes;
        release(*oldest);
        released = true;
    }
    return released;
}

void SdlTextureCache::release(Sheet& sheet)
{
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.sheet == &sheet; });
    SDL_DestroyTexture(sheet.texture);
    bytes_ -= sheet.bytes;
    sheets_.remove_if([&](const Sheet& s) { return &s == &sheet; });
}

void SdlTextureCache::adopt(Sheet& sheet)
{
    if (sheet.ownerGeneration == generation_) {
        return;
    }
    sheet.ownerGeneration = generation_;
    for (const void* scene : scenes_) {
        if (std::find(sheet.owners.begin(), sheet.owners.end(), scene) == sheet.owners.end()) {
            sheet.owners.push_back(scene);
        }
    }
}

const SdlTextureCache::Entry* SdlTextureCache::get(const Texture& texture)
{
    if (texture.placeholder || texture.path.empty()) {
        return nullptr;
    }
    auto it = entries_.find(&texture);
    Entry* entry = it != entries_.end() ? &it->second : nullptr;
    if (entry == nullptr) {
        entry = failed_.count(&texture) != 0 ? nullptr : loadAlone(texture, decode(texture));
        if (entry == nullptr) {
            return nullptr;
        }
    }
    if (entry->sheet->shelved) {
        unshelve(*entry->sheet);
    }
    adopt(*entry->sheet);
    return entry;
}

bool SdlTextureCache::fitsOnAPage(const Texture& texture)
{
    return texture.size.width <= kLargestPagedSide && texture.size.height <= kLargestPagedSide;
}

bool SdlTextureCache::isMissing(const Texture* texture) const
{
    return texture != nullptr && !texture->placeholder && !texture->path.empty() && entries_.count(texture) == 0 &&
           failed_.count(texture) == 0 && std::find(missing_.begin(), missing_.end(), texture) == missing_.end();
}

void SdlTextureCache::prepare(std::span<const DrawItem> items, std::span<const Texture* const> hidden)
{
    missing_.clear();
    for (const DrawItem& item : items) {
        if (item.kind == DrawItem::Kind::Picture && isMissing(item.texture)) {
            missing_.push_back(item.texture);
        }
    }
    if (missing_.empty()) {
        return;
    }
    // Pictures the screen holds hidden come along only onto the pages of what it shows now.
    for (const Texture* texture : hidden) {
        if (isMissing(texture) && fitsOnAPage(*texture)) {
            missing_.push_back(texture);
        }
    }
    // Small pictures go onto pages, big ones get a texture of their own; either way one
    // picture is decoded at a time.
    std::vector<const Texture*> small;
    for (const Texture* texture : missing_) {
        if (fitsOnAPage(*texture)) {
            small.push_back(texture);
        } else {
            loadAlone(*texture, decode(*texture));
        }
    }
    if (small.size() == 1) {
        loadAlone(*small.front(), decode(*small.front()));
    } else if (!small.empty()) {
        loadPages(small);
    }
    returnFreedMemory();
}

void SdlTextureCache::loadPages(std::vector<const Texture*>& small)
{
    std::stable_sort(small.begin(), small.end(), [](const Texture* a, const Texture* b) { return a->size.height > b->size.height; });
    while (!small.empty()) {
        const PagePlan plan = planPage(small, kPageSide, kPageBorder);
        SDL_Texture* texture = plan.placements.size() < 2 ? nullptr
                                                          : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                                              plan.width, plan.height);
        if (texture == nullptr) {
            for (const Placement& p : plan.placements) {
                loadAlone(*p.texture, decode(*p.texture));
            }
            continue;
        }
        Sheet& sheet = addSheet(texture);
        adopt(sheet); // its hidden pictures may be all it holds until they show
        for (const Placement& p : plan.placements) {
            SDL_Surface* picture = decode(*p.texture);
            if (!placeOnPage(*p.texture, sheet, p.x, p.y, picture)) {
                loadAlone(*p.texture, picture);
            }
        }
    }
}

bool SdlTextureCache::placeOnPage(const Texture& texture, Sheet& sheet, int x, int y, SDL_Surface* picture)
{
    // PNGs with alpha are read as ABGR8888, the page's format; anything else, or a file whose
    // header told another size, has a texture of its own.
    if (picture == nullptr || picture->format->format != SDL_PIXELFORMAT_ABGR8888 || picture->w != pixels(texture.size.width) ||
        picture->h != pixels(texture.size.height)) {
        return false;
    }
    withBorder(picture, kPageBorder, bordered_);
    const SDL_Rect area{x - kPageBorder, y - kPageBorder, picture->w + 2 * kPageBorder, picture->h + 2 * kPageBorder};
    SDL_UpdateTexture(sheet.texture, &area, bordered_.data(), area.w * 4);
    entries_[&texture] = {&sheet, {x, y, picture->w, picture->h}, isOpaque32(picture)};
    SDL_FreeSurface(picture);
    return true;
}

void SdlTextureCache::loadAhead(std::span<const Texture* const> pictures)
{
    std::vector<const Texture*> small;
    std::vector<const Texture*> large;
    for (const Texture* texture : pictures) {
        const bool queued = std::any_of(ahead_.begin() + static_cast<std::ptrdiff_t>(next_), ahead_.end(),
                                        [&](const AheadPicture& picture) { return picture.texture == texture; });
        if (texture == nullptr || texture->placeholder || texture->path.empty() || isLoadedOrFailed(texture) || queued ||
            std::find(small.begin(), small.end(), texture) != small.end() || std::find(large.begin(), large.end(), texture) != large.end()) {
            continue;
        }
        (fitsOnAPage(*texture) ? small : large).push_back(texture);
    }
    // The small ones are packed as a frame packs them: one alone, more onto pages; the large
    // ones come after them, each on its own.
    if (small.size() == 1) {
        large.insert(large.begin(), small.front());
        small.clear();
    }
    std::stable_sort(small.begin(), small.end(), [](const Texture* a, const Texture* b) { return a->size.height > b->size.height; });
    while (!small.empty()) {
        const PagePlan plan = planPage(small, kPageSide, kPageBorder);
        const int page = plan.placements.size() < 2 ? -1 : static_cast<int>(aheadPages_.size());
        if (page >= 0) {
            aheadPages_.push_back({plan.width, plan.height});
        }
        for (const Placement& p : plan.placements) {
            ahead_.push_back({p.texture, page, p.x, p.y});
        }
    }
    for (const Texture* texture : large) {
        ahead_.push_back({texture});
    }
    // The first large opaque picture starts decoding off the thread at once, while the steps
    // before its turn load the others.
    for (std::size_t i = next_; offThread_ != nullptr && !decodingOffThread_ && i < ahead_.size(); ++i) {
        if (ahead_[i].page < 0 && startOffThread(*offThread_, *ahead_[i].texture)) {
            break;
        }
    }
}

bool SdlTextureCache::loadAheadStep()
{
    // A frame may have loaded some of them already.
    while (next_ < ahead_.size() && decodedAhead_ == nullptr && isLoadedOrFailed(ahead_[next_].texture)) {
        stopOffThread();
        ++next_;
    }
    if (next_ == ahead_.size()) {
        return false;
    }
    AheadPicture& picture = ahead_[next_];
    if (picture.page >= 0) {
        AheadPage& page = aheadPages_[static_cast<std::size_t>(picture.page)];
        if (page.sheet == nullptr && !page.failed) {
            SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
            page.failed = texture == nullptr;
            if (texture != nullptr) {
                page.sheet = &addSheet(texture);
                page.sheet->owners.push_back(aheadOwner());
            }
            return true;
        }
        // A small picture is decoded and put on its page in one step.
        SDL_Surface* decoded = decode(*picture.texture);
        if (page.sheet == nullptr || !placeOnPage(*picture.texture, *page.sheet, picture.x, picture.y, decoded)) {
            ownAhead(loadAlone(*picture.texture, decoded));
        }
    } else if (largeAheadStep(*picture.texture)) {
        return true;
    }
    ++next_;
    triedOffThread_ = false;
    returnFreedMemory();
    return loadingAhead();
}

bool SdlTextureCache::largeAheadStep(const Texture& texture)
{
    if (decodingOffThread_) {
        switch (offThread_->progress()) {
        case OffThreadDecoder::Progress::Decoding:
            return true;
        case OffThreadDecoder::Progress::Decoded:
            decodingOffThread_ = false;
            if (Entry* entry = loadDecodedOffThread(texture)) {
                ownAhead(entry);
                return false;
            }
            [[fallthrough]];
        case OffThreadDecoder::Progress::Failed:
            // Decoded here from the next step on, as any other, so that what cannot be drawn
            // is said the usual way.
            stopOffThread();
            triedOffThread_ = true;
            return true;
        }
    }
    if (decodedAhead_ == nullptr) {
        if (!triedOffThread_ && offThread_ != nullptr && startOffThread(*offThread_, texture)) {
            decodingOffThread_ = true;
            return true;
        }
        // Decoded in this step, converted to the texture's format in the next when it must
        // be, and handed to the GPU in the last.
        decodedAhead_ = decode(texture);
        convertedAhead_ = false;
        if (decodedAhead_ != nullptr) {
            return true;
        }
        loadAlone(texture, nullptr); // logs it and marks it failed
        return false;
    }
    if (!convertedAhead_ && convertForUpload(decodedAhead_)) {
        convertedAhead_ = true;
        return true;
    }
    ownAhead(loadAlone(texture, std::exchange(decodedAhead_, nullptr)));
    return false;
}

bool SdlTextureCache::startOffThread(OffThreadDecoder& decoder, const Texture& texture)
{
    if (fitsOnAPage(texture) || texture.source == nullptr || texture.size.width > kLargestSide || texture.size.height > kLargestSide) {
        return false;
    }
    // Its header first (the chunks before the pixels fit in a few kB), the whole file once
    // it is such a picture.
    std::string file;
    return texture.source->read(texture.path, file, kPngHeadBytes) && isOpaqueRgbPng(file) && texture.source->read(texture.path, file) &&
           decoder.start(texture.path, file);
}

SdlTextureCache::Entry* SdlTextureCache::loadDecodedOffThread(const Texture& texture)
{
    const int width = offThread_->width(), height = offThread_->height();
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        return nullptr;
    }
    SDL_Texture* sdlTexture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (sdlTexture == nullptr) {
        return nullptr;
    }
    if (!offThread_->upload(sdlTexture)) {
        SDL_DestroyTexture(sdlTexture);
        return nullptr;
    }
    Sheet& sheet = addSheet(sdlTexture);
    return &(entries_[&texture] = {&sheet, {0, 0, sheet.width, sheet.height}, true});
}

void SdlTextureCache::stopOffThread()
{
    if (decodingOffThread_) {
        offThread_->cancel();
        decodingOffThread_ = false;
    }
    triedOffThread_ = false;
}

bool SdlTextureCache::convertForUpload(SDL_Surface*& surface)
{
    // Only plain pixel formats: a palette or a colour key is left to SDL, whose choice of
    // format then depends on more than the format.
    const Uint32 format = surface->format->format;
    if (surface->format->palette != nullptr || SDL_HasColorKey(surface)) {
        return false;
    }
    auto known = textureFormats_.find(format);
    if (known == textureFormats_.end()) {
        // The format SDL gives a texture made from such a surface, asked once with one pixel.
        Uint32 chosen = format;
        SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, SDL_BITSPERPIXEL(format), format);
        SDL_Texture* texture = probe != nullptr ? SDL_CreateTextureFromSurface(renderer_, probe) : nullptr;
        if (texture != nullptr) {
            SDL_QueryTexture(texture, &chosen, nullptr, nullptr, nullptr);
            SDL_DestroyTexture(texture);
        }
        SDL_FreeSurface(probe);
        known = textureFormats_.emplace(format, chosen).first;
    }
    if (known->second == format) {
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, known->second, 0);
    if (converted == nullptr) {
        return false;
    }
    SDL_FreeSurface(surface);
    surface = converted;
    return true;
}

void SdlTextureCache::ownAhead(Entry* entry)
{
    if (entry != nullptr && entry->sheet->owners.empty()) {
        entry->sheet->owners.push_back(aheadOwner());
    }
}

void SdlTextureCache::endLoadAhead(AheadEnd end)
{
    stopOffThread();
    if (decodedAhead_ != nullptr) {
        SDL_FreeSurface(decodedAhead_);
        decodedAhead_ = nullptr;
    }
    ahead_.clear();
    aheadPages_.clear();
    next_ = 0;
    std::vector<Sheet*> orphans;
    for (Sheet& sheet : sheets_) {
        if (std::erase(sheet.owners, aheadOwner()) == 0) {
            continue;
        }
        sheet.ownerGeneration = 0;
        if (end == AheadEnd::ToScenesOnScreen) {
            adopt(sheet);
        }
        if (sheet.owners.empty()) {
            orphans.push_back(&sheet);
        }
    }
    for (Sheet* sheet : orphans) {
        shelve(*sheet);
    }
    trimShelf();
    returnFreedMemory();
}

SdlTextureCache::Sheet& SdlTextureCache::addSheet(SDL_Texture* texture)
{
    Sheet& sheet = sheets_.emplace_back();
    sheet.texture = texture;
    SDL_QueryTexture(texture, nullptr, nullptr, &sheet.width, &sheet.height);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    sheet.bytes = static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4;
    bytes_ += sheet.bytes;
    return sheet;
}

SDL_Surface* SdlTextureCache::decode(const Texture& texture)
{
    // Decoding costs four bytes a pixel before the texture takes as much again: a picture far
    // larger than any screen is refused from its header's size, before it is read.
    if (texture.size.width > kLargestSide || texture.size.height > kLargestSide) {
        SDL_SetError("too large to draw (%dx%d pixels; at most %dx%d)", static_cast<int>(texture.size.width), static_cast<int>(texture.size.height),
                     kLargestSide, kLargestSide);
        return nullptr;
    }
    // Decoded from its bytes, wherever the asset source keeps them.
    SDL_RWops* stream = texture.source != nullptr ? openAssetStream(*texture.source, texture.path) : nullptr;
    return stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
}

SdlTextureCache::Entry* SdlTextureCache::loadAlone(const Texture& texture, SDL_Surface* surface)
{
    SDL_Texture* sdlTexture = nullptr;
    bool opaque = false;
    if (surface != nullptr) {
        opaque = !mayBeSeeThrough(surface) || isOpaque(surface);
        sdlTexture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (sdlTexture == nullptr) {
        std::cerr << "tumblecove: cannot draw picture " << texture.name << ": " << IMG_GetError() << '\n';
        failed_.insert(&texture);
        return nullptr;
    }
    Sheet& sheet = addSheet(sdlTexture);
    return &(entries_[&texture] = {&sheet, {0, 0, sheet.width, sheet.height}, opaque});
}

} // namespace engine
