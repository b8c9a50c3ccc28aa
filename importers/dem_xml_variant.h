#pragma once
// The survey authority's DEM products as a file names them in its type element, and
// the largest grid each one holds on its square.
#include <string_view>

namespace terrain {

struct dem_xml_variant {
    std::string_view type_utf8;       // the type text as files of 2016 and later write it
    std::string_view type_shift_jis;  // ... and as older files do
    int mesh_digits;                  // 8: a third-level square; 6: a second-level one
    int columns;                      // the product's grid on its square: 45" / 0.2" = 225, ...
    int rows;
};

// DEM5B and DEM5C share one type text, so one row serves both.
inline constexpr dem_xml_variant dem_xml_variants[] = {
    // DEM1A, 0.04"
    {"1m\xE3\x83\xA1\xE3\x83\x83\xE3\x82\xB7\xE3\x83\xA5\xEF\xBC\x88\xE6\xA8\x99\xE9\xAB\x98\xEF\xBC\x89",
     "1m\x83\x81\x83" "b\x83V\x83\x85\x81i\x95W\x8D\x82\x81j", 8, 1125, 750},
    // DEM5A, 0.2"
    {"5m\xE3\x83\xA1\xE3\x83\x83\xE3\x82\xB7\xE3\x83\xA5\xEF\xBC\x88\xE6\xA8\x99\xE9\xAB\x98\xEF\xBC\x89",
     "5m\x83\x81\x83" "b\x83V\x83\x85\x81i\x95W\x8D\x82\x81j", 8, 225, 150},
    // DEM5B and DEM5C, 0.2"
    {"5m\xE3\x83\xA1\xE3\x83\x83\xE3\x82\xB7\xE3\x83\xA5\xEF\xBC\x88\xE6\x95\xB0\xE5\x80\xA4\xE5\x9C\xB0\xE5\xBD\xA2\xEF\xBC\x89",
     "5m\x83\x81\x83" "b\x83V\x83\x85\x81i\x90\x94\x92l\x92n\x8C`\x81j", 8, 225, 150},
    // DEM10A, 0.4"
    {"10m\xE3\x83\xA1\xE3\x83\x83\xE3\x82\xB7\xE3\x83\xA5\xEF\xBC\x88\xE7\x81\xAB\xE5\xB1\xB1\xE6\xA8\x99\xE9\xAB\x98\xEF\xBC\x89",
     "10m\x83\x81\x83" "b\x83V\x83\x85\x81i\x89\xCE\x8ER\x95W\x8D\x82\x81j", 6, 1125, 750},
    // DEM10B, 0.4"
    {"10m\xE3\x83\xA1\xE3\x83\x83\xE3\x82\xB7\xE3\x83\xA5\xEF\xBC\x88\xE6\xA8\x99\xE9\xAB\x98\xEF\xBC\x89",
     "10m\x83\x81\x83" "b\x83V\x83\x85\x81i\x95W\x8D\x82\x81j", 6, 1125, 750},
};

// The variant whose type text, in the file's encoding, is `type`; null for none.
inline const dem_xml_variant* find_dem_xml_variant(std::string_view type, bool shift_jis) {
    for (const dem_xml_variant& v : dem_xml_variants) {
        if ((shift_jis ? v.type_shift_jis : v.type_utf8) == type) return &v;
    }
    return nullptr;
}

}  // namespace terrain
