#pragma once
// File names as the tools read them: an extension is what follows the last dot of a
// path's last name, compared without regard to letter case, as the host's file system
// does.
#include <string>
#include <string_view>

namespace terrain {

// What follows the last dot of a path's last name ("" when there is none).
std::string extension_of(const std::string& path);

bool same_extension(std::string_view a, std::string_view b);

// Whether the path's extension is `extension` ("mem", "xml"), in any letter case.
bool has_extension(const std::string& path, std::string_view extension);

}  // namespace terrain
