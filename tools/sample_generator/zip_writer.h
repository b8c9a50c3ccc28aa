#pragma once
// ZIP files of synthetic samples, as the survey authority delivers its DEM files.
#include <string>
#include <vector>

namespace terrain {

struct zip_member {
    std::string name;
    std::string bytes;
};

// Writes a ZIP holding the members (deflated); false with `error` set on failure.
bool write_zip(const std::string& path, const std::vector<zip_member>& members, std::string& error);

// The bytes of such a ZIP, for a ZIP inside a ZIP.
std::string zip_bytes(const std::vector<zip_member>& members);

}  // namespace terrain
