#pragma once

#include <set>
#include <string>
#include <vector>

class Canvas;

/// Where the generated pack goes. Pictures and atlases land in the folder "2x" under the
/// root (the game's search path), everything else at the root itself, so each name resolves
/// exactly as the game's lookup resolves it. The sink remembers every name it wrote.
class AssetSink {
public:
    explicit AssetSink(std::string root);
    /// A sink that keeps only the pictures named in `pictures`: the others are drawn but not
    /// written (how a language's pack takes just its lettered pictures from the drawers).
    AssetSink(std::string root, std::set<std::string> pictures);

    /// The file an asset name is written to.
    std::string pathFor(const std::string& name) const;
    /// Creates the folders for `name`, records it as written and returns its file path.
    std::string prepare(const std::string& name);
    /// Writes a picture under its asset name.
    void savePng(const std::string& name, const Canvas& canvas);
    /// Writes a text file (an atlas) under its asset name.
    void saveText(const std::string& name, const std::string& text);
    /// Copies a file into the pack under an asset name.
    void copyFile(const std::string& name, const std::string& source);
    /// Records a failure that the final summary must report.
    void fail(const std::string& message);

    /// Names given to `prepare` so far.
    const std::set<std::string>& written() const { return written_; }
    /// Every failure recorded so far.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    bool keeps(const std::string& name) const;

    std::string root_;
    bool filtered_ = false;
    std::set<std::string> pictures_;
    std::set<std::string> written_;
    std::vector<std::string> failures_;
};
