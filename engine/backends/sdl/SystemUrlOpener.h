#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace engine {

/// True for an address the desktop hands to the browser: http:// or https:// (any case)
/// followed by a host, with no spaces or control characters anywhere.
bool isWebAddress(const std::string& url);

/// The desktop's open-URL service: starts the system's opener (`xdg-open`) with the address
/// as its one argument — never through a shell — and only for web addresses; anything else
/// is logged and refused. Finished openers are reaped on later calls and at destruction.
class SystemUrlOpener final : public UrlOpener {
public:
    /// `program` is looked up on PATH; tests pass a harmless stand-in.
    explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SystemUrlOpener() override;

    /// Starts the opener for a web address; false when refused or when it cannot be started.
    bool openUrl(const std::string& url) override;
    /// Waits for every opener started so far (tests).
    void waitForOpeners();

private:
    void reapFinished();

    std::string program_;
    std::vector<pid_t> running_;
};

} // namespace engine
