/*
 * Parses the command line with CLI11 into one of three results: a run_request for importing, a
 * convert_request for the convert subcommand, or help or version text to print. Numbers and names
 * are taken as plain strings and checked afterwards by the parse_ and check_ helpers, so each bad
 * value becomes a problem with exit code 2 that names the option. Whether an option was given is
 * read from its CLI::Option count or from an optional text, not from an empty string. checked runs
 * the checks in a fixed order and returns the first problem it finds.
 */
#include "tools/terrain_import/cli/command_line.h"

#include "tools/terrain_import/import/deliverable_choice.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace terrain {

namespace {

// Shown by --help for the import command.
constexpr const char* description = R"(Imports 50 m mesh (.mem) and 5 m mesh (.lem) elevation files through the
importer of one of the six deliverables, the way the host imports them, and writes
what the host's scene would receive.

One file: the geometry (-o, --format), a picture (--preview) and a summary (--info).
Without any of them the trace of the host calls goes to standard output.

Many files (several FILEs, folders, --list): a geometry file and a picture per tile in
--output-dir, and a mosaic of every tile placed where it belongs (--mosaic,
--mosaic-preview, --placements), on every core, with a progress bar on a terminal.

Survey authority DEM XML files (.xml, and .zip files of them) are converted in memory
first, all of a run's together, as terrain-import convert would: to the lem sheets, or
to the mem squares when only a vantor deliverable is asked for. Each sheet or square is
a tile; an input that gives several takes the options of many files. To keep the
converted files: terrain-import convert --help.

Exit codes: 0 done; 1 an output could not be written; 2 bad input file or arguments,
or no tile could be imported; 3 some tiles were skipped or left out of the mosaic.)";

// The footer of terrain-import convert --help.
constexpr const char* convert_description = R"(Converts the survey authority's DEM XML files (5 m, 10 m and 1 m; single files,
ZIP files, ZIPs inside ZIPs, folders of them) into files the plug-ins import:
  --to lem  5 m grids on the level-2500 base-map sheets of one plane rectangular zone
            (JGD2011): <sheet code>.lem and its <sheet code>.csv, for qelmar5/10/20;
  --to mem  50 m grids on second-level mesh squares (JGD2011 latitude/longitude):
            <mesh code>.mem, for vantor50/100/200.
Values are resampled bilinearly; -9999 where no input value is near.

Exit codes: 0 done; 1 an output could not be written; 2 bad input or arguments.)";

// The help texts and the messages in the parsers spell these bounds out as well, so a change to a
// bound has to be made in those places too.
constexpr double least_exaggeration = 0.01, most_exaggeration = 1000;
constexpr int most_jobs = 1024;
constexpr int first_zone = 1, last_zone = 19;

// "a, b or c"
std::string alternatives(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // For example, {"obj", "ply", "csv"} gives "obj, ply or csv"; a single name comes out
        // alone and an empty list gives an empty string.
        if (k > 0) out += k + 1 == names.size() ? " or " : ", ";
        out += names[k];
    }
    return out;
}

// Listed in the order geometry_formats holds them.
std::vector<std::string> format_names() {
    std::vector<std::string> names;
    for (const geometry_format& format : geometry_formats()) names.emplace_back(format.name);
    return names;
}

// DEM XML deliverables are left out because check_deliverables refuses them.
std::vector<std::string> deliverable_names() {
    std::vector<std::string> names;
    for (const deliverable* d : all_deliverables) {
        if (d->kind != elevation_file_kind::dem_xml) names.emplace_back(d->name);
    }
    return names;
}

// Every argument error has exit code 2.
problem bad_argument(const std::string& option, const std::string& message) {
    return {exit_bad_input, option, message};
}

// from_chars takes no leading '+' or spaces. With "1e999" it reports result_out_of_range and
// leaves value at 0, which the range check then refuses. "inf" reads as infinity and fails the
// upper bound.
expected<double> parse_exaggeration(const std::string& text) {
    const std::string option = "--vertical-exaggeration";
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
        return bad_argument(option, "\"" + text + "\" is not a number");
    }
    // NaN compares false with everything: only a number inside the range passes.
    if (!(value >= least_exaggeration && value <= most_exaggeration)) {
        return bad_argument(option, text + " is not in the range 0.01 to 1000");
    }
    return value;
}

// The base is written as a float, as every coordinate is: a number that a double holds
// but a float does not (-1e39) would become an infinite vertex.
expected<double> parse_solid_base(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unlike the exaggeration, any from_chars error is refused here, so "1e999" is reported as not
    // an elevation.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return bad_argument("--solid", "\"" + text + "\" is not an elevation in metres");
    }
    // For example, "-1e39" passes the double check above but is refused here.
    if (!std::isfinite(static_cast<float>(value))) {
        return bad_argument("--solid", text + " is beyond the elevations a mesh can hold (single-precision floats)");
    }
    return value;
}

// A whole number from `low` to `high` in the type it is used in, written as digits alone
// (no sign, no spaces): what every whole-number option takes.
expected<int> parse_whole_number(const std::string& option, const std::string& text, int low, int high) {
    // from_chars reads a leading '-', so "-3" is a number and is refused as out of range; "+3" or
    // " 3" fails at the first character and is refused as not a whole number. "99999999999"
    // overflows an int and is refused as out of range.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
        return bad_argument(option, "\"" + text + "\" is not a whole number");
    }
    if (error == std::errc::result_out_of_range || value < low || value > high) {
        return bad_argument(option, text + " is not in the range " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

// !(value >= 0) refuses both negative numbers and NaN, and isfinite refuses infinity; "0" is
// accepted.
expected<double> parse_max_error(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0) ||
        !std::isfinite(value)) {
        return bad_argument("--max-error", "\"" + text + "\" is not a distance in metres, 0 or more");
    }
    return value;
}

// For an unsigned type from_chars refuses a leading '-', so "-1" is not a whole number; "0" is
// refused by the lower bound.
expected<std::size_t> parse_max_triangles(const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) {
        return bad_argument("--max-triangles", "\"" + text + "\" is not a whole number, 1 or more");
    }
    return value;
}

// Both --jobs and --zone go through the same digits-only check, each with its own range.
expected<int> parse_jobs(const std::string& text) { return parse_whole_number("--jobs", text, 1, most_jobs); }

expected<int> parse_zone(const std::string& text) { return parse_whole_number("--zone", text, first_zone, last_zone); }

// What the geometry options took as plain text; empty when an option is not given, so
// that an option given an empty text is refused rather than ignored.
struct geometry_texts {
    std::optional<std::string> solid_base, units, max_error, max_triangles;
};

// Runs after the solid base is parsed, so wants_surface already sees --solid. The problem names
// --max-error when it was given, otherwise --max-triangles.
expected<void> check_simplification(geometry_options& geometry, const geometry_texts& texts) {
    if (texts.max_error) {
        const expected<double> bound = parse_max_error(*texts.max_error);
        if (!bound) return bound.error();
        geometry.max_error = *bound;
    }
    if (texts.max_triangles) {
        const expected<std::size_t> count = parse_max_triangles(*texts.max_triangles);
        if (!count) return count.error();
        geometry.max_triangles = *count;
    }
    if (geometry.simplifies() && !geometry.wants_surface()) {
        return bad_argument(texts.max_error ? "--max-error" : "--max-triangles",
                            "simplifies a surface: add --surface (or --solid BASE)");
    }
    return {};
}

expected<void> check_geometry(run_request& options, const geometry_texts& texts) {
    geometry_options& geometry = options.geometry;
    if (texts.solid_base) {
        const expected<double> base = parse_solid_base(*texts.solid_base);
        if (!base) return base.error();
        geometry.solid_base = *base;
        // The text is kept as typed next to the parsed value.
        geometry.solid_base_text = *texts.solid_base;
    }
    if (texts.units) {
        const std::string& units = *texts.units;
        // "metres" and "meters" both select metres. An empty text is shown as "" in the message,
        // so the user can see what was given.
        if (units != "host" && units != "metres" && units != "meters") {
            const std::string name = units.empty() ? "\"\"" : units;
            return bad_argument("--units", "no units are called " + name + " (host or metres)");
        }
        geometry.metres = units != "host";
    }
    return check_simplification(geometry, texts);
}

// At most one deliverable of each kind, each one known.
expected<void> check_deliverables(const std::vector<std::string>& names) {
    // For example, --deliverable vantor200 --deliverable vantor50 names two importers of .mem
    // files, so the second is refused. Repeating the same name is refused in the same way.
    std::vector<const deliverable*> chosen;
    for (const std::string& name : names) {
        const deliverable* d = find_deliverable(name);
        if (d == nullptr) {
            return bad_argument("--deliverable",
                                "no deliverable is called " + name + " (" + alternatives(deliverable_names()) + ")");
        }
        if (d->kind == elevation_file_kind::dem_xml) {
            return bad_argument("--deliverable", name + " imports DEM XML in the host; terrain-import converts .xml "
                                                        "files and imports them with a vantor or qelmar deliverable");
        }
        for (const deliverable* other : chosen) {
            if (other->kind == d->kind) {
                return bad_argument("--deliverable", std::string("both ") + other->name + " and " + d->name +
                                                         " read ." + d->extension + " files: give one per kind");
            }
        }
        chosen.push_back(d);
    }
    return {};
}

// Checks what CLI11 took as plain text.
expected<run_request> checked(run_request options, const std::string& format, const std::string* exaggeration,
                              const std::string* jobs, const std::string* zone, const geometry_texts& geometry) {
    // The checks run in this order and the first failure is returned, so at most one problem is
    // reported.
    if (expected<void> deliverables = check_deliverables(options.deliverables); !deliverables) {
        return deliverables.error();
    }
    // An empty format leaves options.format unchanged.
    if (!format.empty()) {
        options.format = find_geometry_format(format);
        if (options.format == nullptr) {
            return bad_argument("--format", "no geometry format is called " + format + " (" +
                                                alternatives(format_names()) + ")");
        }
    }
    // A null pointer means the option was not given, so the default in options stays.
    if (exaggeration != nullptr) {
        const expected<double> value = parse_exaggeration(*exaggeration);
        if (!value) return value.error();
        options.geometry.vertical_exaggeration = *value;
        // The text is kept as typed next to the parsed value.
        options.geometry.vertical_exaggeration_text = *exaggeration;
    }
    if (jobs != nullptr) {
        const expected<int> value = parse_jobs(*jobs);
        if (!value) return value.error();
        options.jobs = *value;
    }
    if (zone != nullptr) {
        const expected<int> value = parse_zone(*zone);
        if (!value) return value.error();
        options.zone = *value;
    }
    // Geometry comes last; its problems are reported only when every other option passed.
    if (expected<void> fine = check_geometry(options, geometry); !fine) return fine.error();
    return options;
}

// What the convert command took as plain text.
struct convert_texts {
    std::vector<std::string> inputs;
    std::string to, output_dir, jobs, zone;
    // Points into the convert subcommand's options, which the CLI::App owns, so it is valid only
    // while that app lives.
    const CLI::Option* jobs_given = nullptr;
    const CLI::Option* zone_given = nullptr;
};

CLI::App* add_convert_command(CLI::App& app, convert_texts& texts) {
    CLI::App* convert = app.add_subcommand("convert", "DEM XML files converted into files the plug-ins import, "
                                                      "kept in a folder (terrain-import convert --help)");
    convert->footer(convert_description);
    convert->add_option("INPUT", texts.inputs, "DEM XML files, ZIP files, folders")->required();
    // CLI11 restricts --to to lem or mem, so checked_conversion only has to tell the two apart.
    convert->add_option("--to", texts.to, "lem or mem")->required()->check(CLI::IsMember({"lem", "mem"}));
    convert->add_option("--output-dir", texts.output_dir, "the folder to write into (made with its parents if missing)")->required();
    texts.zone_given = convert->add_option("--zone", texts.zone,
                                           "lem: the plane rectangular zone, 1-19 (default: the one the inputs lie in)");
    texts.jobs_given =
        convert->add_option("--jobs", texts.jobs, "outputs converted at once, 1 to 1024 (default: one per core)");
    return convert;
}

expected<convert_request> checked_conversion(convert_texts texts) {
    convert_request request;
    request.inputs = std::move(texts.inputs);
    // Any text other than "mem" is lem, which is safe only because of the IsMember check.
    request.to = texts.to == "mem" ? converted_kind::mem : converted_kind::lem;
    request.output_dir = std::move(texts.output_dir);
    // --zone and --jobs are parsed only when given; otherwise the request keeps its defaults.
    if (texts.zone_given->count() > 0) {
        const expected<int> zone = parse_zone(texts.zone);
        if (!zone) return zone.error();
        request.zone = *zone;
    }
    if (texts.jobs_given->count() > 0) {
        const expected<int> jobs = parse_jobs(texts.jobs);
        if (!jobs) return jobs.error();
        request.jobs = *jobs;
    }
    return request;
}

}  // namespace

expected<command> parse_command_line(int argc, const char* const* argv) {
    CLI::App app{description, "terrain-import"};
    // TERRAIN_VERSION has to be defined when this file is compiled.
    app.set_version_flag("--version", std::string("terrain-import ") + TERRAIN_VERSION);

    run_request options;
    // Taken as strings; their Option counts below tell whether they were given.
    std::string format, exaggeration, jobs, zone;
    app.add_option("FILE", options.inputs,
                   "the .mem or .lem files to import, or DEM XML files and ZIPs of them; a folder stands for every "
                   ".mem and .lem file below it");
    app.add_option("--list", options.list, "a file naming one input per line (-: standard input)");
    // With extra arguments turned off, each --deliverable takes one name, and a second kind needs
    // the option again.
    app.add_option("--deliverable", options.deliverables,
                   "the importer: vantor200|vantor100|vantor50 for .mem, qelmar20|qelmar10|qelmar5 for .lem, "
                   "once per kind (default: the one taking every grid point)")
        ->allow_extra_args(false);
    const CLI::Option* zone_given = app.add_option(
        "--zone", zone, "DEM XML to lem sheets: the plane rectangular zone, 1-19 (default: the one the inputs lie in)");
    app.add_option("--format", format,
                   "geometry format: " + alternatives(format_names()) +
                       " (default: from the output's extension, else trace)");
    app.add_option("-o,--output", options.output, "where to write the geometry (- or none: standard output)");
    app.add_option("--preview", options.preview,
                   "draw a PNG picture: shaded-relief top view and perspective view (-: standard output)");
    const CLI::Option* exaggeration_given =
        app.add_option("--vertical-exaggeration", exaggeration,
                       "heights times this in the perspective view, and in the geometry with --units metres, "
                       "0.01 to 1000 (default 1, as the host shows them)");
    geometry_texts geometry;
    app.add_flag("--surface", options.geometry.surface,
                 "a triangulated surface over the sampled grid instead of the line shapes (obj, ply, glb, stl): "
                 "two triangles per cell, split along the diagonal from its first point (lowest row and column) "
                 "to its last, counter-clockwise seen from above; cells touching a missing value left out");
    app.add_flag("--fill-missing", options.geometry.fill_missing,
                 "keep the cells of missing values in the surface, at the elevation the importer filled in");
    app.add_option("--solid", geometry.solid_base,
                   "close the surface into a watertight solid down to this elevation in metres, for 3D printing "
                   "(implies --surface)")
        ->option_text("BASE");
    app.add_option("--max-error", geometry.max_error,
                   "simplify the surface: as few triangles as keep every grid point within this vertical "
                   "distance in metres (greedy insertion into a Delaunay triangulation); the tile's border "
                   "points all stay")
        ->option_text("METRES");
    app.add_option("--max-triangles", geometry.max_triangles,
                   "simplify the surface to at most this many triangles, worst points first (with --max-error: "
                   "whichever is reached first)")
        ->option_text("N");
    app.add_flag("--vertex-colors", options.geometry.vertex_colours,
                 "colour each vertex with the picture's elevation tint (ply, glb)");
    app.add_option("--units", geometry.units,
                   "host (default: host units, as the plug-ins place the points) or metres (for other tools)")
        ->option_text("host|metres");
    app.add_flag("--ascii", options.geometry.ascii, "PLY as text instead of binary little-endian");
    app.add_flag("--info", options.info,
                 "print the part name, grid, extents, elevations, missing cells and where the tile lies to "
                 "standard output");
    app.add_option("--output-dir", options.output_dir,
                   "many files: write each tile's geometry here as <stem>-<deliverable>.<format> "
                   "(--format, default obj)");
    app.add_flag("--previews", options.previews, "many files: a picture of each tile in --output-dir too");
    const CLI::Option* jobs_given =
        app.add_option("--jobs", jobs, "many files: tiles imported at once, 1 to 1024 (default: one per core)");
    app.add_flag("--quiet", options.quiet, "no progress bar");
    app.add_option("--mosaic", options.mosaic,
                   "one OBJ, PLY, glb, STL or CSV file (by its extension) holding every tile, each moved to where its mesh "
                   "code or base-map sheet puts it; neighbouring tiles' surfaces joined into one, without cracks");
    app.add_option("--mosaic-preview", options.mosaic_preview,
                   "a PNG map of the whole area: shaded relief, tile borders and codes");
    app.add_option("--placements", options.placements,
                   "a CSV file of each tile's file, code and x and z offset in host units");

    convert_texts conversion;
    CLI::App* convert = add_convert_command(app, conversion);

    // CLI11 throws CLI::Success for --help and --version. app.exit writes its text into the
    // stream, and that text is returned for the caller to print. Any other parse error becomes
    // exit code 2 with CLI11's message.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& answer) {
        std::ostringstream text;
        app.exit(answer, text, text);
        return command{std::nullopt, std::nullopt, text.str()};
    } catch (const CLI::ParseError& error) {
        return problem{exit_bad_input, "", error.what()};
    }
    // Checked before the input test below, so convert does not need a FILE.
    if (convert->parsed()) {
        expected<convert_request> request = checked_conversion(std::move(conversion));
        if (!request) return request.error();
        return command{std::nullopt, std::move(*request), ""};
    }
    // No FILE and no --list: refused before any value is checked.
    if (options.inputs.empty() && options.list.empty()) {
        return problem{exit_bad_input, "", "no input: name the .mem or .lem files, DEM XML files or ZIPs, or folders to import"};
    }
    // Pass a text only for options that were given, so each default stays otherwise.
    expected<run_request> run =
        checked(std::move(options), format, exaggeration_given->count() > 0 ? &exaggeration : nullptr,
                jobs_given->count() > 0 ? &jobs : nullptr, zone_given->count() > 0 ? &zone : nullptr, geometry);
    if (!run) return run.error();
    return command{std::move(*run), std::nullopt, ""};
}

}  // namespace terrain
