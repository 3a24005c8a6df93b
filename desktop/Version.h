#pragma once

#include <string>

/// "Tumble Cove 0.1", with the checkout's `git describe` in brackets when the program was
/// built from a git checkout ("Tumble Cove 0.1 (v0.1-12-gabc1234-dirty)").
std::string versionText();
