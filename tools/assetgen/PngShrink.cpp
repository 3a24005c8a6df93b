#include "PngShrink.h"

#include <filesystem>
#include <vector>

#include <png.h>

#include "AssetSink.h"
#include "Process.h"

namespace fs = std::filesystem;

namespace {

// -o2 tries eight filter and compression trials; measured on the pack, -o5 (five times
// slower) saved 0.004 % more. -nx keeps every file's colour type and bit depth: the game packs
// 8-bit RGBA pictures onto shared texture pages and gives any other kind a texture of its
// own, so a piece turned into a palette picture would cost a texture (the reductions would
// save another 2.5 %).
const Command kOptimiser = {"optipng", "-quiet", "-o2", "-nx", "-strip", "all"};

struct Decoded {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> pixels;
};

bool decode(const std::string& file, Decoded& out, std::string& why)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        why = file + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
        why = file + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

std::string shrinkOne(const std::string& file, const std::string& scratch)
{
    std::error_code error;
    fs::remove(scratch, error);
    Command command = kOptimiser;
    command.insert(command.end(), {"-out", scratch, file});
    if (std::string failure = runCommand(command); !failure.empty()) {
        return failure;
    }
    std::string why;
    if (!samePixels(file, scratch, why)) {
        fs::remove(scratch, error);
        return "optipng changed the pixels of " + file + ": " + why;
    }
    fs::rename(scratch, file, error);
    return error ? "cannot replace " + file + ": " + error.message() : std::string();
}

} // namespace

bool samePixels(const std::string& a, const std::string& b, std::string& why)
{
    Decoded first;
    Decoded second;
    if (!decode(a, first, why) || !decode(b, second, why)) {
        return false;
    }
    if (first.width != second.width || first.height != second.height) {
        why = "sizes differ";
        return false;
    }
    if (first.pixels != second.pixels) {
        why = "pixels differ";
        return false;
    }
    return true;
}

PngShrinkResult shrinkPngs(AssetSink& sink, const std::string& work, int jobs)
{
    PngShrinkResult result;
    std::vector<std::string> files;
    for (const std::string& name : sink.written()) {
        if (fs::path(name).extension() == ".png") {
            files.push_back(sink.pathFor(name));
        }
    }
    const fs::path scratchFolder = fs::path(work) / "png";
    std::error_code error;
    fs::create_directories(scratchFolder, error);
    std::vector<Batch> batches;
    for (std::size_t i = 0; i < files.size(); ++i) {
        result.bytesBefore += fs::file_size(files[i], error);
        const std::string scratch = (scratchFolder / (std::to_string(i) + ".png")).string();
        const std::string file = files[i];
        batches.push_back({Step("shrink " + file, [file, scratch] { return shrinkOne(file, scratch); })});
    }
    for (const std::string& failure : runBatches(batches, jobs)) {
        sink.fail(failure);
    }
    for (const std::string& file : files) {
        result.bytesAfter += fs::file_size(file, error);
    }
    result.files = static_cast<int>(files.size());
    return result;
}
