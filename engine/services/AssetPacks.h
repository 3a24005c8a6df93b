#pragma once

#include <string>

namespace engine {

/// The game's files on a platform that brings most of them in after the game has started
/// (the web page streams them in named packages behind the title). A platform whose files
/// are all there from the start has none, and the game never waits.
class AssetPacks {
public:
    virtual ~AssetPacks() = default;
    /// Whether every file of the named package (and of the packages it needs) is in. A name
    /// the platform does not know has nothing to wait for.
    virtual bool ready(const std::string& pack) = 0;
    /// Asks for the named package ahead of the others still to come.
    virtual void hurry(const std::string& pack) = 0;
    /// Names the package of the chosen language's files (empty: none): it is asked for
    /// ahead of the others, and from now on every other package is ready only once it is in
    /// too, so that no screen is built before its language's pictures and voices are there.
    virtual void setLanguagePack(const std::string& pack) { (void)pack; }
};

} // namespace engine
