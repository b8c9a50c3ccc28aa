#pragma once
// The survey authority's DEM products as the generator writes them: what one file
// covers and how finely. Written from the products' published descriptions, apart
// from the converter (which reads every size and type from the file itself), so
// that the files made here check its reading rather than echo it.
#include <array>
#include <string_view>

namespace terrain {

struct dem_product {
    std::string_view name;       // as in the download's file names: "DEM5A", "DEM10B", ...
    std::string_view type_text;  // the file's type element, UTF-8
    int mesh_level;              // 3: one third-level square (8-digit code, 45" x 30"); 2: second level (7.5' x 5')
    int columns;                 // the square's width in cells: 45" / 0.2" = 225, 450" / 0.4" = 1125, ...
    int rows;
};

// DEM5B and DEM5C share one type text: the letter is only in the file name.
inline constexpr std::array<dem_product, 6> dem_products{{
    {"DEM1A", "1mメッシュ（標高）", 3, 1125, 750},        // 0.04"
    {"DEM5A", "5mメッシュ（標高）", 3, 225, 150},          // 0.2"
    {"DEM5B", "5mメッシュ（数値地形）", 3, 225, 150},      // 0.2"
    {"DEM5C", "5mメッシュ（数値地形）", 3, 225, 150},      // 0.2"
    {"DEM10A", "10mメッシュ（火山標高）", 2, 1125, 750},   // 0.4"
    {"DEM10B", "10mメッシュ（標高）", 2, 1125, 750},       // 0.4"
}};

inline const dem_product* find_dem_product(std::string_view name) {
    for (const dem_product& p : dem_products) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace terrain
