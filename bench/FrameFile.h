#pragma once

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

/// A recorded frame: every quad the game's renderer meant to draw, in frame pixels, so that a
/// plain SDL program can draw the same frame with one call per quad. Written by the
/// benchmarks, read by the raw-SDL baseline. One quad a line, tab-separated fields.
struct RecordedQuad {
    /// A picture file, or a text line (font file, pixel size, text).
    std::string picture;
    std::string font;
    int pixelSize = 0;
    std::string text;
    std::array<int, 4> source{};
    bool turned = false;
    /// Bottom-left, bottom-right, top-right, top-left, as x, y pairs.
    std::array<float, 8> corners{};
    std::array<int, 4> color{};
    /// 0 none, 1 blend, 2 add.
    int blend = 1;
    bool clipped = false;
    std::array<int, 4> clip{};
};

struct RecordedFrame {
    int width = 0;
    int height = 0;
    std::vector<RecordedQuad> quads;

    /// The picture files the frame uses, each once.
    std::vector<std::string> pictures() const;
};

void writeFrame(const RecordedFrame& frame, std::ostream& out);
/// False with a message on a damaged file.
bool readFrame(std::istream& in, RecordedFrame& frame, std::string& error);
