#pragma once
// The triangles of a strip between two rows of points that run side by side, such as
// the last column of one tile and the first of its neighbour.
#include <array>
#include <cstddef>
#include <vector>

namespace terrain {

// A point of the strip: of the first row (0) or the second (1), and which.
struct strip_point {
    int row = 0;
    std::size_t index = 0;
    friend bool operator==(const strip_point&, const strip_point&) = default;
};

// `first` and `second` give where each row's points lie along the strip, ascending;
// both rows start and end abreast or nearly. The strip is closed like a zip: each
// triangle has two consecutive points of one row and one of the other, the row whose
// next point comes sooner along the strip going on first, so that every point of both
// rows is a corner and no triangle's side passes a point. Where the next points lie
// abreast the second row goes on first: with the first row north or west of the second,
// that splits the square between them along its north-west to south-east diagonal, as
// the tiles split their cells. Rows of fewer than one point give no triangle.
std::vector<std::array<strip_point, 3>> zip_strip(const std::vector<double>& first, const std::vector<double>& second);

}  // namespace terrain
