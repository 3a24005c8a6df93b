#pragma once

#include <optional>
#include <string>

/// Pieces the artwork set has no honest picture for, kept beside it under codes of their own:
/// insects and flowers drawn here as SVG in the set's flat style (36 × 36 view box, the same
/// palette, no outlines), and a few of the set's pictures recoloured into another animal
/// (its blue bird from its red one, say). Words.h names pieces by these codes like any other.
namespace ownart {

/// The SVG document of picture `code` when it is one of ours, else nothing. A recoloured
/// picture reads its original through artwork::fileText.
std::optional<std::string> svgFor(const std::string& code);

} // namespace ownart
