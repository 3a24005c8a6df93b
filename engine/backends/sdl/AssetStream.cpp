/*
 * Presents one asset, read whole into memory, as an SDL stream. openAssetStream() hangs a
 * heap-allocated Held on the stream, and SDL reaches it again through the callbacks installed
 * there. The read position stays between 0 and the byte count, which the read callback relies on.
 */
#include "engine/backends/sdl/AssetStream.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/base/AssetSource.h"

namespace engine {

namespace {

struct Held {
    std::string bytes;
    Sint64 at = 0;
};

Held* heldBy(SDL_RWops* stream)
{
    return static_cast<Held*>(stream->hidden.unknown.data1);
}

Sint64 SDLCALL sizeOf(SDL_RWops* stream)
{
    return static_cast<Sint64>(heldBy(stream)->bytes.size());
}

Sint64 SDLCALL seekTo(SDL_RWops* stream, Sint64 offset, int whence)
{
    Held* held = heldBy(stream);
    const auto size = static_cast<Sint64>(held->bytes.size());
    // Any whence other than SET or CUR counts from the end. In 100 bytes, END with -10 lands on
    // 90, and with +10 it stops at 100.
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? held->at : size;
    const Sint64 target = base + offset;
    if (target < 0) {
        return SDL_SetError("seek before the start of an asset");
    }
    held->at = std::min(target, size);
    return held->at;
}

size_t SDLCALL readFrom(SDL_RWops* stream, void* into, size_t size, size_t count)
{
    Held* held = heldBy(stream);
    // Keeps the division below from dividing by zero.
    if (size == 0) {
        return 0;
    }
    const auto left = static_cast<size_t>(static_cast<Sint64>(held->bytes.size()) - held->at);
    // Only whole objects are read: with 10 bytes left, size 4 and count 5 give 2 objects, and the
    // last 2 bytes stay unread.
    const size_t whole = std::min(count, left / size);
    SDL_memcpy(into, held->bytes.data() + held->at, whole * size);
    held->at += static_cast<Sint64>(whole * size);
    return whole;
}

size_t SDLCALL refuseWrite(SDL_RWops*, const void*, size_t, size_t)
{
    SDL_SetError("assets are read-only");
    return 0;
}

int SDLCALL closeStream(SDL_RWops* stream)
{
    // The bytes go first, since freeing the stream loses the pointer to them.
    delete heldBy(stream);
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

SDL_RWops* openAssetStream(const AssetSource& source, const std::string& entry)
{
    auto held = std::make_unique<Held>();
    if (entry.empty() || !source.read(entry, held->bytes)) {
        SDL_SetError("cannot read %s from %s", entry.c_str(), source.where().c_str());
        return nullptr;
    }
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = sizeOf;
    stream->seek = seekTo;
    stream->read = readFrom;
    stream->write = refuseWrite;
    stream->close = closeStream;
    // Ownership passes to the stream only here; on the earlier returns the unique_ptr frees the
    // bytes.
    stream->hidden.unknown.data1 = held.release();
    return stream;
}

} // namespace engine
