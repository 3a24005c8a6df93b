// make-icons: writes the game's icon as FOLDER/SIZExSIZE/apps/NAME.png for each size given
// (the layout of an icon theme), for the install.
//   make-icons FOLDER NAME SIZE…
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "desktop/icon/GameIcon.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: make-icons FOLDER NAME SIZE…\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), size);
        if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || size < 16 || size > 1024) {
            std::cerr << "make-icons: a size is a number of pixels from 16 to 1024, got '" << text << "'\n";
            return 2;
        }
        const std::filesystem::path target = folder / (text + "x" + text) / "apps" / (name + ".png");
        std::filesystem::create_directories(target.parent_path());
        std::string error;
        if (!engine::savePng(drawGameIcon(size), target.string(), error)) {
            std::cerr << "make-icons: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
