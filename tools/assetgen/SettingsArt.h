#pragma once

class AssetSink;

/// The parents' settings card: its button in the parents' area, the panel, the rows, the
/// on/off switches and the rows' symbols. No words: the game letters the card itself, so
/// that another language needs no new pictures.
void drawSettingsCard(AssetSink& sink);
