#pragma once
// The survey authority's DEM products: what each file covers and how finely.
#include <array>
#include <string_view>

namespace terrain {

struct dem_variant {
    std::string_view name;       // as in the download's file names: "DEM5A", "DEM10B", ...
    std::string_view type_text;  // the file's type element, UTF-8
    int mesh_level;              // 3: one third-level square (8-digit code); 2: second level
    int columns;
    int rows;
};

// DEM5B and DEM5C share one type text: the letter is only in the file name.
inline constexpr std::array<dem_variant, 6> dem_variants{{
    {"DEM1A", "1mメッシュ（標高）", 3, 1125, 750},
    {"DEM5A", "5mメッシュ（標高）", 3, 225, 150},
    {"DEM5B", "5mメッシュ（数値地形）", 3, 225, 150},
    {"DEM5C", "5mメッシュ（数値地形）", 3, 225, 150},
    {"DEM10A", "10mメッシュ（火山標高）", 2, 1125, 750},
    {"DEM10B", "10mメッシュ（標高）", 2, 1125, 750},
}};

// Every type word a value may carry (schema 4 and the two of schema 5).
inline constexpr std::array<std::string_view, 8> dem_type_words{
    "地表面", "表層面", "海水面", "内水面", "データなし", "その他", "海水底面", "内水底面"};

inline const dem_variant* find_dem_variant(std::string_view name) {
    for (const dem_variant& v : dem_variants) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

}  // namespace terrain
