#pragma once

#include <iosfwd>
#include <string>

/// Checks an asset pack against `assetNames()`. Each name is looked up the way the game
/// looks it up (the folder "2x" under `assetRoot` first, then `assetRoot` itself). Every
/// name that is missing or unreadable — a picture whose header does not parse, an atlas
/// that is not a property list with frames, a sound or font file that is empty — is written
/// to `report` on a line of its own, followed by one summary line. Returns 1 when any name
/// failed (or `assetRoot` is not a folder, which is reported on one line), else 0.
///
/// Then each language folder there (`lang/<code>/`), or with `language` set that one
/// language alone (English: its table only), is checked the same way, one summary line each:
/// its table reads with no malformed line (each is reported, "es: lang/es/words.tsv:4: …")
/// and has every key English's table has (and English's every key the game reads), it has its
/// own copy of every spoken clip (`speechClipNames()`) and of every lettered picture
/// (`letteredPictureNames()`), and every file in it stands for one of the game's assets, so
/// none is left unused by a misspelt path.
int checkAssets(const std::string& assetRoot, std::ostream& report, const std::string& language = "");
