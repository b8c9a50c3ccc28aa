// Converted mem and lem files as their readers take them: GDAL's JDEM driver and the
// six plug-ins' importers.
#include "tests/support/import_run.h"
#include "tests/tools/dem_convert/conversion_fixture.h"
#include "plugin/deliverables.h"
#include "tools/dem_convert/dem_tile.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <cmath>

namespace terrain {
namespace {

using namespace testing_support;

// A plane in latitude/longitude: 2000 m per degree north, 1500 m per degree east.
double tilted(double latitude, double longitude) { return 100 + 2000 * (latitude - 35.7) + 1500 * (longitude - 139.7); }

// One 10 m file over the whole second-level square 533945, converted once for all tests.
class converted_square : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new dem_folder;
        folder_->write("FG-GML-5339-45-DEM10B-20161001.xml", dem_file_text("DEM10B", "533945", tilted));
        conversion_request request;
        request.inputs = {folder_->path()};
        request.to = converted_kind::mem;
        mem_ = new std::map<std::string, std::string>(convert(request));
        request.to = converted_kind::lem;
        lem_ = new std::map<std::string, std::string>(convert(request));
    }
    static void TearDownTestSuite() {
        delete mem_;
        delete lem_;
        delete folder_;
    }
    static dem_folder* folder_;
    static std::map<std::string, std::string>* mem_;
    static std::map<std::string, std::string>* lem_;
};

dem_folder* converted_square::folder_ = nullptr;
std::map<std::string, std::string>* converted_square::mem_ = nullptr;
std::map<std::string, std::string>* converted_square::lem_ = nullptr;

constexpr double tolerance = 0.05 + 0.005 + 0.001;  // output and input rounding, float

TEST_F(converted_square, the_mem_file_holds_the_plane_at_every_cell_centre_within_the_rounding) {
    // The neighbouring squares get no value: their cell centres are 0.75" or more from
    // the file's edge, farther than half a 0.4" cell.
    ASSERT_EQ(mem_->size(), 1u);
    const std::string& text = mem_->at("533945.mem");
    const auto rows = fields_of(text, 9, true);
    ASSERT_EQ(rows.size(), 200u);
    const degree_box b = mesh_bounds("533945");
    for (int r = 0; r < 200; ++r) {
        ASSERT_EQ(rows[r].size(), 200u);
        for (int c = 0; c < 200; ++c) {
            const double lat = b.north - (r + 0.5) * 1.5 / 3600, lon = b.west + (c + 0.5) * 2.25 / 3600;
            ASSERT_NEAR(rows[r][c] / 10.0, tilted(lat, lon), tolerance) << r << "," << c;
        }
    }
}

TEST_F(converted_square, the_mem_header_names_the_square_its_corners_records_and_datum) {
    const std::string& text = mem_->at("533945.mem");
    const std::string header = text.substr(0, text.find("\r\n"));
    ASSERT_EQ(header.size(), 1009u);
    EXPECT_EQ(header.substr(0, 6), "533945");
    EXPECT_EQ(header.substr(23, 6), "200200");
    EXPECT_EQ(header.substr(29, 28), "0354000" "1393730" "0354500" "1394500");
    // The mesh code and "基盤地図情報" in Shift_JIS.
    EXPECT_EQ(header.substr(58, 20), "533945 \x8a\xee\x94\xd5\x92\x6e\x90\x7d\x8f\xee\x95\xf1 ");
    EXPECT_EQ(header.substr(142, 3), "200");
    EXPECT_NE(header.substr(145, 80).find("JGD2011"), std::string::npos);
    EXPECT_EQ(header.substr(225, 200), std::string(200, '1'));
    EXPECT_EQ(text.substr(1011, 9), "533945001");
    EXPECT_EQ(text.size(), 201u * 1011);
}

TEST_F(converted_square, gdal_reads_the_mem_file_with_the_same_values) {
    const std::string path = folder_->write("533945.mem", mem_->at("533945.mem"));
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    ASSERT_NE(dataset, nullptr);
    EXPECT_STREQ(dataset->GetDriver()->GetDescription(), "JDEM");
    ASSERT_EQ(dataset->GetRasterXSize(), 200);
    ASSERT_EQ(dataset->GetRasterYSize(), 200);
    std::vector<float> values(200 * 200);
    ASSERT_EQ(dataset->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, 200, 200, values.data(), 200, 200, GDT_Float32, 0, 0),
              CE_None);
    const auto rows = fields_of(mem_->at("533945.mem"), 9, true);
    for (int r = 0; r < 200; ++r) {
        for (int c = 0; c < 200; ++c) {
            ASSERT_FLOAT_EQ(values[static_cast<std::size_t>(r) * 200 + c], static_cast<float>(rows[r][c] * 0.1))
                << r << "," << c;
        }
    }
    double transform[6];
    ASSERT_EQ(dataset->GetGeoTransform(transform), CE_None);
    EXPECT_NEAR(transform[0], 139.625, 1e-9);
    EXPECT_NEAR(transform[3], 35.75, 1e-9);
}

TEST_F(converted_square, the_10_m_file_also_converts_to_complete_lem_sheets) {
    int complete = 0;
    for (const auto& [name, bytes] : *lem_) {
        if (!name.ends_with(".lem")) continue;
        const auto rows = fields_of(bytes, 10, false);
        ASSERT_EQ(rows.size(), 300u);
        bool full = true;
        for (const auto& row : rows) full &= std::count(row.begin(), row.end(), -9999) == 0;
        complete += full;
    }
    EXPECT_GT(complete, 10);
}

// Every deliverable of the kind imports the file unchanged: one line per sampled row,
// one point per sampled column, each at the file's value times the kind's scale.
void expect_imported_as_written(const deliverable& d, const std::string& text, const std::vector<std::vector<int>>& rows,
                                const std::string& path) {
    import_options options;
    options.path = path;
    const import_result result = run_import(d.kind, d.sample_step, text, options);
    const double scale = d.kind == elevation_file_kind::mem ? 0.01 : 0.1;
    const int row_count = static_cast<int>(rows.size()), column_count = static_cast<int>(rows[0].size());
    int line = -1, point = 0, lines = 0;
    for (const scene_call& call : result.scene.calls()) {
        if (call.what == scene_call::operation::open_line) {
            ++line;
            ++lines;
            point = 0;
        } else if (call.what == scene_call::operation::add_line_point) {
            const int r = line * d.sample_step, c = point * d.sample_step;
            ASSERT_LT(r, row_count);
            ASSERT_LT(c, column_count);
            if (rows[r][c] != -9999) {
                ASSERT_FLOAT_EQ(call.position.y, static_cast<float>(rows[r][c] * scale)) << d.name << " " << r << "," << c;
            }
            ++point;
        }
    }
    EXPECT_EQ(lines, (row_count + d.sample_step - 1) / d.sample_step) << d.name;
}

TEST_F(converted_square, every_plug_in_imports_the_converted_files) {
    const std::string& mem = mem_->at("533945.mem");
    const auto mem_rows = fields_of(mem, 9, true);
    std::string lem_name;
    for (const auto& [name, bytes] : *lem_) {
        if (name.ends_with(".lem")) lem_name = name;
    }
    ASSERT_FALSE(lem_name.empty());
    const std::string& lem = lem_->at(lem_name);
    const auto lem_rows = fields_of(lem, 10, false);
    for (const deliverable* d : all_deliverables) {
        if (d->kind == elevation_file_kind::mem) {
            expect_imported_as_written(*d, mem, mem_rows, "C:\\terrain\\533945.mem");
        } else if (d->kind == elevation_file_kind::lem) {
            expect_imported_as_written(*d, lem, lem_rows, "C:\\terrain\\" + lem_name);
        }
    }
    // The lem part is named by the sheet: the last 11 bytes of the path are the file name.
    import_options options;
    options.path = "C:\\terrain\\" + lem_name;
    const import_result result = run_import(elevation_file_kind::lem, 4, lem, options);
    EXPECT_EQ(result.scene.calls()[1].name, lem_name);
}

// Four 5 m files in one corner of a second-level square: the rest of the mem grid is
// missing, and only records that hold a value are flagged.
TEST(converted_mem, from_5_m_files_leaves_the_rest_of_the_square_missing_with_flags_to_match) {
    dem_folder folder;
    for (const char* mesh : {"53394500", "53394501", "53394510", "53394511"}) {
        folder.write(std::string(mesh) + ".xml", dem_file_text("DEM5A", mesh, tilted));
    }
    conversion_request request;
    request.inputs = {folder.path()};
    request.to = converted_kind::mem;
    const auto outputs = convert(request);
    ASSERT_TRUE(outputs.contains("533945.mem"));
    const std::string& text = outputs.at("533945.mem");
    const auto rows = fields_of(text, 9, true);
    const degree_box b = mesh_bounds("533945");
    int with_value = 0;
    for (int r = 0; r < 200; ++r) {
        bool any = false;
        for (int c = 0; c < 200; ++c) {
            const double lat = b.north - (r + 0.5) * 1.5 / 3600, lon = b.west + (c + 0.5) * 2.25 / 3600;
            // The four files cover 60" x 90" from the square's south-west corner.
            const bool covered = lat < b.south + 60.0 / 3600 && lon < b.west + 90.0 / 3600;
            if (covered) {
                ASSERT_NEAR(rows[r][c] / 10.0, tilted(lat, lon), tolerance) << r << "," << c;
            } else {
                ASSERT_EQ(rows[r][c], -9999) << r << "," << c;
            }
            any |= covered;
        }
        EXPECT_EQ(text[225 + static_cast<std::size_t>(r)], any ? '1' : '0') << "record " << r + 1;
        with_value += any;
    }
    EXPECT_EQ(with_value, 40);
}

}  // namespace
}  // namespace terrain
