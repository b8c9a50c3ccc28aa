#pragma once
// Synthetic DEM XML files in the survey authority's layout, for tests and samples: any
// product variant, UTF-8 or Shift_JIS, values starting late or ending early.
#include "tools/dem_convert/dem_tile.h"
#include "tools/sample_generator/dem_products.h"

#include <span>
#include <string>

namespace terrain {

struct dem_xml_options {
    const dem_product* variant = &dem_products[1];
    std::string mesh_code;                     // written as given; empty leaves the element out
    degree_box bounds;                         // the envelope, written to nine decimals
    std::string srs_name = "fguuid:jgd2011.bl";
    bool shift_jis = false;                    // the whole file in Shift_JIS, declared so
    bool crlf = false;                         // CR LF after every line
    int start_column = 0, start_row = 0;       // startPoint: the cell of the first tuple
    int left_out_at_end = 0;                   // tuples missing after the last one written
    std::string registered = "2016-10-01";     // the registration date (lfSpanFr); empty leaves it out
};

// A DEM file holding `metres` (rows x columns of the variant, north row first;
// missing_metres where there is no value). Each value gets a type word, so every word
// of the schema appears in a file of some size: missing values say データなし,
// 海水面 or 内水面, present ones mostly 地表面.
std::string dem_xml_text(const dem_xml_options& options, std::span<const float> metres);

}  // namespace terrain
