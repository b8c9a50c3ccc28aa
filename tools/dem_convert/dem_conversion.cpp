#include "tools/dem_convert/dem_conversion.h"

#include "tools/dem_convert/dem_index.h"
#include "tools/dem_convert/dem_xml_reader.h"
#include "tools/dem_convert/elevation_text.h"
#include "tools/dem_convert/gdal_setup.h"
#include "tools/dem_convert/grid_warp.h"
#include "tools/dem_convert/plane_zone.h"
#include "tools/geography/base_map_sheet.h"
#include "tools/geography/lem_companion.h"
#include "tools/geography/mesh_square.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

namespace terrain {
namespace {

// "基盤地図情報" (fundamental geospatial data), the source's name in the mem header.
constexpr char source_word_shift_jis[] = "\x8a\xee\x94\xd5\x92\x6e\x90\x7d\x8f\xee\x95\xf1";

// Inputs under each output, outputs in order north to south, then west to east.
using output_key = std::pair<int, int>;
using output_plan = std::map<output_key, std::vector<std::size_t>>;

// Around a file, the outputs whose cells may take a value from it: its own area and
// two of its cells beyond.
double margin_degrees(const dem_header& header) {
    return 2.5 * std::max(header.column_spacing(), header.row_spacing());
}

xy_box bounds_box(const dem_header& header, double margin) {
    return {header.bounds.west - margin, header.bounds.south - margin, header.bounds.east + margin,
            header.bounds.north + margin};
}

expected<int> choose_zone(const std::vector<indexed_dem>& index, std::optional<int> forced) {
    if (forced) {
        if (*forced < first_plane_zone || *forced > last_plane_zone) return bad_input("--zone must be 1 to 19");
        return *forced;
    }
    std::set<int> zones;
    for (const indexed_dem& dem : index) {
        const degree_box& b = dem.header.bounds;
        const auto zone = plane_zone_for({(b.south + b.north) / 2, (b.west + b.east) / 2});
        if (!zone) return problem{exit_bad_input, dem.source.name(), "lies in no plane rectangular zone"};
        zones.insert(*zone);
    }
    if (zones.size() > 1) {
        std::string list;
        for (int zone : zones) list += (list.empty() ? "" : ", ") + std::to_string(zone);
        return bad_input("the inputs lie in plane rectangular zones " + list +
                       ": convert each zone on its own, or give --zone N to put them all in one");
    }
    return *zones.begin();
}

expected<output_plan> plan_sheets(const std::vector<indexed_dem>& index, int zone) {
    output_plan plan;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const dem_header& h = index[i].header;
        const xy_box plane = transformed_box(geographic_epsg(h.datum), bounds_box(h, margin_degrees(h)),
                                             plane_zone_epsg(zone));
        const auto north_west = sheet_containing(zone, {plane.max_y, plane.min_x});
        const auto south_east = sheet_containing(zone, {plane.min_y, plane.max_x});
        if (!north_west || !south_east) {
            return problem{exit_bad_input, index[i].source.name(),
                           "lies outside the base-map sheets of zone " + std::to_string(zone)};
        }
        for (int row = north_west->row; row <= south_east->row; ++row) {
            for (int column = north_west->column; column <= south_east->column; ++column) {
                plan[{row, column}].push_back(i);
            }
        }
    }
    return plan;
}

expected<output_plan> plan_squares(const std::vector<indexed_dem>& index) {
    output_plan plan;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const dem_header& h = index[i].header;
        const xy_box box =
            transformed_box(geographic_epsg(h.datum), bounds_box(h, margin_degrees(h)), jgd2011_geographic);
        const auto north_west = mesh_square_containing({box.max_y, box.min_x}, mesh_level::second);
        const auto south_east = mesh_square_containing({box.min_y, box.max_x}, mesh_level::second);
        if (!north_west || !south_east) {
            return problem{exit_bad_input, index[i].source.name(), "lies outside the mesh codes"};
        }
        for (int north = north_west->north_index; north >= south_east->north_index; --north) {
            for (int east = north_west->east_index; east <= south_east->east_index; ++east) {
                plan[{-north, east}].push_back(i);
            }
        }
    }
    return plan;
}

// Parsed inputs kept for the outputs after this one, the least recently used dropped
// first once they hold more than the budget.
class tile_cache {
public:
    tile_cache(const std::vector<indexed_dem>& index, dem_source_reader& reader, std::size_t budget)
        : index_(index), reader_(reader), budget_(budget) {}

    expected<std::vector<const dem_tile*>> tiles_for(const std::vector<std::size_t>& wanted) {
        ++clock_;
        std::vector<const dem_tile*> tiles;
        for (std::size_t i : wanted) {
            auto found = kept_.find(i);
            if (found == kept_.end()) {
                auto text = reader_.read(index_[i].source);
                if (!text) return about(index_[i].source.name(), text.error());
                auto tile = read_dem_xml(*text);
                if (!tile) return about(index_[i].source.name(), tile.error());
                bytes_ += tile->metres.size() * sizeof(float);
                found = kept_.emplace(i, entry{std::move(*tile), 0}).first;
                ++files_read_;
            }
            found->second.last_used = clock_;
            tiles.push_back(&found->second.tile);
        }
        drop_beyond_budget();
        return tiles;
    }

    int files_read() const { return files_read_; }

private:
    struct entry {
        dem_tile tile;
        std::uint64_t last_used;
    };

    void drop_beyond_budget() {
        while (bytes_ > budget_) {
            auto oldest = kept_.end();
            for (auto it = kept_.begin(); it != kept_.end(); ++it) {
                if (it->second.last_used < clock_ && (oldest == kept_.end() || it->second.last_used < oldest->second.last_used)) {
                    oldest = it;
                }
            }
            if (oldest == kept_.end()) return;  // everything is in use by this output
            bytes_ -= oldest->second.tile.metres.size() * sizeof(float);
            kept_.erase(oldest);
        }
    }

    const std::vector<indexed_dem>& index_;
    dem_source_reader& reader_;
    std::size_t budget_;
    std::unordered_map<std::size_t, entry> kept_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
    int files_read_ = 0;
};

bool holds_any_value(const std::vector<float>& values) {
    return std::any_of(values.begin(), values.end(), [](float v) { return v != missing_metres; });
}

int count_out_of_range(const std::vector<float>& values) {
    return static_cast<int>(std::count_if(values.begin(), values.end(), [](float v) {
        return v != missing_metres && elevation_field_value(v) == -9999;
    }));
}

mem_header_facts facts_of(const std::vector<indexed_dem>& index, const std::vector<std::size_t>& members) {
    std::string oldest, newest;
    for (std::size_t i : members) {
        const std::string& date = index[i].header.registered;
        if (date.size() < 4 || !std::all_of(date.begin(), date.begin() + 4, [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        const std::string year = date.substr(0, 4);
        if (oldest.empty() || year < oldest) oldest = year;
        if (newest.empty() || year > newest) newest = year;
    }
    return {oldest, newest, newest, source_word_shift_jis};
}

}  // namespace

expected<conversion_summary> convert_dem_files(const conversion_request& request,
                                              const std::function<bool(converted_file&&)>& write) {
    use_gdal();
    dem_source_reader reader;
    auto indexed = index_dem_files(request.inputs, reader);
    if (!indexed) return indexed.error();
    const std::vector<indexed_dem>& index = *indexed;

    conversion_summary summary;
    summary.dem_files = static_cast<int>(index.size());
    if (request.to == converted_kind::lem) {
        auto zone = choose_zone(index, request.zone);
        if (!zone) return zone.error();
        summary.zone = *zone;
    }
    const expected<output_plan> planned =
        request.to == converted_kind::lem ? plan_sheets(index, summary.zone) : plan_squares(index);
    if (!planned) return planned.error();

    tile_cache cache(index, reader, request.kept_grid_bytes);
    for (const auto& [key, members] : *planned) {
        auto tiles = cache.tiles_for(members);
        if (!tiles) return tiles.error();
        target_grid target;
        std::optional<base_map_sheet> sheet;
        std::optional<mesh_square> square;
        if (request.to == converted_kind::lem) {
            sheet = base_map_sheet{summary.zone, key.first, key.second};
            const plane_rectangle bounds = sheet_bounds(*sheet);
            target = {plane_zone_epsg(summary.zone), bounds.west, bounds.north, 5, 5, lem_columns, lem_rows};
        } else {
            square = mesh_square{mesh_level::second, -key.first, key.second};
            const lat_lon south_west = south_west_corner(*square), north_east = north_east_corner(*square);
            target = {jgd2011_geographic, south_west.longitude, north_east.latitude, 2.25 / 3600, 1.5 / 3600,
                      mem_points, mem_points};
        }
        auto warped = warp_tiles(target, *tiles);
        if (!warped) return warped.error();
        const std::vector<float>& values = *warped;
        if (!holds_any_value(values)) {
            ++summary.empty_outputs;
            continue;
        }
        summary.values_out_of_range += count_out_of_range(values);
        ++summary.outputs;
        if (sheet) {
            const std::string code = format_base_map_sheet_code(*sheet);
            if (!write({code + ".lem", lem_text(values, lem_columns, lem_rows)})) return summary;
            if (!write({code + ".csv", format_lem_companion(companion_of_sheet(*sheet))})) return summary;
        } else {
            const std::string text = mem_text(*square, values, facts_of(index, members));
            if (!write({format_mesh_code(*square) + ".mem", text})) return summary;
        }
    }
    return summary;
}

}  // namespace terrain
