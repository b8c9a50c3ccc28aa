// A mem or lem import allocates nothing on the heap: its grid and buffers are
// fixed-capacity arrays of the call. A DEM XML import allocates its grid, as large as
// the file says, and nothing else. The global allocator is replaced here to count
// allocations.
#include "importers/terrain_import.h"

#include "tests/support/elevation_text.h"
#include "testing/recording_host/counting_scene.h"
#include "testing/recording_host/line_array_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace terrain {

namespace {

long allocations = 0;
std::size_t allocated_bytes = 0;

TEST(import_allocations, a_full_size_import_of_either_kind_allocates_nothing) {
    using namespace elevation_text;
    std::string mem = mem_header_line("123456", "Alloc", "200", std::string(200, '1'));
    std::string lem;
    for (int k = 0; k < 300; ++k) {
        const std::vector<int> row(400, k % 7 == 0 ? -9999 : k);
        if (k < 200) mem += mem_record_line(std::vector<int>(row.begin(), row.begin() + 200));
        lem += lem_record_line(row);
    }

    for (const auto& [kind, text, points] :
         {std::tuple{elevation_file_kind::mem, mem, 200L * 200L}, std::tuple{elevation_file_kind::lem, lem, 300L * 400L}}) {
        line_array_stream stream(text, "C:\\data\\sample.lem");
        counting_scene scene;
        const long before = allocations;
        import_terrain(kind, 1, scene, stream);
        EXPECT_EQ(allocations - before, 0);
        EXPECT_EQ(scene.points, points);  // the import did run to the end
    }
}

TEST(import_allocations, a_dem_xml_import_allocates_its_grid_and_nothing_else) {
    // 4 x 3 cells of mesh 5339-45-99, the first two given.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dataset><DEM><type>5mメッシュ（標高）</type>"
        "<mesh>53394599</mesh><coverage><gml:boundedBy><gml:Envelope>"
        "<gml:lowerCorner>35.741666667 139.7375</gml:lowerCorner><gml:upperCorner>35.75 139.75</gml:upperCorner>"
        "</gml:Envelope></gml:boundedBy><gml:high>3 2</gml:high>\n<gml:tupleList>\n地表面,1.5\n地表面,2.5\n"
        "</gml:tupleList>\n<gml:startPoint>0 0</gml:startPoint></coverage></DEM></Dataset>\n";
    // The whole file is read, so the stream fails at its end: by leaving the line unset,
    // as a host may, since a thrown failure would count the unwinder's allocations.
    struct ending_stream final : source_stream_interface {
        std::vector<std::string> lines;
        std::size_t next = 0;
        void TERRAIN_THISCALL read_line(const char** line, std::int32_t) override {
            if (next < lines.size()) *line = lines[next++].c_str();
        }
        const char* TERRAIN_THISCALL get_file_path() override { return "C:\\data\\a.xml"; }
    } stream;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        stream.lines.push_back(text.substr(at, end - at + 1));
        at = end + 1;
    }
    counting_scene scene;
    const long before = allocations;
    allocated_bytes = 0;
    import_terrain(elevation_file_kind::dem_xml, 1, scene, stream);
    EXPECT_EQ(allocations - before, 1);
    EXPECT_EQ(allocated_bytes, 12 * sizeof(float));
    EXPECT_EQ(scene.points, 12);
}

}  // namespace
}  // namespace terrain

void* operator new(std::size_t size) {
    ++terrain::allocations;
    terrain::allocated_bytes += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
