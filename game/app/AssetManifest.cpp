/*
 * Builds the lists of asset names from fixed names, numbered patterns and the names
 * `PuzzleAssetNames` gives. `assetNames` hands one vector to a helper per area of the game, and
 * each appends its own names, so the order of the calls is the order of the list. The two
 * per-language lists are built separately and spell some of the same patterns again, so a renamed
 * asset may need changing in two places. Nothing here looks at the disk.
 */
#include "game/app/AssetManifest.h"

#include <cstdio>

#include "game/app/PuzzleAssetNames.h"

namespace {

// Loops over these counts run from 1 up to and including the count. Those for showcase pictures,
// focus areas, catalogue rows and cheers also drive the per-language lists, so raising one asks
// every language but English for the new files as well.
constexpr int kShowcasePictures = 10;
constexpr int kDigits = 9;
constexpr int kFocusAreas = 6;
constexpr int kCatalogueRows = 10;
constexpr int kCheers = 3;
// These are the atlas numbers themselves, not a count, because the run starts at 2.
constexpr int kBlastAtlases[] = {2, 3, 4};

// Names with one or two numbers in them; every pattern here is short.
std::string numbered(const char* pattern, int first, int second = 0)
{
    char buffer[96];
    // A result over 95 characters would be cut without notice and name a file that does not exist.
    // A pattern with one number leaves `second` unread, which `snprintf` allows.
    std::snprintf(buffer, sizeof buffer, pattern, first, second);
    return buffer;
}

// The showcase pictures are also in `letteredPictureNames`, as is the splash background; the other
// names here are shared by all languages.
void addMainMenu(std::vector<std::string>& names)
{
    for (const char* name : {"mainMenu/bg_splash.png", "mainMenu/bg_mainMenu.png", "mainMenu/title.png",
                             "mainMenu/plane.png", "mainMenu/bn_play.png", "mainMenu/holder.png",
                             "mainMenu/bn_info.png"}) {
        names.emplace_back(name);
    }
    for (int n = 1; n <= kShowcasePictures; ++n) {
        names.push_back(numbered("mainMenu/appShowcase/appShowcase_%d.png", n));
    }
}

void addSelection(std::vector<std::string>& names)
{
    names.emplace_back("selection/bg_selection.png");
    // Of the three pictures per category only the text one is lettered, so the other two serve
    // every language.
    for (int k = 1; k <= PuzzleAssetNames::kCategories; ++k) {
        names.push_back(numbered("selection/category_%d_1.png", k));
        names.push_back(numbered("selection/category_%d_2.png", k));
        names.push_back(numbered("selection/text_%d.png", k));
    }
}

void addCommon(std::vector<std::string>& names)
{
    for (const char* name : {"common/bn_back.png", "common/bn_home.png", "common/bn_next.png",
                             "common/bn_replay.png", "common/box.png", "common/star.png"}) {
        names.emplace_back(name);
    }
    // An atlas is a pair, the frame list and its picture, and both must be there. The pattern pads
    // to two digits: 2 gives "common/blast_02.plist" and "common/blast_02.png".
    for (int atlas : kBlastAtlases) {
        names.push_back(numbered("common/blast_%02d.plist", atlas));
        names.push_back(numbered("common/blast_%02d.png", atlas));
    }
}

// Each level adds its background and then a picture and an outline per piece, so the total is
// categories × levels × (1 + 2 × pieces). Raising any of those constants calls for new files
// throughout the pack.
void addPuzzles(std::vector<std::string>& names)
{
    for (int c = 1; c <= PuzzleAssetNames::kCategories; ++c) {
        for (int l = 1; l <= PuzzleAssetNames::kLevels; ++l) {
            names.push_back(PuzzleAssetNames::backgroundPicture(c, l));
            for (int n = 1; n <= PuzzleAssetNames::kPieces; ++n) {
                names.push_back(PuzzleAssetNames::piecePicture(c, l, n));
                names.push_back(PuzzleAssetNames::outlinePicture(c, l, n));
            }
        }
    }
}

// Effects and music are listed here only; the cheers, category names and piece names are repeated
// in `speechClipNames`.
void addAudio(std::vector<std::string>& names)
{
    for (const char* name : {"audio/bg_mainMenu.mp3", "audio/button.mp3", "audio/blast3.mp3"}) {
        names.emplace_back(name);
    }
    for (int r = 1; r <= kCheers; ++r) {
        names.push_back(numbered("audio/right_%d.mp3", r));
    }
    for (int c = 1; c <= PuzzleAssetNames::kCategories; ++c) {
        // The category's spoken name takes level 1 and piece 0, so category 3 has
        // "audio/3_1_0.mp3". Pieces count from 1, which leaves 0 free for it.
        names.push_back(numbered("audio/%d_1_0.mp3", c));
        for (int l = 1; l <= PuzzleAssetNames::kLevels; ++l) {
            // Categories that share one tune across their levels list it once.
            const std::string music = PuzzleAssetNames::music(c, l);
            // Level 1's tune is always listed and a later level's only if it differs from that
            // one. The comparison is with level 1 alone, so names stay unique as long as a
            // category's levels share one tune or each have their own.
            if (l == 1 || music != PuzzleAssetNames::music(c, 1)) {
                names.push_back(music);
            }
            for (int n = 1; n <= PuzzleAssetNames::kPieces; ++n) {
                names.push_back(PuzzleAssetNames::pieceClip(c, l, n));
            }
        }
    }
}

void addParentalGate(std::vector<std::string>& names)
{
    for (const char* name : {"0_childLock/base/bg_black.png", "0_childLock/base/base_blue.png",
                             "0_childLock/bn_close/bn_close_0.png", "0_childLock/bn_close/bn_close_1.png",
                             "0_childLock/bn_blue/bn_blue_0.png"}) {
        names.emplace_back(name);
    }
    // The digits are 1 to 9, with no 0, and each has two pictures: 7 gives "bn_blue_7_0.png" and
    // "bn_blue_7_1.png".
    for (int d = 1; d <= kDigits; ++d) {
        names.push_back(numbered("0_childLock/bn_blue/bn_blue_%d_0.png", d));
        names.push_back(numbered("0_childLock/bn_blue/bn_blue_%d_1.png", d));
    }
}

void addParentsArea(std::vector<std::string>& names)
{
    // Only the background of a focus area is lettered; its two button pictures are the same in
    // every language.
    for (int n = 1; n <= kFocusAreas; ++n) {
        names.push_back(numbered("0_moreSection/bgs/bg_focusArea_%d.png", n));
        names.push_back(numbered("0_moreSection/buttons/bn_focusArea_%d_0.png", n));
        names.push_back(numbered("0_moreSection/buttons/bn_focusArea_%d_1.png", n));
    }
    for (const char* name :
         {"0_moreSection/bgs/bg_moreApps.png", "0_moreSection/buttons/bn_privacy.png",
          "0_moreSection/buttons/bn_more.png", "0_moreSection/buttons/bn_close.png",
          "0_moreSection/buttons/bn_info.png", "0_moreSection/buttons/bn_appStore.png",
          "0_moreSection/buttons/bn_googlePlay.png", "0_moreSection/buttons/bn_amazon.png",
          "0_moreSection/buttons/bn_comingsoonWren.png", "0_moreSection/buttons/bn_comingsoonTessel.png",
          "0_moreSection/rateUs/rateus_base.png", "0_moreSection/rateUs/rateus_text.png",
          "0_moreSection/rateUs/bn_rateus_1.png", "0_moreSection/rateUs/bn_rateus_2.png",
          "0_moreSection/rateUs/bn_later_1.png", "0_moreSection/rateUs/bn_later_2.png",
          "0_moreSection/rateUs/bn_never_1.png", "0_moreSection/rateUs/bn_never_2.png"}) {
        names.emplace_back(name);
    }
    // Every row's picture is lettered too, so ten rows mean ten more pictures for each language
    // but English.
    for (int row = 1; row <= kCatalogueRows; ++row) {
        names.push_back(numbered("0_moreSection/apps/ma_%d.png", row));
    }
    // The parents' settings card.
    for (const char* name :
         {"0_moreSection/settings/bn_settings.png", "0_moreSection/settings/settings_page.png",
          "0_moreSection/settings/settings_row.png", "0_moreSection/settings/switch_on.png",
          "0_moreSection/settings/switch_off.png", "0_moreSection/settings/symbol_music.png",
          "0_moreSection/settings/symbol_sounds.png", "0_moreSection/settings/symbol_keepInGame.png",
          "0_moreSection/settings/symbol_showWord.png", "0_moreSection/settings/symbol_language.png",
          "0_moreSection/settings/language_choice.png", "0_moreSection/settings/language_chosen.png"}) {
        names.emplace_back(name);
    }
}

// Both pictures are lettered, so each language other than English must bring its own.
void addCrossPromotion(std::vector<std::string>& names)
{
    names.emplace_back("0_crossPromotion/banner_MBT.png");
    names.emplace_back("0_crossPromotion/bn_MBT_download.png");
}

} // namespace

// `checkEnglish` reports in this order and gives the list's size as the number of assets, so a
// name should be added by one helper only.
std::vector<std::string> assetNames()
{
    std::vector<std::string> names;
    addMainMenu(names);
    addSelection(names);
    addCommon(names);
    addPuzzles(names);
    addAudio(names);
    addParentalGate(names);
    addParentsArea(names);
    addCrossPromotion(names);
    names.emplace_back("fonts/MYRIADPRO-BOLD.ttf");
    return names;
}

// Repeats the spoken part of `addAudio`, without music and effects. A clip added here must be
// added there too: otherwise the language check would demand the file and then report it as
// standing for none of the game's assets.
std::vector<std::string> speechClipNames()
{
    std::vector<std::string> names;
    for (int c = 1; c <= PuzzleAssetNames::kCategories; ++c) {
        names.push_back(numbered("audio/%d_1_0.mp3", c));
        for (int l = 1; l <= PuzzleAssetNames::kLevels; ++l) {
            for (int n = 1; n <= PuzzleAssetNames::kPieces; ++n) {
                names.push_back(PuzzleAssetNames::pieceClip(c, l, n));
            }
        }
    }
    for (int r = 1; r <= kCheers; ++r) {
        names.push_back(numbered("audio/right_%d.mp3", r));
    }
    return names;
}

// Every name here must also be in `assetNames`, spelt the same. Adding one makes the check fail
// for each language folder until that language has its own copy.
std::vector<std::string> letteredPictureNames()
{
    std::vector<std::string> names = {
        "mainMenu/bg_splash.png",
        "0_childLock/base/base_blue.png",
        "0_moreSection/buttons/bn_privacy.png",
        "0_moreSection/buttons/bn_more.png",
        "0_moreSection/buttons/bn_info.png",
        "0_moreSection/buttons/bn_comingsoonWren.png",
        "0_moreSection/buttons/bn_comingsoonTessel.png",
        "0_moreSection/rateUs/rateus_text.png",
        "0_crossPromotion/banner_MBT.png",
        "0_crossPromotion/bn_MBT_download.png",
    };
    // The four loops share their counts with the full list, so a new category, focus area, row or
    // showcase picture appears in both lists at once.
    for (int k = 1; k <= PuzzleAssetNames::kCategories; ++k) {
        names.push_back(numbered("selection/text_%d.png", k));
    }
    for (int n = 1; n <= kFocusAreas; ++n) {
        names.push_back(numbered("0_moreSection/bgs/bg_focusArea_%d.png", n));
    }
    for (int row = 1; row <= kCatalogueRows; ++row) {
        names.push_back(numbered("0_moreSection/apps/ma_%d.png", row));
    }
    for (int n = 1; n <= kShowcasePictures; ++n) {
        names.push_back(numbered("mainMenu/appShowcase/appShowcase_%d.png", n));
    }
    return names;
}
