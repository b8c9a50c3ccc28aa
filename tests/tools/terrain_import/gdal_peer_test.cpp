// GDAL's JDEM driver reads 50 m mesh files on its own. For every bundled mem sample,
// `gdal_translate -of XYZ` and `terrain-import --format csv` must agree on every cell
// under the documented mapping:
//   - GDAL gives metres, we give host units of 10 m: GDAL's Z is 10 times our y;
//   - a value the file marks -9999, and every value of a record the header flags as
//     missing, is 0 with us, while GDAL keeps what the file holds;
//   - a short file ends where GDAL reports a short read;
//   - our point (line l, point p) is GDAL's row l - 1, column p - 1; GDAL puts it at the
//     centre of that cell of the mesh square, which we work out from the mesh code.
// Every other difference fails.
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/geography/mesh_square.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace terrain {

namespace {

std::string file_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> bundled_mem_samples() {
    std::vector<std::string> samples;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("samples")) {
        if (entry.path().extension() == ".mem") samples.push_back(entry.path().string());
    }
    std::sort(samples.begin(), samples.end());
    return samples;
}

int header_number(const std::string& header, std::size_t at, std::size_t length) {
    int value = 0;
    std::from_chars(header.data() + at + header.substr(at, length).find_first_not_of(' '), header.data() + at + length,
                    value);
    return value;
}

struct xyz_point {
    double x, y, z;
};

std::vector<xyz_point> read_xyz(const std::string& text) {
    std::vector<xyz_point> points;
    std::istringstream lines(text);
    xyz_point p;
    while (lines >> p.x >> p.y >> p.z) points.push_back(p);
    return points;
}

struct csv_point {
    int line, point;
    float x, y, z;
};

std::vector<csv_point> read_our_csv(const std::string& text) {
    std::vector<csv_point> points;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the column names
    while (std::getline(lines, line)) {
        const std::size_t after_name = line.rfind('"') + 2;
        csv_point p{};
        const char* at = line.data() + after_name;
        const char* end = line.data() + line.size();
        auto next = [&](auto& value) {
            const auto result = std::from_chars(at, end, value);
            at = result.ptr + (result.ptr < end ? 1 : 0);
        };
        next(p.line);
        next(p.point);
        next(p.x);
        next(p.y);
        next(p.z);
        points.push_back(p);
    }
    return points;
}

class gdal_peer : public testing::TestWithParam<std::string> {};

TEST_P(gdal_peer, agrees_on_every_cell) {
    const std::string sample = GetParam();
    const scratch_folder folder;
    const std::string xyz = folder / "gdal.xyz";
    const std::string csv = folder / "ours.csv";
    const tool_result gdal = run_program("gdal_translate", {"-q", "-of", "XYZ", sample, xyz});
    const tool_result ours = run_tool({sample, "--format", "csv", "-o", csv});
    ASSERT_EQ(ours.exit_code, 0) << ours.errors;

    const std::string header = file_text(sample).substr(0, 1009);
    const int columns = header_number(header, 23, 3);
    const int rows = header_number(header, 26, 3);
    const std::vector<xyz_point> theirs = read_xyz(file_text(xyz));
    const std::vector<csv_point> mine = read_our_csv(file_text(csv));
    ASSERT_FALSE(mine.empty());
    const int our_rows = mine.back().line;
    const int our_columns = mine.back().point;
    ASSERT_EQ(mine.size(), static_cast<std::size_t>(our_rows) * our_columns);
    ASSERT_EQ(our_columns, columns) << "the header's point count west to east";
    ASSERT_EQ(theirs.size() % columns, 0u);
    const int their_rows = static_cast<int>(theirs.size() / columns);
    if (our_rows < rows) {
        // A short file: GDAL fails at the first record the file does not hold.
        EXPECT_NE(gdal.exit_code, 0);
        EXPECT_NE(gdal.errors.find("Cannot read scanline " + std::to_string(our_rows)), std::string::npos)
            << gdal.errors;
    } else {
        ASSERT_EQ(gdal.exit_code, 0) << gdal.errors;
    }
    ASSERT_EQ(their_rows, our_rows);

    // Cell centres of the mesh square the header's code names.
    const auto square = terrain::parse_mesh_code(header.substr(0, 6));
    ASSERT_TRUE(square.has_value());
    const terrain::lat_lon sw = terrain::south_west_corner(*square);
    const terrain::lat_lon ne = terrain::north_east_corner(*square);

    int missing = 0, flagged = 0;
    for (int i = 0; i < our_rows; ++i) {
        const bool record_flagged = header[225 + i] != '1';
        for (int j = 0; j < columns; ++j) {
            const csv_point& p = mine[static_cast<std::size_t>(i) * columns + j];
            const xyz_point& g = theirs[static_cast<std::size_t>(i) * columns + j];
            ASSERT_EQ(p.line, i + 1);
            ASSERT_EQ(p.point, j + 1);
            ASSERT_EQ(p.x, 5.0f * j - 2.5f * (columns - 1));
            ASSERT_EQ(p.z, 5.0f * i - 2.5f * (our_rows - 1));
            ASSERT_NEAR(g.x, sw.longitude + (j + 0.5) * (ne.longitude - sw.longitude) / columns, 1e-9) << i << "," << j;
            ASSERT_NEAR(g.y, ne.latitude - (i + 0.5) * (ne.latitude - sw.latitude) / rows, 1e-9) << i << "," << j;
            // Both in tenths of a metre, as the file holds them.
            const long their_tenths = std::lround(g.z * 10);
            const long our_tenths = std::lround(static_cast<double>(p.y) * 100);
            if (record_flagged) {
                ASSERT_EQ(our_tenths, 0) << "flagged record " << i + 1;
                ++flagged;
            } else if (their_tenths == -9999) {
                ASSERT_EQ(our_tenths, 0) << i << "," << j;
                ++missing;
            } else {
                ASSERT_EQ(our_tenths, their_tenths) << i << "," << j;
            }
        }
    }
    RecordProperty("missing", missing);
    RecordProperty("flagged", flagged);
}

INSTANTIATE_TEST_SUITE_P(samples, gdal_peer, testing::ValuesIn(bundled_mem_samples()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace

}  // namespace terrain
