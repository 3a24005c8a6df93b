#pragma once

#include <cstdint>
#include <string>

class AssetSink;

/// What the lossless pass over the pack's pictures did.
struct PngShrinkResult {
    int files = 0;
    std::uintmax_t bytesBefore = 0;
    std::uintmax_t bytesAfter = 0;
};

/// Recompresses every PNG the sink has written with optipng (lossless: it tries filters and
/// deflate settings, keeps each file's colour type and drops nothing the game reads).
/// A file is replaced only when the new one decodes to byte-identical pixels (8-bit RGBA,
/// same size); anything else (optipng missing, a file it cannot read, pixels that differ)
/// is a failure on `sink` and leaves the original. Scratch files go to `work`; runs `jobs`
/// files at a time. The same input gives the same bytes.
PngShrinkResult shrinkPngs(AssetSink& sink, const std::string& work, int jobs);

/// True when the two PNG files decode to the same size and the same 8-bit RGBA pixels; else
/// false with the reason in `why`.
bool samePixels(const std::string& a, const std::string& b, std::string& why);
