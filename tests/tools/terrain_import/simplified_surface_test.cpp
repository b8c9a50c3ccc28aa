// --max-error as people run it: the written mesh read back with assimp and measured
// against the importer's own points with arithmetic of this test's own (the vertical
// distance of every grid point from the triangle over it, in the x-z plane), for a table
// of terrains and every bundled sample; admesh on the solids; --info's counts against
// what assimp loads in each format, the glTF validator on the glb; the same bytes for any number of jobs.
#include "tests/support/elevation_text.h"
#include "tests/tools/terrain_import/checker_programs.h"
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <regex>

namespace terrain {

namespace {

constexpr int no_value = -9999;

struct loaded_mesh {
    std::vector<aiVector3D> positions;
    std::vector<std::array<unsigned, 3>> triangles;
};

// Reads with no assimp post-processing, so faces reach the test as the file stores them. A load
// failure is recorded as a test failure and yields an empty mesh.
loaded_mesh load_mesh(const std::string& path) {
    loaded_mesh out;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    if (scene == nullptr) {
        ADD_FAILURE() << path << ": " << importer.GetErrorString();
        return out;
    }
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        // Each mesh's face indices count from its own first vertex. Adding the number of positions
        // already gathered makes them index the merged array: a second mesh loaded after 100
        // vertices has its index 5 stored as 105.
        const auto first = static_cast<unsigned>(out.positions.size());
        out.positions.insert(out.positions.end(), mesh.mVertices, mesh.mVertices + mesh.mNumVertices);
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            // Only triangles are expected, and any other face size is reported as a failure.
            EXPECT_EQ(mesh.mFaces[f].mNumIndices, 3u);
            out.triangles.push_back({first + mesh.mFaces[f].mIndices[0], first + mesh.mFaces[f].mIndices[1],
                                     first + mesh.mFaces[f].mIndices[2]});
        }
    }
    return out;
}

// The importer's points as a grid, and which of its cells the surface must keep.
struct point_grid {
    // columns is the shortest line's length, so points past it in longer lines are left out of the
    // grid.
    int rows = 0, columns = 0;
    // Pointers into the reference import's points, one per line. The grid borrows them, so the
    // import must outlive it.
    std::vector<const math::vec3*> row_start;
    std::vector<std::uint8_t> kept;  // cells, (rows - 1) x (columns - 1)

    const math::vec3& at(int i, int j) const { return row_start[static_cast<std::size_t>(i)][j]; }
    // Cells outside the grid read as not kept, so callers may ask about the neighbours of border
    // points without range checks. Cell (i, j) sits at i * (columns - 1) + j: cell (2, 5) of a
    // 64-column grid is at 2 * 63 + 5 = 131.
    bool kept_cell(int i, int j) const {
        return i >= 0 && j >= 0 && i < rows - 1 && j < columns - 1 && kept[static_cast<std::size_t>(i) * (columns - 1) + j];
    }
};

// `given(i, j)`: whether the file gave grid point (i, j) a value.
point_grid grid_of(const reference_import& import, const std::function<bool(int, int)>& given) {
    point_grid g;
    g.rows = static_cast<int>(import.line_sizes.size());
    g.columns = static_cast<int>(*std::min_element(import.line_sizes.begin(), import.line_sizes.end()));
    std::size_t start = 0;
    for (const std::size_t size : import.line_sizes) {
        g.row_start.push_back(import.points.data() + start);
        start += size;
    }
    // A cell is kept only when the file gave all four of its corners, so one missing point drops
    // up to four cells around it.
    for (int i = 0; i + 1 < g.rows; ++i) {
        for (int j = 0; j + 1 < g.columns; ++j) {
            g.kept.push_back(given(i, j) && given(i + 1, j) && given(i, j + 1) && given(i + 1, j + 1));
        }
    }
    return g;
}

struct measured {
    double worst_error = 0;  // host units, over the points of kept cells
    // uncovered_points counts corners of kept cells that no triangle lies over. The two cell
    // counts test each cell's centre. facing_down counts triangles whose normal has no upward
    // part, degenerate ones included.
    std::size_t uncovered_points = 0, dropped_cells_covered = 0, kept_cells_uncovered = 0, facing_down = 0;
    // The triangles' total x-z area in units of one grid cell, so a surface covering exactly the
    // kept cells sums to their count.
    double area_in_cells = 0;
};

// Triangles in buckets of the x-z plane, each point looked up in its own bucket.
class triangle_lookup {
public:
    // The origin is the lesser of the first and last grid points on each axis, so grids running
    // either way along x or z work. Buckets are eight x spacings wide, counted over the span plus
    // two. Each triangle joins every bucket its x-z bounding box touches, so a point's own bucket
    // holds every triangle that could lie over it. For example, 64 columns 5 m apart span 315 m,
    // giving ceil(315 / 40) + 2 = 10 buckets across. The mesh is held by reference and must
    // outlive the lookup.
    triangle_lookup(const loaded_mesh& mesh, const point_grid& g) : mesh_(mesh) {
        x0_ = std::min(g.at(0, 0).x, g.at(g.rows - 1, g.columns - 1).x);
        z0_ = std::min(g.at(0, 0).z, g.at(g.rows - 1, g.columns - 1).z);
        const double spacing = std::fabs(g.at(0, 1).x - g.at(0, 0).x);
        size_ = 8 * spacing;
        across_ = static_cast<int>(std::ceil(std::fabs(g.at(0, g.columns - 1).x - g.at(0, 0).x) / size_)) + 2;
        down_ = static_cast<int>(std::ceil(std::fabs(g.at(g.rows - 1, 0).z - g.at(0, 0).z) / size_)) + 2;
        buckets_.resize(static_cast<std::size_t>(across_) * down_);
        for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
            double lx = 1e300, hx = -1e300, lz = 1e300, hz = -1e300;
            for (const unsigned v : mesh.triangles[t]) {
                lx = std::min<double>(lx, mesh.positions[v].x), hx = std::max<double>(hx, mesh.positions[v].x);
                lz = std::min<double>(lz, mesh.positions[v].z), hz = std::max<double>(hz, mesh.positions[v].z);
            }
            // Both bucket ranges are inclusive, and clamping sends anything beyond the grid into
            // the edge buckets.
            for (int bz = bucket(lz, z0_, down_); bz <= bucket(hz, z0_, down_); ++bz) {
                for (int bx = bucket(lx, x0_, across_); bx <= bucket(hx, x0_, across_); ++bx) {
                    buckets_[static_cast<std::size_t>(bz) * across_ + bx].push_back(t);
                }
            }
        }
    }

    // The smallest vertical distance of (x, y, z) from a triangle over it; -1 when none is.
    double distance(double x, double y, double z) const {
        double best = -1;
        for (const std::size_t t : buckets_[static_cast<std::size_t>(bucket(z, z0_, down_)) * across_ + bucket(x, x0_, across_)]) {
            const aiVector3D& a = mesh_.positions[mesh_.triangles[t][0]];
            const aiVector3D& b = mesh_.positions[mesh_.triangles[t][1]];
            const aiVector3D& c = mesh_.positions[mesh_.triangles[t][2]];
            // area is twice the triangle's signed x-z area, and la and lb are the sub-areas
            // opposite a and b divided by it. The winding's sign therefore cancels, and the three
            // weights sum to one. For example, a = (0, 0), b = (1, 0), c = (0, 1) in x-z with the
            // point (0.25, 0.25) give area 1, la 0.5, lb 0.25 and lc 0.25.
            const double area = (double(b.x) - a.x) * (double(c.z) - a.z) - (double(b.z) - a.z) * (double(c.x) - a.x);
            // A triangle seen edge-on from above covers no area and is skipped.
            if (area == 0) continue;
            const double la = ((b.x - x) * (c.z - z) - (b.z - z) * (c.x - x)) / area;
            const double lb = ((c.x - x) * (a.z - z) - (c.z - z) * (a.x - x)) / area;
            const double lc = 1 - la - lb;
            // The slightly negative floor accepts points on an edge or vertex, which lie over two
            // or more triangles. The smallest distance among them is kept.
            constexpr double slack = -1e-9;
            if (la < slack || lb < slack || lc < slack) continue;
            // The triangle's height at the point's x and z is its three corner heights weighted by
            // la, lb and lc.
            const double e = std::fabs(y - (la * a.y + lb * b.y + lc * c.y));
            best = best < 0 ? e : std::min(best, e);
        }
        return best;
    }

private:
    // Floors the offset from the origin in bucket widths, then clamps it into range: 85 m past the
    // origin with 40 m buckets is bucket 2.
    int bucket(double v, double origin, int count) const {
        return std::clamp(static_cast<int>(std::floor((v - origin) / size_)), 0, count - 1);
    }

    const loaded_mesh& mesh_;
    double x0_, z0_, size_;
    int across_, down_;
    std::vector<std::vector<std::size_t>> buckets_;
};

// Three passes: heights at grid points, coverage at cell centres, then orientation and area of
// every triangle.
measured measure(const loaded_mesh& mesh, const point_grid& g) {
    measured out;
    const triangle_lookup lookup(mesh, g);
    for (int i = 0; i < g.rows; ++i) {
        for (int j = 0; j < g.columns; ++j) {
            // A grid point is measured when any of the up to four cells it is a corner of is kept.
            if (!(g.kept_cell(i, j) || g.kept_cell(i - 1, j) || g.kept_cell(i, j - 1) || g.kept_cell(i - 1, j - 1))) continue;
            const math::vec3& p = g.at(i, j);
            const double e = lookup.distance(p.x, p.y, p.z);
            if (e < 0) ++out.uncovered_points;
            // An uncovered point's -1 cannot raise worst_error, which starts at 0, and is counted
            // separately.
            out.worst_error = std::max(out.worst_error, e);
        }
    }
    for (int i = 0; i + 1 < g.rows; ++i) {
        for (int j = 0; j + 1 < g.columns; ++j) {
            // A cell's centre is the midpoint of its diagonal corners. Its height is irrelevant,
            // since only whether some triangle lies over it is used.
            const double x = (double(g.at(i, j).x) + g.at(i + 1, j + 1).x) / 2, z = (double(g.at(i, j).z) + g.at(i + 1, j + 1).z) / 2;
            const bool covered = lookup.distance(x, 0, z) >= 0;
            out.dropped_cells_covered += !g.kept_cell(i, j) && covered;
            out.kept_cells_uncovered += g.kept_cell(i, j) && !covered;
        }
    }
    // One cell's x-z area, from the first row's x spacing and the first column's z spacing: 25 for
    // 5 m cells.
    const double cell_area = std::fabs((double(g.at(0, 1).x) - g.at(0, 0).x) * (double(g.at(1, 0).z) - g.at(0, 0).z));
    for (const auto& t : mesh.triangles) {
        const aiVector3D u = mesh.positions[t[1]] - mesh.positions[t[0]], v = mesh.positions[t[2]] - mesh.positions[t[0]];
        // With the corners wound so the normal points up, up is positive. Its magnitude halved is
        // the triangle's x-z area: half a 5 m cell gives 12.5 / 25 = 0.5 cells.
        const double up = double(u.z) * v.x - double(u.x) * v.z;  // y of u x v
        out.facing_down += up <= 0;
        out.area_in_cells += std::fabs(up) / 2 / cell_area;
    }
    return out;
}

// Terrains written as 5 m lem files, elevations in tenths of a metre.
struct terrain_case {
    const char* name;
    std::function<int(int, int)> tenths;  // no_value where the file has none
    // Lets gtest print a case by its name alone.
    friend void PrintTo(const terrain_case& c, std::ostream* out) { *out << c.name; }
};

// The size of every generated terrain, in grid points.
constexpr int rows = 48, columns = 64;

// Height in tenths: 8000 at a centre lying between grid points, falling 160 per grid step of
// distance and cut off at 0 from 50 steps away.
int cone(int i, int j) { return std::max(0, static_cast<int>(8000 - 160 * std::hypot(i - 20.5, j - 30.25))); }

// Values from 0 to amplitude - 1 are drawn once with a fixed seed, so every run writes the same
// terrain. The table is shared, so copies of the returned function read the same values.
std::function<int(int, int)> noise(int amplitude) {
    auto values = std::make_shared<std::vector<int>>();
    std::mt19937 engine(17);
    for (int k = 0; k < rows * columns; ++k) values->push_back(static_cast<int>(engine() % static_cast<unsigned>(amplitude)));
    return [values](int i, int j) { return (*values)[static_cast<std::size_t>(i) * columns + j]; };
}

// In order: a tilted plane; a cone; steps of 50 m every six columns with a 300 m rise past row 30;
// random heights below 200 m; the cone with two round holes; and a sine-shaped coastline with no
// values beyond it in j.
const terrain_case terrain_cases[] = {
    {"plane", [](int i, int j) { return 5000 + 3 * i - 2 * j; }},
    {"cone", cone},
    {"cliffs", [](int i, int j) { return 500 * (j / 6) + (i > 30 ? 3000 : 0); }},
    {"noise", noise(2000)},
    {"holes", [](int i, int j) { return std::hypot(i - 10, j - 12) < 5 || std::hypot(i - 30, j - 45) < 7 ? no_value : cone(i, j); }},
    {"coastline", [](int i, int j) { return j > 32 + 8 * std::sin(i * 0.3) ? no_value : 200 + cone(i, j); }},
};

// One lem record line per grid row.
std::string lem_text(const terrain_case& c) {
    std::string text;
    for (int i = 0; i < rows; ++i) {
        std::vector<int> values;
        for (int j = 0; j < columns; ++j) values.push_back(c.tenths(i, j));
        text += elevation_text::lem_record_line(values);
    }
    return text;
}

class simplified_terrains : public testing::TestWithParam<terrain_case> {};

// Each bound holds at every grid point of a kept cell, the triangles cover the kept cells
// and nothing else, and a plane keeps no point inside its pinned border.
TEST_P(simplified_terrains, every_grid_point_lies_within_the_bound_and_holes_stay_holes) {
    const terrain_case& c = GetParam();
    const scratch_folder folder;
    const std::string input = folder.write("terrain.lem", lem_text(c));
    // The importer's own points for the written file, read as the qelmar5 deliverable.
    const reference_import import(input, *find_deliverable("qelmar5"));
    const point_grid g = grid_of(import, [&](int i, int j) { return c.tenths(i, j) != no_value; });
    const double cells = static_cast<double>(std::count(g.kept.begin(), g.kept.end(), 1));
    for (const double bound : {0.1, 1.0, 5.0}) {
        SCOPED_TRACE(testing::Message() << bound << " m");
        // The same output path is rewritten for each bound.
        const std::string output = folder / "simplified.ply";
        // Streaming gives the bound's shortest form, such as 0.1, 1 or 5.
        std::ostringstream text;
        text << bound;
        const tool_result run = run_tool({input, "--surface", "--max-error", text.str(), "-o", output});
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        const loaded_mesh mesh = load_mesh(output);
        const measured m = measure(mesh, g);
        EXPECT_LE(m.worst_error, bound + 1e-4);  // a lem host unit is 1 m; float positions
        EXPECT_EQ(m.uncovered_points, 0u);
        EXPECT_EQ(m.dropped_cells_covered, 0u);
        EXPECT_EQ(m.kept_cells_uncovered, 0u);
        EXPECT_EQ(m.facing_down, 0u);
        EXPECT_NEAR(m.area_in_cells, cells, cells * 1e-9);
        // A full surface has two triangles per kept cell, so the count must fall below that.
        EXPECT_LT(mesh.triangles.size(), 2 * cells) << "fewer triangles than the full surface";
        // On the 48 x 64 plane the border has 2 * (48 + 64) - 4 = 220 points, so 218 triangles are
        // expected.
        if (std::string(c.name) == "plane") {
            // Nothing but the border's points: a convex polygon of n points, n - 2 triangles.
            EXPECT_EQ(mesh.triangles.size(), 2u * (rows + columns) - 4 - 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(terrains, simplified_terrains, testing::ValuesIn(terrain_cases),
                         [](const testing::TestParamInfo<terrain_case>& info) { return std::string(info.param.name); });

struct sample_case {
    const char* file;
    const char* deliverable;
    // Turns errors measured in the file's host units into metres: 10 for the mem samples, 1 for
    // the lem ones.
    double metres_per_unit;
};

// Every bundled sample, cells of missing values kept at the importer's fill, to 1 m.
TEST(simplified_samples, every_sample_to_one_metre_at_every_grid_point) {
    const sample_case samples[] = {
        {"samples/533945.mem", "vantor50", 10},     {"samples/533946-gaps.mem", "vantor100", 10},
        {"samples/533947-short.mem", "vantor50", 10}, {"samples/coastal.lem", "qelmar5", 1},
        {"samples/hillgap.lem", "qelmar10", 1},     {"samples/sheets/09LD351.lem", "qelmar5", 1},
    };
    const scratch_folder folder;
    for (const sample_case& s : samples) {
        SCOPED_TRACE(s.file);
        const reference_import import(s.file, *find_deliverable(s.deliverable));
        // With --fill-missing every cell counts as kept, so every grid point is measured and the
        // area must match all cells.
        const point_grid g = grid_of(import, [](int, int) { return true; });
        const std::string output = folder / "sample.obj";
        const tool_result run =
            run_tool({s.file, "--deliverable", s.deliverable, "--surface", "--fill-missing", "--max-error", "1", "-o", output});
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        const measured m = measure(load_mesh(output), g);
        // For example, a worst error of 0.09 host units in a mem sample is 0.9 m, within the 1 m
        // bound and above the 0.5 m floor.
        EXPECT_LE(m.worst_error * s.metres_per_unit, 1 + 1e-4);
        EXPECT_GT(m.worst_error * s.metres_per_unit, 0.5) << "the bound is used, not far undershot";
        EXPECT_EQ(m.uncovered_points, 0u);
        EXPECT_EQ(m.kept_cells_uncovered, 0u);
        EXPECT_NEAR(m.area_in_cells, double(g.kept.size()), 1e-6 * g.kept.size());
    }
}

// Reads N from a line "simplified: N triangles (of M)" that follows a newline in the --info
// output. Returns 0 when there is none, which the caller's check rejects.
std::size_t simplified_in_info(const std::string& info) {
    std::smatch match;
    if (!std::regex_search(info, match, std::regex(R"(\nsimplified: +([0-9]+) triangles \(of ([0-9]+)\))"))) return 0;
    return std::stoul(match[1]);
}

// assimp loads every format with the triangles --info counts, the glb is valid glTF, and the
// solids close (admesh).
TEST(simplified_samples, every_format_holds_the_triangles_info_counts_and_solids_close) {
    const scratch_folder folder;
    for (const char* file : {"samples/533946-gaps.mem", "samples/hillgap.lem"}) {
        SCOPED_TRACE(file);
        const tool_result info = run_tool({file, "--surface", "--max-error", "1", "--info"});
        ASSERT_EQ(info.exit_code, 0) << info.errors;
        const std::size_t triangles = simplified_in_info(info.out);
        ASSERT_GT(triangles, 0u) << info.out;
        // Every format written must load with exactly the count --info reported.
        for (const char* extension : {"obj", "ply", "glb", "stl"}) {
            const std::string path = folder / (std::string("simplified.") + extension);
            const tool_result run = run_tool({file, "--surface", "--max-error", "1", "-o", path});
            ASSERT_EQ(run.exit_code, 0) << run.errors;
            EXPECT_EQ(load_mesh(path).triangles.size(), triangles) << extension;
            if (std::string(extension) == "glb") {
                const program_result report = validate_gltf({path});
                EXPECT_EQ(report.exit_code, 0) << report.output;
                EXPECT_NE(report.output.find(path + ": 0 errors, 0 warnings"), std::string::npos) << report.output;
            }
        }
        // The gaps may cut a tile's surface into islands: as many parts as the full solid has.
        const std::string full = folder / "full.stl", solid = folder / "solid.stl";
        // A solid down to -100 without --max-error is the reference for parts and volume.
        ASSERT_EQ(run_tool({file, "--solid", "-100", "-o", full}).exit_code, 0);
        const tool_result run = run_tool({file, "--solid", "-100", "--max-error", "1", "-o", solid});
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        // The simplified solid must have the full one's parts, a volume within 1% of it, and need
        // no repair by admesh.
        const admesh_report whole = run_admesh(full), report = run_admesh(solid);
        EXPECT_EQ(report.parts, whole.parts) << report.output;
        EXPECT_NEAR(report.volume, whole.volume, whole.volume * 0.01) << report.output;
        EXPECT_EQ(report.disconnected_facets, 0) << report.output;
        EXPECT_EQ(report.edges_fixed, 0) << report.output;
        EXPECT_EQ(report.facets_added, 0) << report.output;
        EXPECT_EQ(report.facets_reversed, 0) << report.output;
        EXPECT_EQ(report.backwards_edges, 0) << report.output;
        EXPECT_EQ(report.degenerate_facets, 0) << report.output;
        EXPECT_GT(report.volume, 0) << report.output;
    }
}

TEST(simplified_samples, a_batch_writes_the_same_bytes_for_any_number_of_jobs) {
    std::map<std::string, std::string> first;
    // Each job count writes into its own folder. The first run's files are kept, and the second
    // run must match them name for name and byte for byte.
    for (const char* jobs : {"1", "3"}) {
        const scratch_folder outputs;
        const tool_result run = run_tool({"samples/mesh-block", "samples/coastal.lem", "--quiet", "--output-dir",
                                          outputs.path().string(), "--format", "ply", "--solid", "-100", "--max-error", "2",
                                          "--jobs", jobs});
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        const std::map<std::string, std::string> written = outputs.files();
        EXPECT_EQ(written.size(), 5u);
        if (first.empty()) {
            first = written;
            continue;
        }
        EXPECT_TRUE(written == first) << jobs << " jobs";
    }
}

TEST(simplified_samples, max_error_and_max_triangles_refused_in_one_line_where_they_mean_nothing) {
    const scratch_folder folder;
    const std::string out = folder / "x.obj";
    struct refused {
        std::vector<std::string> arguments;
        const char* says;
    };
    // Each misuse must exit with code 2 and one error line holding its message. The first three
    // give a simplifying option without --surface; the rest give values the option cannot take.
    for (const refused& r : {
             refused{{"samples/hillgap.lem", "--max-error", "1", "-o", out}, "--max-error: simplifies a surface"},
             refused{{"samples/hillgap.lem", "--max-error", "1", "--info"}, "--max-error: simplifies a surface"},
             refused{{"samples/hillgap.lem", "--max-triangles", "100", "-o", out}, "--max-triangles: simplifies a surface"},
             refused{{"samples/hillgap.lem", "--surface", "--max-error", "-1", "-o", out}, "is not a distance in metres"},
             refused{{"samples/hillgap.lem", "--surface", "--max-error", "nan", "-o", out}, "is not a distance in metres"},
             refused{{"samples/hillgap.lem", "--surface", "--max-error", "", "-o", out}, "is not a distance in metres"},
             refused{{"samples/hillgap.lem", "--surface", "--max-triangles", "0", "-o", out}, "is not a whole number"},
             refused{{"samples/hillgap.lem", "--surface", "--max-triangles", "1e3", "-o", out}, "is not a whole number"},
         }) {
        const tool_result run = run_tool(r.arguments);
        EXPECT_EQ(run.exit_code, 2) << r.says;
        EXPECT_NE(run.errors.find(r.says), std::string::npos) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
    // No refused run may leave the output or anything else in the folder.
    EXPECT_TRUE(folder.entries().empty());
}

// --max-triangles alone: the worst points first, up to the count.
TEST(simplified_samples, max_triangles_caps_the_count) {
    const scratch_folder folder;
    const std::string out = folder / "capped.ply";
    const tool_result run =
        run_tool({"samples/533945.mem", "--deliverable", "vantor100", "--surface", "--max-triangles", "900", "-o", out});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const std::size_t triangles = load_mesh(out).triangles.size();
    // The count must come to at most 900 and no fewer than 899.
    EXPECT_LE(triangles, 900u);
    EXPECT_GE(triangles, 899u);
}

}  // namespace

}  // namespace terrain
