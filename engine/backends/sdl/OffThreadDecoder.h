#pragma once

#include <string>
#include <string_view>

struct SDL_Texture;

namespace engine {

/// A picture decoder that works off the game's thread and hands what it decoded to the GPU
/// from there (the browser's own image decoder), one picture at a time. Decoding a large
/// picture, and converting it for its texture, on the game's thread holds that thread for
/// tens of milliseconds on a slow device; meanwhile no frame is drawn.
///
/// It takes opaque pictures, 8-bit RGB PNG files without a transparent colour (the
/// backgrounds), and gives their pixels as they are stored, without colour correction, so
/// that a texture it fills holds exactly the pixels the game's own decoder would give.
class OffThreadDecoder {
public:
    enum class Progress { Decoding, Decoded, Failed };

    virtual ~OffThreadDecoder() = default;
    /// Starts decoding a file's bytes (copied: they may go once this returns) as the picture
    /// `key`, forgetting a picture started earlier under another key; true at once when that
    /// picture is already being decoded or waits for its upload; false when the decoder cannot
    /// take it.
    virtual bool start(const std::string& key, std::string_view bytes) = 0;
    virtual Progress progress() = 0;
    /// The decoded picture's size in pixels.
    virtual int width() = 0;
    virtual int height() = 0;
    /// Fills `texture` (an RGBA texture of the decoded picture's size) with the decoded picture
    /// and forgets it; false when it could not.
    virtual bool upload(SDL_Texture* texture) = 0;
    /// Forgets the picture being decoded.
    virtual void cancel() = 0;
};

} // namespace engine
