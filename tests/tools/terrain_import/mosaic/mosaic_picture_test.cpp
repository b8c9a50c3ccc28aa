// The mosaic's picture is a map with north up and west on the left: four flat tiles of
// known elevations show each its own tint in its own quarter, and missing cells hatched.
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/synthetic_terrain.h"
#include "tools/terrain_import/formats/relief_palette.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace terrain {

namespace {

// A full 200 x 200 tile at one elevation (tenths of a metre), the cells of the first
// `missing_rows` records written as missing.
std::string flat_mem(const std::string& code, int tenths, int missing_rows = 0) {
    synthetic_terrain_options options;
    options.mesh_code = code;
    options.rows = 0;
    options.announced_records = 200;
    std::string text = synthetic_mem_text(options);
    for (int k = 0; k < 200; ++k) {
        char field[16];
        std::snprintf(field, sizeof field, "%s%03d", code.c_str(), k + 1);
        text += field;
        std::snprintf(field, sizeof field, "%5d", k < missing_rows ? -9999 : tenths);
        for (int j = 0; j < 200; ++j) text += field;
        text += "\r\n";
    }
    return text;
}

std::uint32_t pixel_at(cairo_surface_t* image, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] & 0xFFFFFF;
}

std::uint32_t packed(rgb c) {
    auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

TEST(mosaic_picture, is_a_map_with_north_up_each_tile_in_its_place) {
    const scratch_folder folder;
    folder.write("533955.mem", flat_mem("533955", 10000));     // north-west: 1,000 m, the highest
    folder.write("533956.mem", flat_mem("533956", 5500));      // north-east: 550 m, half way
    folder.write("533945.mem", flat_mem("533945", 1000));      // south-west: 100 m, the lowest
    folder.write("533946.mem", flat_mem("533946", 1000, 100));  // south-east: its northern half missing
    const std::string png = folder / "map.png";
    const tool_result result = run_tool({folder.path().string(), "--mosaic-preview", png});
    ASSERT_EQ(result.exit_code, 0) << result.errors;

    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // 2,000 x 2,000 host units fit 900 x 900 pixels (at most 1,200 x 900); the page is
    // 900 + 2 x 24 wide, the map 24 pixels in and 96 down.
    EXPECT_EQ(cairo_image_surface_get_width(image), 948);
    const auto at = [&](double x, double y) { return pixel_at(image, 24 + static_cast<int>(x), 96 + static_cast<int>(y)); };
    // Flat ground is lit fully: the tint of its share of the range 100 to 1,000 m.
    EXPECT_EQ(at(225, 225), packed(land_tint(1.0))) << "north-west";
    EXPECT_EQ(at(675, 225), packed(land_tint(0.5))) << "north-east";
    EXPECT_EQ(at(225, 675), packed(land_tint(0.0))) << "south-west";
    EXPECT_EQ(at(675, 790), packed(land_tint(0.0))) << "south-east, its southern half";
    const std::uint32_t hatched = at(675, 560);
    EXPECT_TRUE(hatched == packed(missing_fill) || hatched == packed(missing_hatch)) << std::hex << hatched;
    cairo_surface_destroy(image);
}

}  // namespace

}  // namespace terrain
