/*
 * Converts indexed DEM inputs into lem sheets or mem squares and hands them to the caller one at a
 * time. Inputs are indexed from their heads and ranked, and for lem one plane zone is chosen. A
 * plan then maps each output key to the inputs whose widened bounds reach it, sorted north to
 * south, then west to east. Outputs are made in groups of twice the job count: tile_cache loads
 * the group's inputs, make_output warps them onto each output's grid in parallel, and results are
 * handed over in plan order. The cache persists across groups, so an input shared by neighbouring
 * groups is parsed once while it fits the byte budget.
 */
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
#include "tools/tool_support/resource_failure.h"

#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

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
    // Using the larger spacing keeps the margin wide enough on both axes: spacings of 0.0002 and
    // 0.0001 degrees give 0.0005 degrees on every side.
    return 2.5 * std::max(header.column_spacing(), header.row_spacing());
}

// The file's bounds in degrees, widened by the margin on every side, in the order west, south,
// east, north.
xy_box bounds_box(const dem_header& header, double margin) {
    return {header.bounds.west - margin, header.bounds.south - margin, header.bounds.east + margin,
            header.bounds.north + margin};
}

// A forced zone is only checked against the range, not against where the inputs lie. Otherwise
// each input's zone comes from the centre of its bounds, and all inputs must share one zone.
expected<int> choose_zone(const std::vector<indexed_dem>& index, std::optional<int> forced) {
    if (forced) {
        if (*forced < first_plane_zone || *forced > last_plane_zone) return bad_input("--zone must be 1 to 19");
        return *forced;
    }
    std::set<int> zones;
    for (const indexed_dem& dem : index) {
        const degree_box& b = dem.header.bounds;
        const expected<std::optional<int>> zone = plane_zone_for({(b.south + b.north) / 2, (b.west + b.east) / 2});
        if (!zone) return zone.error();
        // An empty zone, unlike an error, means the centre lies in none of the zones.
        if (!*zone) return problem{exit_bad_input, dem.source.name(), "lies in no plane rectangular zone"};
        zones.insert(**zone);
    }
    if (zones.size() > 1) {
        std::string list;
        // The set is ordered, so inputs in zones 10 and 9 are listed as "9, 10".
        for (int zone : zones) list += (list.empty() ? "" : ", ") + std::to_string(zone);
        return bad_input("the inputs lie in plane rectangular zones " + list +
                       ": convert each zone on its own, or give --zone N to put them all in one");
    }
    return *zones.begin();
}

// Each input's widened box is carried into the zone's plane coordinates. The sheets holding its
// north-west and south-east corners bound a rectangle of sheets, and each sheet in it gets the
// input's index. Rows grow southward, so the keys sort north to south, and each member list stays
// in index order.
expected<output_plan> plan_sheets(const std::vector<indexed_dem>& index, int zone) {
    output_plan plan;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const dem_header& h = index[i].header;
        const expected<xy_box> transformed =
            transformed_box(geographic_epsg(h.datum), bounds_box(h, margin_degrees(h)), plane_zone_epsg(zone));
        if (!transformed) return transformed.error();
        const xy_box& plane = *transformed;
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

// The same for mem squares on JGD2011 latitude and longitude. north_index grows northward, so the
// loop counts down and the key stores its negation: indices 5 and 4 become -5 and -4, and -5 sorts
// first.
expected<output_plan> plan_squares(const std::vector<indexed_dem>& index) {
    output_plan plan;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const dem_header& h = index[i].header;
        const expected<xy_box> transformed =
            transformed_box(geographic_epsg(h.datum), bounds_box(h, margin_degrees(h)), jgd2011_geographic);
        if (!transformed) return transformed.error();
        const xy_box& box = *transformed;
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

// Parsed inputs kept for the outputs after these, the least recently used dropped first
// once they hold more than the budget. The files a group of outputs needs are read one
// after another (archives are read by one reader) and parsed on every core.
class tile_cache {
public:
    // jobs_ is at least 1, so the batch step in load() is never zero.
    tile_cache(const std::vector<indexed_dem>& index, dem_source_reader& reader, std::size_t budget, int jobs)
        : index_(index), reader_(reader), budget_(budget), jobs_(std::max(jobs, 1)) {}

    // Makes sure every input of `wanted` is parsed and kept until the next call.
    expected<void> load(const std::set<std::size_t>& wanted) {
        // Each call advances the clock, so entries found or loaded now carry the current value,
        // and drop_beyond_budget() spares exactly those.
        ++clock_;
        std::vector<std::size_t> missing;
        for (std::size_t i : wanted) {
            auto found = kept_.find(i);
            if (found == kept_.end()) {
                missing.push_back(i);
            } else {
                found->second.last_used = clock_;
            }
        }
        // A few texts at a time: each can be tens of megabytes.
        for (std::size_t first = 0; first < missing.size(); first += static_cast<std::size_t>(jobs_)) {
            const std::size_t end = std::min(missing.size(), first + static_cast<std::size_t>(jobs_));
            std::vector<std::string> texts;
            for (std::size_t k = first; k < end; ++k) {
                auto text = reader_.read(index_[missing[k]].source);
                if (!text) return about(index_[missing[k]].source.name(), text.error());
                texts.push_back(std::move(*text));
            }
            // One slot per text, written only by its own task, so parallel writes never share a
            // slot; the optional lets each slot start empty.
            std::vector<std::optional<expected<dem_tile>>> parsed(texts.size());
            while_threads_do("reading the DEM XML files", [&] {
                tbb::parallel_for(std::size_t{0}, texts.size(), [&](std::size_t k) { parsed[k] = read_dem_xml(texts[k]); });
            });
            for (std::size_t k = first; k < end; ++k) {
                expected<dem_tile>& tile = *parsed[k - first];
                // Errors are checked in the order of missing, which follows the set's ascending
                // indices, so the same input is named whatever the thread timing.
                if (!tile) return about(index_[missing[k]].source.name(), tile.error());
                // Only the elevation floats count towards the budget.
                bytes_ += tile->metres.size() * sizeof(float);
                kept_.emplace(missing[k], entry{std::move(*tile), clock_});
            }
        }
        // Eviction runs only after every load, so the cache can exceed the budget while a group is
        // being loaded.
        drop_beyond_budget();
        return {};
    }

    // The parsed inputs, each loaded by the last call of load(), with their ranks.
    std::vector<ranked_tile> tiles(const std::vector<std::size_t>& members, const std::vector<source_rank>& ranks) const {
        std::vector<ranked_tile> tiles;
        for (std::size_t i : members) tiles.push_back({&kept_.at(i).tile, &ranks[i]});
        return tiles;
    }

private:
    struct entry {
        dem_tile tile;
        std::uint64_t last_used;
    };

    void drop_beyond_budget() {
        // Each round scans for the smallest last_used below the current clock. When only entries
        // of the current call remain, it stops over budget: a group needing 120 MiB under a 96 MiB
        // budget keeps all 120 MiB.
        while (bytes_ > budget_) {
            auto oldest = kept_.end();
            for (auto it = kept_.begin(); it != kept_.end(); ++it) {
                if (it->second.last_used < clock_ && (oldest == kept_.end() || it->second.last_used < oldest->second.last_used)) {
                    oldest = it;
                }
            }
            if (oldest == kept_.end()) return;  // everything is in use by these outputs
            bytes_ -= oldest->second.tile.metres.size() * sizeof(float);
            kept_.erase(oldest);
        }
    }

    const std::vector<indexed_dem>& index_;
    dem_source_reader& reader_;
    std::size_t budget_;
    int jobs_;
    std::unordered_map<std::size_t, entry> kept_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
};

bool holds_any_value(const std::vector<float>& values) {
    return std::any_of(values.begin(), values.end(), [](float v) { return v != missing_metres; });
}

// Counts cells that hold a value which elevation_field_value still turns into -9999, the marker
// for a value its field cannot hold.
int count_out_of_range(const std::vector<float>& values) {
    return static_cast<int>(std::count_if(values.begin(), values.end(), [](float v) {
        return v != missing_metres && elevation_field_value(v) == -9999;
    }));
}

// Takes the oldest and newest registration years from the first four characters of each member's
// date, skipping dates that do not start with four digits. Four-digit strings compare like
// numbers, so "2016-03" and "2019-11" give "2016" and "2019"; with no usable date both stay empty.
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

// What one output became: its values and text, or nothing when no input gave it a value.
struct made_output {
    std::optional<converted_output> output;
    int values_out_of_range = 0;
    std::map<source_kind, std::int64_t> cells_by_kind;
};

// For lem the target grid is a 5 m grid in the zone's plane starting at the sheet's west and north
// edges. For mem it starts at the square's north-west corner with cells of 2.25/3600 = 0.000625 by
// 1.5/3600 ≈ 0.000417 degrees, and the key's row is negated back into the north index.
expected<made_output> make_output(const output_key& key, const std::vector<ranked_tile>& tiles,
                                  const std::vector<indexed_dem>& index, const std::vector<std::size_t>& members,
                                  converted_kind to, int zone) {
    target_grid target;
    converted_output output;
    if (to == converted_kind::lem) {
        output.sheet = base_map_sheet{zone, key.first, key.second};
        const plane_rectangle bounds = sheet_bounds(*output.sheet);
        target = {plane_zone_epsg(zone), bounds.west, bounds.north, 5, 5, lem_columns, lem_rows};
    } else {
        output.square = mesh_square{mesh_level::second, -key.first, key.second};
        const lat_lon south_west = south_west_corner(*output.square), north_east = north_east_corner(*output.square);
        target = {jgd2011_geographic, south_west.longitude, north_east.latitude, 2.25 / 3600, 1.5 / 3600,
                  mem_points, mem_points};
    }
    const expected<warped_grid> warped = warp_tiles(target, tiles);
    if (!warped) return warped.error();
    const std::vector<float>& values = warped->values;
    made_output made;
    // An output without any value returns with no output and zero counts, so the caller counts it
    // as empty and adds nothing to the summary.
    if (!holds_any_value(values)) return made;
    made.cells_by_kind = warped->cells_by_kind;
    made.values_out_of_range = count_out_of_range(values);
    if (output.sheet) {
        const std::string code = format_base_map_sheet_code(*output.sheet);
        output.name = code + ".lem";
        output.text = lem_text(values, lem_columns, lem_rows);
        output.companion_name = code + ".csv";
        output.companion_text = format_lem_companion(companion_of_sheet(*output.sheet));
    } else {
        output.name = format_mesh_code(*output.square) + ".mem";
        output.text = mem_text(*output.square, values, facts_of(index, members));
    }
    output.cells_by_kind = made.cells_by_kind;
    output.cells_outside_files = warped->cells_outside_files;
    made.output = std::move(output);
    return made;
}

}  // namespace

// Up to three inputs are all named; beyond that, the first two and a count are given, so five
// inputs give "a, b and 3 more inputs". No inputs give an empty text.
std::string inputs_text(const std::vector<std::string>& inputs) {
    constexpr std::size_t named = 3;
    std::string text;
    const std::size_t shown = inputs.size() <= named ? inputs.size() : named - 1;
    for (std::size_t k = 0; k < shown; ++k) {
        // " and " joins only the last input; when some inputs are left out, k + 1 never reaches
        // the input count, so the named ones are joined by commas.
        if (k > 0) text += k + 1 == inputs.size() ? " and " : ", ";
        text += inputs[k];
    }
    if (shown < inputs.size()) text += " and " + std::to_string(inputs.size() - shown) + " more inputs";
    return text;
}

expected<conversion_summary> convert_dem_files(const conversion_request& request,
                                              const std::function<expected<void>(converted_output&&)>& take) {
    // GDAL must be ready before any transform or warp below.
    if (expected<void> ready = use_gdal(); !ready) return ready.error();
    dem_source_reader reader;
    auto indexed = index_dem_files(request.inputs, reader);
    if (!indexed) return indexed.error();
    const std::vector<indexed_dem>& index = *indexed;

    conversion_summary summary;
    summary.dem_files = static_cast<int>(index.size());
    std::vector<source_rank> ranks;
    // ranks[i] belongs to index[i], and tiles() relies on that alignment.
    for (const indexed_dem& dem : index) ranks.push_back(rank_of(dem.header, dem.source.name()));
    if (request.to == converted_kind::lem) {
        auto zone = choose_zone(index, request.zone);
        if (!zone) return zone.error();
        summary.zone = *zone;
    }
    // For mem, summary.zone stays 0.
    const expected<output_plan> planned =
        request.to == converted_kind::lem ? plan_sheets(index, summary.zone) : plan_squares(index);
    if (!planned) return planned.error();
    // Copied into a vector so groups can be taken by position, in the map's key order.
    const std::vector<std::pair<output_key, std::vector<std::size_t>>> outputs(planned->begin(), planned->end());

    // A few outputs per job at a time: their inputs loaded together, the outputs made
    // on every core, then handed over in order.
    const int jobs = std::max(request.jobs, 1);
    // With jobs 4 a group is 8 outputs, so 20 outputs go as 0-7, 8-15 and 16-19.
    const std::size_t group = 2 * static_cast<std::size_t>(jobs);
    // Caps TBB's threads at the job count for as long as this object lives, for parsing and
    // warping alike.
    const tbb::global_control parallelism(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(jobs));
    tile_cache cache(index, reader, request.kept_grid_bytes, jobs);
    for (std::size_t first = 0; first < outputs.size(); first += group) {
        const std::size_t end = std::min(outputs.size(), first + group);
        std::set<std::size_t> wanted;
        // The set merges inputs shared by outputs of the group, so each is loaded once.
        for (std::size_t k = first; k < end; ++k) wanted.insert(outputs[k].second.begin(), outputs[k].second.end());
        if (expected<void> loaded = cache.load(wanted); !loaded) return loaded.error();

        std::vector<std::optional<expected<made_output>>> made(end - first);
        while_threads_do("converting the DEM XML files", [&] {
            tbb::parallel_for(first, end, [&](std::size_t k) {
                const auto& [key, members] = outputs[k];
                // No load() runs while the group is made, so the tasks only read the cache through
                // tiles().
                made[k - first] = make_output(key, cache.tiles(members, ranks), index, members, request.to, summary.zone);
            });
        });
        // Results are taken in plan order whatever order the tasks finished in. The first error in
        // that order ends the conversion, after the outputs before it were already handed over.
        for (std::size_t k = first; k < end; ++k) {
            expected<made_output>& result = *made[k - first];
            if (!result) return result.error();
            if (result->output) {
                summary.values_out_of_range += result->values_out_of_range;
                for (const auto& [kind, cells] : result->cells_by_kind) summary.cells_by_kind[kind] += cells;
                ++summary.outputs;
                if (expected<void> taken = take(std::move(*result->output)); !taken) return taken.error();
            } else {
                ++summary.empty_outputs;
            }
            // Progress counts written and empty outputs alike, as positions in the whole plan.
            if (request.progress) request.progress(k + 1, outputs.size());
        }
    }
    // A run whose every planned output was empty is a problem, not a success.
    if (summary.outputs == 0) {
        return problem{exit_bad_input, inputs_text(request.inputs),
                       std::string("holds no elevation value that converts to a ") +
                           (request.to == converted_kind::lem ? "lem sheet" : "mem square") + ": nothing to convert"};
    }
    return summary;
}

}  // namespace terrain
