#include "engine/backends/sdl/SystemUrlOpener.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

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

SystemUrlOpener::~SystemUrlOpener()
{
    reapFinished();
}

bool SystemUrlOpener::openUrl(const std::string& url)
{
    reapFinished();
    if (!isWebAddress(url)) {
        std::cerr << "tumblecove: not opening \"" << url << "\": only http and https addresses are opened\n";
        return false;
    }
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failure = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failure != 0) {
        std::cerr << "tumblecove: cannot start " << program_ << " to open " << url << ": " << std::strerror(failure) << '\n';
        return false;
    }
    running_.push_back(pid);
    return true;
}

void SystemUrlOpener::reapFinished()
{
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void SystemUrlOpener::waitForOpeners()
{
    for (pid_t pid : running_) {
        waitpid(pid, nullptr, 0);
    }
    running_.clear();
}

} // namespace engine
