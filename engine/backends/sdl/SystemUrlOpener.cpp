#include "engine/backends/sdl/SystemUrlOpener.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include <SDL.h>

namespace engine {

namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

bool isWebAddress(const std::string& url)
{
    std::size_t schemeLength = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength || url[schemeLength] == '/') {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool SystemUrlOpener::openUrl(const std::string& url)
{
    if (!isWebAddress(url)) {
        std::cerr << "tumblecove: not opening \"" << url << "\": only http and https addresses are opened\n";
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::cerr << "tumblecove: cannot open " << url << ": " << SDL_GetError() << '\n';
        return false;
    }
    return true;
}

} // namespace engine
