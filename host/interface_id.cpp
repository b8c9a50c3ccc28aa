/*
 * Tells whether an interface ID's 16 bytes equal the importer interface's.
 */
#include "host/interface_id.h"

#include <cstring>

namespace terrain {

bool is_importer_interface_id(const void* id) noexcept {
    // Null is tested first, so memcmp never reads through a null pointer.
    return id != nullptr && std::memcmp(id, importer_interface_id.data(), importer_interface_id.size()) == 0;
}

}  // namespace terrain
