#pragma once

#include <array>
#include <vector>

#include <cairo.h>

/// An outline reduced to its shape: its opaque pixels, scaled so that the longer side spans
/// a fixed square grid and centred in it. Two outlines then compare by shape alone, whatever
/// their sizes: a child who sees a big and a small bird of the same cut cannot tell which
/// outline a piece belongs to, so neither may the check.
class Silhouette {
public:
    /// Cells on a side of the grid.
    static constexpr int kGrid = 128;

    /// The shape of the picture on `surface` (an ARGB image): pixels at least half opaque.
    explicit Silhouette(cairo_surface_t* surface);

    /// Intersection over union of the two shapes' cells: 1 for the same shape, 0 for shapes
    /// that do not meet.
    double likeness(const Silhouette& other) const;

private:
    std::vector<unsigned char> cells_;
};

/// How alike one puzzle's outlines may be at most. Measured with `--check-pieces` on the
/// pieces as they stood before this check: one shape at two sizes (the bird and its black
/// twin) scored 0.996, the wolf's and the fox's heads 0.88, two plain round fruits (coconut
/// and melon) 0.89 and two side-on vans (ambulance and fire engine) 0.86, all pairs a child
/// mistakes. Pairs told apart by a part that sticks out (a lion's head beside an elephant
/// with its trunk, 0.83; an owl beside a penguin, 0.79) stayed under 0.85. Round fruits cannot
/// go lower: an orange beside a halved kiwi, the closest pair the pack keeps, scores 0.84.
inline constexpr double kMaxLikeness = 0.85;

/// The two most alike of `shapes` (indices, first < second) and their likeness.
struct ClosestPair {
    int first = 0;
    int second = 0;
    double likeness = 0;
};
ClosestPair closestPair(const std::vector<Silhouette>& shapes);
