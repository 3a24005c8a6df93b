#include "web/src/BrowserPictureDecoder.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

// The page's side (web/page/pictures.js, linked into tumblecove.js). GLctx is the WebGL
// context SDL's renderer draws with.
EM_JS(int, tumblecove_picture_start, (const char* key, const char* bytes, int length), {
    return Module.tumblecovePictures.start(UTF8ToString(key), HEAPU8.subarray(bytes, bytes + length)) ? 1 : 0;
});
EM_JS(int, tumblecove_picture_progress, (), { return Module.tumblecovePictures.progress(); });
EM_JS(int, tumblecove_picture_width, (), { return Module.tumblecovePictures.width(); });
EM_JS(int, tumblecove_picture_height, (), { return Module.tumblecovePictures.height(); });
EM_JS(int, tumblecove_picture_upload, (), { return Module.tumblecovePictures.upload(GLctx) ? 1 : 0; });
EM_JS(void, tumblecove_picture_cancel, (), { Module.tumblecovePictures.cancel(); });

bool BrowserPictureDecoder::start(const std::string& key, std::string_view bytes)
{
    return tumblecove_picture_start(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
}

BrowserPictureDecoder::Progress BrowserPictureDecoder::progress()
{
    switch (tumblecove_picture_progress()) {
    case 0:
        return Progress::Decoding;
    case 1:
        return Progress::Decoded;
    default:
        return Progress::Failed;
    }
}

int BrowserPictureDecoder::width()
{
    return tumblecove_picture_width();
}

int BrowserPictureDecoder::height()
{
    return tumblecove_picture_height();
}

bool BrowserPictureDecoder::upload(SDL_Texture* texture)
{
    // SDL binds its texture on the context (flushing what it had queued) and knows it is
    // bound, so its own state stays true.
    if (SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) {
        tumblecove_picture_cancel();
        return false;
    }
    const bool uploaded = tumblecove_picture_upload() != 0;
    SDL_GL_UnbindTexture(texture);
    return uploaded;
}

void BrowserPictureDecoder::cancel()
{
    tumblecove_picture_cancel();
}
