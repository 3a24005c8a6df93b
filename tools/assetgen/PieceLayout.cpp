/*
 * Works out how large each of a puzzle's six pieces can be drawn when its position is already
 * fixed. layOutPuzzle looks up the pictures and hands their aspects to a Solver, which starts from
 * the size that suits the box and then only shrinks. Every check reads and writes the same side
 * lengths, so rounds repeat until one changes nothing. Centres come from the level's record and do
 * not move; size is the only thing that gives way.
 */
#include "PieceLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ArtSizes.h"
#include "Artwork.h"
#include "Words.h"
#include "game/puzzle/LevelCatalogue.h"

namespace {

// Bounding boxes of neighbouring pieces may overlap by this share of their half sizes: the
// silhouettes rarely reach their corners.
constexpr double kSeparation = 0.94;
// How much of an outline may lie under the box or the back button.
constexpr double kMaxCovered = 0.15;
constexpr double kScreenMargin = 6;

struct Box {
    double minX, minY, maxX, maxY;
};

// The share is of the piece's area, not the cover's: a 100x100 piece with a 20x50 corner covered
// gives 0.1. Clamping both lengths at zero stops two negative gaps from multiplying into a
// positive area.
double overlapShare(const Box& piece, const Box& cover)
{
    const double w = std::max(0.0, std::min(piece.maxX, cover.maxX) - std::max(piece.minX, cover.minX));
    const double h = std::max(0.0, std::min(piece.maxY, cover.maxY) - std::max(piece.minY, cover.minY));
    return w * h / ((piece.maxX - piece.minX) * (piece.maxY - piece.minY));
}

// Width and height of a piece of this aspect whose longer side is `side`.
std::pair<double, double> extent(double aspect, double side)
{
    // Aspect is width over height: side 100 gives 100x50 at aspect 2 and 50x100 at aspect 0.5.
    return aspect >= 1 ? std::pair{side, side / aspect} : std::pair{side * aspect, side};
}

class Solver {
public:
    Solver(int category, int level, std::array<double, 6> aspects)
        : record_(LevelCatalogue::record(category, level)), aspects_(aspects)
    {
        for (std::size_t i = 0; i < 6; ++i) {
            // A box scale of 0.5 starts the piece at twice kBoxFit, unless the clamp cuts in.
            side_[i] = std::clamp(kBoxFit / record_.boxScales[i], kPieceMin, kPieceMax);
        }
    }

    std::array<double, 6> solve()
    {
        // The condition does the work. A round without change means each piece passes its checks
        // or has reached kPieceMin; the cap bounds the loop in any case.
        for (int round = 0; round < 400 && shrinkOnce(); ++round) {
        }
        return side_;
    }

private:
    double centreX(std::size_t i, const VisibleArea& area) const
    {
        return area.width / 2 + record_.outlineOffsets[i].dx * kBackgroundWidth;
    }
    double centreY(std::size_t i, const VisibleArea& area) const
    {
        return area.height / 2 + record_.outlineOffsets[i].dy * kBackgroundHeight;
    }
    Box bounds(std::size_t i, const VisibleArea& area) const
    {
        const auto [w, h] = extent(aspects_[i], side_[i]);
        const double x = centreX(i, area);
        const double y = centreY(i, area);
        return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    }
    // Returns true only for a real reduction. A piece at kPieceMin reports no change even if its
    // check still fails, which lets solve() finish.
    bool scale(std::size_t i, double factor)
    {
        const double smaller = std::max(kPieceMin, side_[i] * factor);
        if (smaller < side_[i] - 1e-6) {
            side_[i] = smaller;
            return true;
        }
        return false;
    }

    bool keepOnScreen(std::size_t i, const VisibleArea& area)
    {
        const auto [w, h] = extent(aspects_[i], side_[i]);
        const double x = centreX(i, area);
        const double y = centreY(i, area);
        // Room is measured from the centre to the nearer edge, as the piece grows evenly both
        // ways. With 94 of room, a piece 200 wide gets the factor 188 / 200 = 0.94.
        const double roomX = std::min(x, area.width - x) - kScreenMargin;
        const double roomY = std::min(y, area.height - y) - kScreenMargin;
        return scale(i, std::min({1.0, 2 * roomX / w, 2 * roomY / h}));
    }

    bool keepClearOfCorners(std::size_t i, const VisibleArea& area)
    {
        // y points up here, so the box fills the top right corner and the button sits near the top
        // left.
        const Box box{area.width - kBoxWidth, area.height - kBoxHeight, area.width, area.height};
        const double homeCentre = kHomeButton / 1.5;
        const Box home{homeCentre - kHomeButton / 2.0, area.height - homeCentre - kHomeButton / 2.0,
                       homeCentre + kHomeButton / 2.0, area.height - homeCentre + kHomeButton / 2.0};
        const Box piece = bounds(i, area);
        if (std::max(overlapShare(piece, box), overlapShare(piece, home)) > kMaxCovered) {
            // The covered share has no simple inverse, so the piece loses 3 % per call and later
            // rounds test it again.
            return scale(i, 0.97);
        }
        return false;
    }

    bool keepApart(std::size_t i, std::size_t j)
    {
        // Any area would do: half the screen size cancels out when two centres are subtracted.
        const VisibleArea& area = kVisibleAreas[0];
        const auto [wi, hi] = extent(aspects_[i], side_[i]);
        const auto [wj, hj] = extent(aspects_[j], side_[j]);
        const double gapX = std::abs(centreX(i, area) - centreX(j, area));
        const double gapY = std::abs(centreY(i, area) - centreY(j, area));
        const double needX = (wi + wj) / 2 * kSeparation;
        const double needY = (hi + hj) / 2 * kSeparation;
        if (gapX >= needX || gapY >= needY) {
            return false;
        }
        // Clearing one axis is enough, so the milder factor wins. With gaps at 0.5 and 0.8 of what
        // is needed, both pieces shrink to 0.8.
        const double factor = std::max(gapX / needX, gapY / needY);
        // Two separate statements, so the second piece shrinks even when the first one did.
        const bool a = scale(i, factor);
        const bool b = scale(j, factor);
        return a || b;
    }

    bool shrinkOnce()
    {
        bool changed = false;
        for (const VisibleArea& area : kVisibleAreas) {
            for (std::size_t i = 0; i < 6; ++i) {
                // The call stands before `|| changed`; the other way round, an earlier change
                // would skip it.
                changed = keepOnScreen(i, area) || changed;
                changed = keepClearOfCorners(i, area) || changed;
            }
        }
        for (std::size_t i = 0; i < 6; ++i) {
            for (std::size_t j = i + 1; j < 6; ++j) {
                changed = keepApart(i, j) || changed;
            }
        }
        return changed;
    }

    // A reference: the catalogue's record must outlive the solver.
    const LevelRecord& record_;
    std::array<double, 6> aspects_;
    std::array<double, 6> side_{};
};

} // namespace

std::array<PieceLook, 6> layOutPuzzle(int category, int level)
{
    std::array<const ArtworkPicture*, 6> pictures{};
    std::array<double, 6> aspects{};
    for (std::size_t i = 0; i < 6; ++i) {
        pictures[i] = &artwork::picture(words::piecePicture(category, level, static_cast<int>(i) + 1));
        aspects[i] = pictures[i]->aspect();
    }
    const auto sides = Solver(category, level, aspects).solve();
    std::array<PieceLook, 6> pieces{};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto [w, h] = extent(aspects[i], sides[i]);
        // Rounding to whole pixels happens only here, after the solver has finished with exact
        // sizes.
        pieces[i] = {pictures[i], static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    }
    return pieces;
}

std::string describeLayout(int category, int level, const std::array<PieceLook, 6>& pieces)
{
    std::string line = "puzzle " + std::to_string(category) + "_" + std::to_string(level) + ":";
    const LevelRecord& record = LevelCatalogue::record(category, level);
    for (std::size_t i = 0; i < 6; ++i) {
        char part[64];
        // The box figure is the longer side as shown in the box. It differs from kBoxFit when a
        // piece was clamped or shrunk. snprintf cuts a part at 63 characters.
        std::snprintf(part, sizeof part, " %s %dx%d (box %.0f)", words::pieceName(category, level, static_cast<int>(i) + 1), pieces[i].width,
                      pieces[i].height, std::max(pieces[i].width, pieces[i].height) * record.boxScales[i]);
        line += part;
    }
    return line;
}
