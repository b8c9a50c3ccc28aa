#include "tools/sample_generator/synthetic_terrain.h"

#include "tools/geography/degrees_minutes_seconds.h"
#include "tools/geography/mesh_square.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace terrain {

namespace {

constexpr int missing = -9999;

// A uniform double in [0, 1) from the engine's raw bits: the standard distributions
// may differ between library implementations, the engine may not.
double uniform(std::mt19937& engine) { return static_cast<double>(engine() >> 5) / 134217728.0; }

struct hill {
    double row, column, radius, height;
};

void append_field(std::string& out, int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%5d", std::clamp(value, -9999, 99999));
    out += text;
}

}  // namespace

std::vector<int> synthetic_elevations(const synthetic_terrain_options& o) {
    std::mt19937 engine(o.seed);
    // The relief is laid out over the whole area; the file holds its window of it.
    const int area_rows = o.area_rows > 0 ? o.area_rows : o.rows;
    const int area_columns = o.area_columns > 0 ? o.area_columns : o.columns;
    const double size = std::max(area_rows, area_columns);
    std::vector<hill> hills(6);
    for (hill& h : hills) {
        h.row = uniform(engine) * area_rows;
        h.column = uniform(engine) * area_columns;
        h.radius = (0.12 + 0.25 * uniform(engine)) * size;
        h.height = (0.35 + 0.65 * uniform(engine)) * o.relief_m;
    }
    const double ridge_angle = uniform(engine) * 3.14159265358979;
    const double ridge_wavelength = (0.2 + 0.2 * uniform(engine)) * size;

    std::vector<int> cells(static_cast<std::size_t>(o.rows) * o.columns);
    for (int tile_row = 0; tile_row < o.rows; ++tile_row) {
        for (int tile_column = 0; tile_column < o.columns; ++tile_column) {
            const int i = o.first_row + tile_row;
            const int j = o.first_column + tile_column;
            // A smooth maximum of the hills (the 4-norm of their heights): near one summit
            // that hill's height, where hills meet a saddle without a crease.
            double sum_of_powers = 0;
            for (const hill& h : hills) {
                const double d2 = (i - h.row) * (i - h.row) + (j - h.column) * (j - h.column);
                sum_of_powers += std::pow(h.height * std::exp(-d2 / (2 * h.radius * h.radius)), 4);
            }
            double metres = std::pow(sum_of_powers, 0.25);
            const double along = i * std::cos(ridge_angle) + j * std::sin(ridge_angle);
            metres += 0.06 * o.relief_m * std::sin(6.28318530717959 * along / ridge_wavelength);
            // Lowlands stay just above the sea: only the sea area below is missing.
            metres = std::max(metres, 0.5 + 0.01 * o.relief_m);
            // The land sinks toward the corner of the first row and column (the north-west:
            // records run north to south, values west to east); what falls below 0 is sea.
            // A wavy coast: the corner's share wobbles along both axes.
            const double corner = 1.0 - (static_cast<double>(i) / area_rows + static_cast<double>(j) / area_columns) / 2 +
                                  0.04 * std::sin(6.28318530717959 * j / (0.3 * size) + ridge_angle) *
                                      std::cos(6.28318530717959 * i / (0.37 * size));
            if (o.sea_fraction > 0) {
                metres -= 2 * o.relief_m * std::max(0.0, corner - (1.0 - o.sea_fraction)) / o.sea_fraction;
            }
            const int tenths = static_cast<int>(std::lround(metres * 10));
            const bool in_void = std::any_of(o.voids.begin(), o.voids.end(), [&](const data_void& v) {
                return (i - v.row) * (i - v.row) + (j - v.column) * (j - v.column) <= v.radius * v.radius;
            });
            cells[static_cast<std::size_t>(tile_row) * o.columns + tile_column] =
                metres < 0 || in_void ? missing : std::min(tenths, 99999);
        }
    }
    return cells;
}

std::string synthetic_mem_text(const synthetic_terrain_options& o) {
    const std::vector<int> cells = synthetic_elevations(o);
    const int announced = o.announced_records < 0 ? o.rows : o.announced_records;
    const auto missing_record = [&](int k) {
        return std::find(o.missing_records.begin(), o.missing_records.end(), k) != o.missing_records.end();
    };

    // Header: 1,009 characters, the fields at the product's offsets. The importers read
    // only the code, the name at 58, the record count at 142 and the flags from 225.
    constexpr std::size_t header_length = 1009;
    constexpr std::size_t first_flag = 225;
    std::string header(std::max(header_length, first_flag + std::max(announced, 0)), ' ');
    const auto put = [&](std::size_t at, const std::string& field) { header.replace(at, field.size(), field); };
    const auto number = [](int value, int width) {
        char text[16];
        std::snprintf(text, sizeof text, "%*d", width, std::clamp(value, 0, 999));
        return std::string(text);
    };
    const std::string code = (o.mesh_code + "      ").substr(0, 6);
    put(0, code);
    put(6, "25000");  // the scale of the maps the grid was read from
    put(11, "1994");  // surveyed,
    put(15, "1997");  // revised,
    put(19, "1998");  // digitised
    put(23, number(o.columns, 3));
    put(26, number(announced, 3));
    if (const auto square = terrain::parse_mesh_code(o.mesh_code); square && o.mesh_code.size() == 6) {
        const terrain::lat_lon sw = terrain::south_west_corner(*square);
        const terrain::lat_lon ne = terrain::north_east_corner(*square);
        put(29, terrain::format_dddmmss(sw.latitude).value_or(""));
        put(36, terrain::format_dddmmss(sw.longitude).value_or(""));
        put(43, terrain::format_dddmmss(ne.latitude).value_or(""));
        put(50, terrain::format_dddmmss(ne.longitude).value_or(""));
    }
    put(57, "1");  // one map sheet, named next
    put(58, (o.name + std::string(20, ' ')).substr(0, 20));
    put(78, "1");
    put(142, number(announced, 3));
    for (int k = 0; k < announced; ++k) header[first_flag + k] = missing_record(k) ? '0' : '1';

    std::string text = header + "\r\n";
    for (int k = 0; k < o.rows; ++k) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%s%03d", code.c_str(), (k + 1) % 1000);
        text += prefix;
        for (int j = 0; j < o.columns; ++j) {
            append_field(text, missing_record(k) ? missing : cells[static_cast<std::size_t>(k) * o.columns + j]);
        }
        text += "\r\n";
    }
    return text;
}

std::string synthetic_lem_text(const synthetic_terrain_options& o) {
    const std::vector<int> cells = synthetic_elevations(o);
    std::string text;
    for (int k = 0; k < o.rows; ++k) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%04d%06d", k % 10000, o.columns);
        text += prefix;
        for (int j = 0; j < o.columns; ++j) append_field(text, cells[static_cast<std::size_t>(k) * o.columns + j]);
        text += "\r\n";
    }
    return text;
}

}  // namespace terrain
