// Fuzzes the ZIP reading: the input is an archive's bytes. Entries are listed and read
// (archives inside it too), each read bounded, and every failure is a problem, not a crash.
#include "tools/dem_convert/zip_archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace terrain {
namespace {

constexpr std::uint64_t read_at_most = 1 << 20;

void read_all(const std::string& bytes, int depth) {
    auto archive = terrain::zip_archive::open_memory(bytes);
    if (!archive) {
        if (archive.error().message.empty()) std::abort();
        return;
    }
    const terrain::zip_archive& zip = *archive;
    for (const terrain::zip_entry& entry : zip.entries()) {
        auto content = zip.read(entry, read_at_most);
        if (const std::string* text = content ? &*content : nullptr) {
            if (text->size() > read_at_most || text->size() > entry.size) std::abort();
            if (depth < 2 && text->size() == entry.size && terrain::looks_like_zip(*text)) read_all(*text, depth + 1);
        }
    }
}

}  // namespace
}  // namespace terrain

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terrain;
    read_all(std::string(reinterpret_cast<const char*>(data), size), 0);
    return 0;
}
