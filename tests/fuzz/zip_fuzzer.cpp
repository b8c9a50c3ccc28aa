// Fuzzes the ZIP reading: the input is an archive's bytes. Entries are listed and read
// (archives inside it too), each read bounded, and every failure is a problem, not a
// crash. Then the same bytes, as a file, go the way a conversion's inputs go: archives
// inside archives extracted to temporary files within the reader's bound, every DEM
// file's head read and each file found read again.
#include "tools/dem_convert/dem_index.h"
#include "tools/dem_convert/zip_archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace terrain {
namespace {

constexpr std::uint64_t read_at_most = 1 << 20;

void require_one_line(const problem& p) {
    if (p.message.empty() || p.message.find('\n') != std::string::npos) std::abort();
}

void read_all(const std::string& bytes, int depth) {
    auto archive = terrain::zip_archive::open_memory(bytes);
    if (!archive) {
        require_one_line(archive.error());
        return;
    }
    const terrain::zip_archive& zip = *archive;
    for (const terrain::zip_entry& entry : zip.entries()) {
        auto content = zip.read(entry, read_at_most);
        if (const std::string* text = content ? &*content : nullptr) {
            if (text->size() > read_at_most || text->size() > entry.size) std::abort();
            if (depth < 2 && text->size() == entry.size && terrain::looks_like_zip(*text)) read_all(*text, depth + 1);
        } else {
            require_one_line(content.error());
        }
    }
}

void convert_inputs_from(const std::string& bytes) {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/zip-fuzzer-XXXXXX";
    const int descriptor = ::mkstemp(path.data());
    if (descriptor < 0) return;
    const bool written = ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(descriptor);
    if (written) {
        dem_source_reader reader;
        const auto index = index_dem_files({path}, reader);
        if (reader.extracted_bytes() > largest_nested_archive) std::abort();
        if (index) {
            for (const indexed_dem& dem : *index) {
                const auto text = reader.read(dem.source, read_at_most);
                if (!text) require_one_line(text.error());
                if (reader.extracted_bytes() > largest_nested_archive) std::abort();
            }
        } else {
            require_one_line(index.error());
        }
    }
    ::unlink(path.c_str());
}

}  // namespace
}  // namespace terrain

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terrain;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    read_all(bytes, 0);
    convert_inputs_from(bytes);
    return 0;
}
