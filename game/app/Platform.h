#pragma once

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/services/AssetPacks.h"
#include "engine/services/Audio.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/RandomSource.h"
#include "engine/services/UrlOpener.h"

// Short ways for scene code to reach the platform services of its engine: each takes the
// director of the node that asks (`director()` inside a node) or the one it was handed.

namespace platform {

inline engine::Audio& audio(engine::Director& director) { return *director.services().audio; }
inline engine::KeyValueStore& store(engine::Director& director) { return *director.services().store; }
/// A uniformly distributed 32-bit random value from the platform's one source.
inline std::uint32_t random32(engine::Director& director) { return director.services().random->next(); }
/// Asks the platform to open a web or store page.
inline void openUrl(engine::Director& director, const std::string& url) { director.services().urls->openUrl(url); }

/// Whether the named package of the game's files is in (always, where they all come with
/// the game), and a request to bring it in first.
inline bool assetPackReady(engine::Director& director, const std::string& pack)
{
    engine::AssetPacks* packs = director.services().packs;
    return packs == nullptr || packs->ready(pack);
}
inline void hurryAssetPack(engine::Director& director, const std::string& pack)
{
    if (engine::AssetPacks* packs = director.services().packs) {
        packs->hurry(pack);
    }
}

/// Names the package of the chosen language's files where files arrive after the start.
inline void useLanguagePack(engine::Director& director, const std::string& pack)
{
    if (engine::AssetPacks* packs = director.services().packs) {
        packs->setLanguagePack(pack);
    }
}

/// Puts a screen's layer where the visible part of the design area starts: a no-border
/// frame shows a part of the design area that need not start at (0, 0), and every screen
/// places its nodes from the visible size, so they all move with the origin.
inline void placeOnVisibleArea(engine::Node& layer) { layer.setPosition(layer.director().visibleOrigin()); }

/// Plays a sound effect once at pitch 1, centred, full gain — how the game plays every effect.
inline void playEffect(engine::Director& director, const std::string& file)
{
    audio(director).playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
/// The general button sound.
inline void playButtonSound(engine::Director& director) { playEffect(director, "audio/button.mp3"); }
/// Stops the current music (its data stays loaded), preloads a file and plays it looped.
inline void restartMusic(engine::Director& director, const std::string& file)
{
    audio(director).stopMusic();
    audio(director).preloadMusic(file);
    audio(director).playMusic(file, true);
}

} // namespace platform
