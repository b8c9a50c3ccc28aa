#pragma once
// Synthetic DEM files whose values come from a known function of position, written
// into a folder, converted in memory, and the outputs read back as grids.
#include "tools/dem_convert/dem_conversion.h"
#include "tools/dem_convert/gdal_setup.h"
#include "tools/geography/mesh_square.h"
#include "tools/sample_generator/dem_xml_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace terrain::testing_support {

// Elevation in metres at a latitude and longitude on JGD2011.
using elevation_function = std::function<double(double latitude, double longitude)>;

class dem_folder {
public:
    dem_folder() {
        char pattern[] = "/tmp/dem-convert-test-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~dem_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    dem_folder(const dem_folder&) = delete;
    dem_folder& operator=(const dem_folder&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    }

private:
    std::filesystem::path path_;
};

inline degree_box mesh_bounds(const std::string& code) {
    const mesh_square square = *parse_mesh_code(code);
    const lat_lon sw = south_west_corner(square), ne = north_east_corner(square);
    return {sw.latitude, sw.longitude, ne.latitude, ne.longitude};
}

// The values of a variant's file on a mesh square, f at every cell centre.
inline std::vector<float> sampled(const dem_product& variant, const degree_box& b, const elevation_function& f) {
    std::vector<float> metres(static_cast<std::size_t>(variant.columns) * variant.rows);
    const double dx = (b.east - b.west) / variant.columns, dy = (b.north - b.south) / variant.rows;
    for (int r = 0; r < variant.rows; ++r) {
        for (int c = 0; c < variant.columns; ++c) {
            metres[static_cast<std::size_t>(r) * variant.columns + c] =
                static_cast<float>(f(b.north - (r + 0.5) * dy, b.west + (c + 0.5) * dx));
        }
    }
    return metres;
}

inline std::string dem_file_text(const char* variant_name, const std::string& mesh, const elevation_function& f,
                                 dem_xml_options options = {}) {
    options.variant = find_dem_product(variant_name);
    options.mesh_code = mesh;
    options.bounds = mesh_bounds(mesh);
    return dem_xml_text(options, sampled(*options.variant, options.bounds, f));
}

// JGD2011 latitude/longitude (EPSG 6668) and its plane rectangular zones I to XIX
// (EPSG 6669 to 6687), written here rather than taken from the conversion: a wrong
// zone's code there would move every sheet, and the tests with it.
inline constexpr int jgd2011_latitude_longitude_epsg = 6668;
inline constexpr int jgd2011_zone_9_epsg = 6677;

// A plane rectangular zone's coordinates of JGD2011 latitude/longitude, and back.
class zone_projection {
public:
    explicit zone_projection(int zone_epsg) {
        use_gdal();
        OGRSpatialReference geographic, plane;
        if (geographic.importFromEPSG(jgd2011_latitude_longitude_epsg) != OGRERR_NONE ||
            plane.importFromEPSG(zone_epsg) != OGRERR_NONE) {
            throw std::runtime_error("PROJ does not know EPSG:" + std::to_string(zone_epsg));
        }
        // (longitude, latitude) and (easting, northing), as GDAL's grids order them.
        geographic.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        plane.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        forward_.reset(OGRCreateCoordinateTransformation(&geographic, &plane));
        inverse_.reset(OGRCreateCoordinateTransformation(&plane, &geographic));
    }
    // (easting, northing) of a point.
    std::pair<double, double> to_plane(double latitude, double longitude) const {
        double x = longitude, y = latitude;
        forward_->Transform(1, &x, &y);
        return {x, y};
    }
    // (latitude, longitude) of a point.
    std::pair<double, double> to_geographic(double easting, double northing) const {
        double x = easting, y = northing;
        inverse_->Transform(1, &x, &y);
        return {y, x};
    }

private:
    std::unique_ptr<OGRCoordinateTransformation> forward_, inverse_;
};

inline std::map<std::string, std::string> convert(const conversion_request& request, conversion_summary* summary = nullptr) {
    std::map<std::string, std::string> outputs;
    auto result = convert_dem_files(request, [&](converted_output&& output) {
        for (auto& [name, bytes] : {std::pair{&output.name, &output.text},
                                    std::pair{&output.companion_name, &output.companion_text}}) {
            if (name->empty()) continue;
            EXPECT_FALSE(outputs.contains(*name)) << *name;
            outputs[*name] = std::move(*bytes);
        }
        return expected<void>{};
    });
    if (!result) ADD_FAILURE() << result.error().subject << ": " << result.error().message;
    if (summary && result) *summary = *result;
    return outputs;
}

// The 5-character fields of the lines of a lem or mem file, after the prefix.
inline std::vector<std::vector<int>> fields_of(const std::string& text, std::size_t prefix, bool skip_header) {
    std::vector<std::vector<int>> rows;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        at = end == std::string::npos ? text.size() : end + 2;
        if (first && skip_header) {
            first = false;
            continue;
        }
        first = false;
        std::vector<int> values;
        for (std::size_t f = prefix; f + 5 <= line.size(); f += 5) values.push_back(std::stoi(line.substr(f, 5)));
        rows.push_back(values);
    }
    return rows;
}

}  // namespace terrain::testing_support
