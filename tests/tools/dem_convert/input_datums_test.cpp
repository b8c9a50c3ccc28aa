// Inputs on the three datums the survey authority has used since 2002: JGD2000,
// transformed to JGD2011 by PROJ; JGD2011; JGD2024, whose horizontal coordinates are
// JGD2011's.
#include "tests/tools/dem_convert/conversion_fixture.h"
#include "tools/dem_convert/dem_index.h"
#include "tools/dem_convert/dem_sources.h"
#include "tools/dem_convert/dem_xml_reader.h"

#include <gtest/gtest.h>

#include <ogr_spatialref.h>

namespace terrain {
namespace {

using namespace testing_support;

constexpr double tolerance = 0.05 + 0.005 + 0.001;  // output and input rounding, float

conversion_request mem_request(const dem_folder& folder) {
    conversion_request request;
    request.inputs = {folder.path()};
    request.to = converted_kind::mem;
    return request;
}

// A plane on JGD2011 latitude/longitude, in Miyagi, where the two datums differ by
// metres (the 2011 earthquake moved the ground) when PROJ has the transformation grid.
double tilted(double latitude, double longitude) { return 100 + 2000 * (latitude - 38.3) + 1500 * (longitude - 141.5); }

// JGD2000 latitude/longitude (EPSG 4612) to JGD2011's (EPSG 6668), as PROJ does it here.
class jgd2000_to_jgd2011 {
public:
    jgd2000_to_jgd2011() {
        use_gdal();
        OGRSpatialReference from, to;
        if (from.importFromEPSG(4612) != OGRERR_NONE || to.importFromEPSG(6668) != OGRERR_NONE) {
            throw std::runtime_error("PROJ knows neither JGD2000 nor JGD2011");
        }
        from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        to.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        transform_.reset(OGRCreateCoordinateTransformation(&from, &to));
        if (!transform_) throw std::runtime_error("PROJ has no JGD2000 to JGD2011 transformation");
    }
    std::pair<double, double> operator()(double latitude, double longitude) const {
        double x = longitude, y = latitude;
        transform_->Transform(1, &x, &y);
        return {y, x};
    }

private:
    std::unique_ptr<OGRCoordinateTransformation> transform_;
};

// The file's values are the plane at the JGD2011 place of each JGD2000 cell centre, so
// the converted square, on JGD2011, must hold the plane at its own cell centres: that
// holds only when the conversion moves the file as PROJ does. (Without PROJ's grid for
// the area, as on a bare Debian, the move is nil and this checks that a JGD2000 file is
// taken and placed; with the grid, that it is moved.)
TEST(input_datums, a_jgd2000_file_lands_where_proj_puts_it_on_jgd2011) {
    const jgd2000_to_jgd2011 to_2011;
    dem_xml_options on_jgd2000;
    on_jgd2000.srs_name = "fguuid:jgd2000.bl";
    dem_folder folder;
    folder.write("FG-GML-5741-44-44-DEM5A.xml", dem_file_text("DEM5A", "57414444", [&](double latitude, double longitude) {
                     const auto [lat, lon] = to_2011(latitude, longitude);
                     return tilted(lat, lon);
                 }, on_jgd2000));
    dem_source_reader reader;
    const auto index = index_dem_files({folder.path()}, reader);
    ASSERT_TRUE(index.has_value());
    ASSERT_EQ(index->size(), 1u);
    EXPECT_EQ((*index)[0].header.datum, horizontal_datum::jgd2000);

    const auto outputs = convert(mem_request(folder));
    ASSERT_TRUE(outputs.contains("574144.mem"));
    const auto rows = fields_of(outputs.at("574144.mem"), 9, true);
    ASSERT_EQ(rows.size(), 200u);
    // The file is third-level square 44 of 574144: columns 80 to 99, rows 100 to 119.
    // A datum shift of a few metres moves its edge by a fraction of a cell, so the
    // cells on either side of the edge are left out; those beyond stay missing.
    const degree_box square = mesh_bounds("574144");
    int checked = 0;
    for (int r = 98; r < 122; ++r) {
        for (int c = 78; c < 102; ++c) {
            const bool inside = r > 100 && r < 119 && c > 80 && c < 99;
            const bool outside = r < 99 || r > 120 || c < 79 || c > 100;
            const double lat = square.north - (r + 0.5) * 1.5 / 3600, lon = square.west + (c + 0.5) * 2.25 / 3600;
            if (inside) {
                ASSERT_NEAR(rows[r][c] / 10.0, tilted(lat, lon), tolerance) << r << "," << c;
                ++checked;
            } else if (outside) {
                ASSERT_EQ(rows[r][c], -9999) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(checked, 18 * 18);
}

// The same values declared JGD2024 and JGD2011 convert to the same bytes, and the
// reader says JGD2011 for both.
TEST(input_datums, a_jgd2024_file_is_taken_as_jgd2011) {
    std::string converted[2];
    for (int i = 0; i < 2; ++i) {
        dem_xml_options options;
        options.srs_name = i == 0 ? "fguuid:jgd2011.bl" : "fguuid:jgd2024.bl";
        std::string text = dem_file_text("DEM5A", "57414444", tilted, options);
        const auto tile = read_dem_xml(text);
        ASSERT_TRUE(tile.has_value()) << tile.error().message;
        EXPECT_EQ(tile->header.datum, horizontal_datum::jgd2011) << options.srs_name;
        dem_folder folder;
        folder.write("FG-GML-5741-44-44-DEM5A.xml", text);
        const auto outputs = convert(mem_request(folder));
        ASSERT_EQ(outputs.size(), 1u);
        converted[i] = outputs.begin()->second;
    }
    EXPECT_FALSE(converted[0].empty());
    EXPECT_EQ(converted[0], converted[1]);
}

}  // namespace
}  // namespace terrain
