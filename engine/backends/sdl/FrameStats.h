#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

namespace engine {

/// Frame times of a session, per phase: the game's update (input, actions, transitions),
/// building the draw list, and rendering it (up to, not including, the wait for the
/// display). A frame that looks exactly like the one before is not rendered; render times
/// are taken over the frames that were. Reported as percentiles when the session ends.
class FrameStats {
public:
    struct Sample {
        double update = 0;
        double build = 0;
        double render = 0;
        bool drawn = true;
        /// The renderer's batches (GPU draw calls) for the frame; 0 when it was not drawn.
        int batches = 0;
    };
    /// The percentiles of one phase, in seconds.
    struct Summary {
        double p50 = 0;
        double p90 = 0;
        double p99 = 0;
        double max = 0;
    };

    void add(const Sample& sample) { samples_.push_back(sample); }
    std::size_t count() const { return samples_.size(); }
    /// How many frames were rendered.
    std::size_t drawnCount() const;
    /// Percentiles (nearest rank) of one phase over all frames (render: over the frames
    /// rendered); all zero without samples.
    Summary summary(double Sample::*phase) const;
    /// The most batches any frame took (0 without a drawn frame).
    int mostBatches() const;
    /// Writes a small table in milliseconds (update, draw list, render and their sum per frame)
    /// and the most batches a frame took.
    void report(std::ostream& out) const;

private:
    std::vector<Sample> samples_;
};

} // namespace engine
