#pragma once

namespace engine {

class Audio;
class KeyValueStore;
class UrlOpener;
class Analytics;
class Logger;
class RandomSource;
class TraceSink;
class JniService;
class AssetPacks;

/// The platform services the engine context hands to the game. The backend that builds the
/// context owns every object; none of the pointers is null while the context runs, except
/// `trace`, which is set only when the calls across the platform boundary are recorded,
/// `jni`, which is set only when a JVM is reachable, and `packs`, which is set only where
/// the game's files arrive after it has started.
struct Services {
    Audio* audio = nullptr;
    KeyValueStore* store = nullptr;
    UrlOpener* urls = nullptr;
    Analytics* analytics = nullptr;
    Logger* logger = nullptr;
    RandomSource* random = nullptr;
    TraceSink* trace = nullptr;
    JniService* jni = nullptr;
    AssetPacks* packs = nullptr;
};

} // namespace engine
