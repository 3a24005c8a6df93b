#pragma once

#include <string>
#include <vector>

/// Every asset name the game can ask the resource lookup for — pictures, sprite atlases,
/// sounds and the font — each exactly once, in a fixed order. Names are relative to the
/// asset root as the screens spell them ("common/box.png", "audio/button.mp3"). The
/// placeholder pack is generated from this list and `checkAssets` checks a pack against it.
std::vector<std::string> assetNames();

/// The spoken clips, which every language has its own of: each piece's name, each
/// category's name and the cheers ("audio/1_2_3.mp3", "audio/1_1_0.mp3", "audio/right_1.mp3").
std::vector<std::string> speechClipNames();

/// The pictures whose letters are words a child's parent reads, which every language has its
/// own of: the category captions, the gate's panel, the parents' area, the splash and the
/// cross-promotion, in a fixed order. Pictures with no words, or only names (the game's and
/// the apps' titles, the stores'), are not among them: English's serve every language. The
/// asset generator draws exactly these per language and `checkAssets` asks each for them.
std::vector<std::string> letteredPictureNames();
