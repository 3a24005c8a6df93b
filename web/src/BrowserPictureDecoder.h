#pragma once

#include "engine/backends/sdl/OffThreadDecoder.h"

/// The browser's image decoder in a worker (web/page/pictures.js): an opaque picture decoded
/// off the main thread into RGBA pixels, then copied into an SDL texture of the game's WebGL
/// context.
class BrowserPictureDecoder final : public engine::OffThreadDecoder {
public:
    bool start(const std::string& key, std::string_view bytes) override;
    Progress progress() override;
    int width() override;
    int height() override;
    bool upload(SDL_Texture* texture) override;
    void cancel() override;
};
