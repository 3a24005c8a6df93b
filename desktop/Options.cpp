#include "desktop/Options.h"

#include <charconv>
#include <cmath>

namespace {

bool parseFrame(const std::string& text, engine::Size& frame)
{
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int width = 0, height = 0;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    auto w = std::from_chars(begin, mid, width);
    auto h = std::from_chars(mid + 1, end, height);
    if (w.ec != std::errc() || w.ptr != mid || h.ec != std::errc() || h.ptr != end) {
        return false;
    }
    if (width < 16 || height < 16 || width > 16384 || height > 16384) {
        return false;
    }
    frame = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

bool parseSeed(const std::string& text, std::uint32_t& seed)
{
    unsigned long long value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value > 0xFFFFFFFFull) {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

} // namespace

std::string usageText()
{
    return "usage: tumblecove [--frame WxH] [--fullscreen] [--assets DIR] [--store FILE] [--trace FILE|-]\n"
           "                  [--stats] [--script FILE|- --screenshot DIR] [--seed N] [--host-classpath JAR]\n"
           "       tumblecove --headless [--script FILE|-] [--frame WxH] [--seed N] [--assets DIR]\n"
           "                  [--store FILE] [--trace FILE|-] [--host-classpath JAR]\n"
           "       tumblecove --check-assets DIR\n";
}

bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            if (out.empty()) {
                error = flag + " needs a non-empty value";
                return false;
            }
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--fullscreen") {
            options.fullscreen = true;
        } else if (flag == "--stats") {
            options.stats = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--script") {
            if (!value(options.script)) return false;
        } else if (flag == "--assets") {
            if (!value(options.assets)) return false;
        } else if (flag == "--store") {
            if (!value(options.store)) return false;
        } else if (flag == "--trace") {
            if (!value(options.trace)) return false;
        } else if (flag == "--screenshot") {
            if (!value(options.screenshotDir)) return false;
        } else if (flag == "--host-classpath") {
            if (!value(options.hostClasspath)) return false;
        } else if (flag == "--check-assets") {
            if (!value(options.checkAssetsDir)) return false;
        } else if (flag == "--frame") {
            if (!value(text)) return false;
            if (!parseFrame(text, options.frame)) {
                error = "--frame wants WIDTHxHEIGHT in pixels (16 to 16384 each), got '" + text + "'";
                return false;
            }
            options.frameGiven = true;
        } else if (flag == "--seed") {
            if (!value(text)) return false;
            std::uint32_t seed = 0;
            if (!parseSeed(text, seed)) {
                error = "--seed wants a whole number from 0 to 4294967295, got '" + text + "'";
                return false;
            }
            options.seed = seed;
        } else {
            error = "unknown flag '" + flag + "'";
            return false;
        }
    }
    if (!options.screenshotDir.empty() && options.headless) {
        error = "--screenshot needs the window backend (leave out --headless)";
        return false;
    }
    return true;
}
