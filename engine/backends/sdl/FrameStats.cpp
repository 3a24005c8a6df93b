/*
 * Boils the collected frame samples down to percentiles and prints them as a table. summary()
 * pulls one phase out of the samples, summarise() sorts the values and picks the ranks, and row()
 * prints them. Times stay in seconds until row() converts them.
 */
#include "engine/backends/sdl/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

namespace engine {

namespace {

// Nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double p)
{
    // For 10 values, p = 90 gives rank 9 and so index 8; p = 99 gives 9.9, rounded up to rank 10,
    // the largest. The list must not be empty, which summarise() ensures.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

FrameStats::Summary summarise(std::vector<double> values)
{
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    return {percentile(values, 50), percentile(values, 90), percentile(values, 99), values.back()};
}

void row(std::ostream& out, const char* name, const FrameStats::Summary& s)
{
    out << "  " << std::left << std::setw(12) << name << std::right << std::fixed << std::setprecision(2);
    for (double value : {s.p50, s.p90, s.p99, s.max}) {
        // The width holds for one output only, so it is set again for each value; 0.0167 s prints
        // as 16.70.
        out << std::setw(9) << value * 1000.0;
    }
    out << '\n';
}

} // namespace

FrameStats::Summary FrameStats::summary(double Sample::*phase) const
{
    std::vector<double> values;
    values.reserve(samples_.size());
    for (const Sample& sample : samples_) {
        // Frames that were not rendered would pull the render percentiles down; other phases count
        // them.
        if (sample.drawn || phase != &Sample::render) {
            values.push_back(sample.*phase);
        }
    }
    return summarise(std::move(values));
}

std::size_t FrameStats::drawnCount() const
{
    return static_cast<std::size_t>(std::count_if(samples_.begin(), samples_.end(), [](const Sample& s) { return s.drawn; }));
}

int FrameStats::mostBatches() const
{
    int most = 0;
    for (const Sample& sample : samples_) {
        most = std::max(most, sample.batches);
    }
    return most;
}

void FrameStats::report(std::ostream& out) const
{
    std::vector<double> totals;
    totals.reserve(samples_.size());
    for (const Sample& sample : samples_) {
        // Summed per frame before ranking, because percentiles of separate phases do not add up to
        // the percentile of the whole.
        totals.push_back(sample.update + sample.build + sample.render);
    }
    // Alignment and fixed notation stick to the stream, so the caller's flags are put back at the
    // end.
    const auto flags = out.flags();
    out << "frame times over " << samples_.size() << " frames (" << drawnCount()
        << " rendered; the others showed nothing new), in ms\n"
        << "  " << std::left << std::setw(12) << "phase" << std::right << std::setw(9) << "p50" << std::setw(9) << "p90"
        << std::setw(9) << "p99" << std::setw(9) << "max" << '\n';
    row(out, "update", summary(&Sample::update));
    row(out, "draw list", summary(&Sample::build));
    row(out, "render", summary(&Sample::render));
    row(out, "frame", summarise(std::move(totals)));
    out << "batches (GPU draw calls) a frame, at most: " << mostBatches() << '\n';
    out.flags(flags);
}

} // namespace engine
