// The nine functions the host looks up in the library, by their decorated names (the
// .def file maps each to its export name and ordinal; the linker finds each by the
// decoration its signature below gives it).
#include "plugin/export_signatures.h"
#include "plugin/plugin_exports.h"
#include "plugin/this_deliverable.h"

namespace {
using exports = terrain::plugin_exports<terrain::this_deliverable>;
}

extern "C" {

// Forwards to the deliverable's template, which ignores the four numeric arguments. It stores a
// new component, already AddRef'd, in *component only when that pointer is non-null and the
// allocation succeeds; otherwise *component is left as it was.
void TERRAIN_STDCALL create_interface(std::uint32_t a, std::uint32_t b, terrain::IUnknown** component,
                                      std::uint32_t d, std::uint32_t e) noexcept {
    exports::create_interface(a, b, component, d, e);
}

std::int32_t TERRAIN_STDCALL has_interface(const terrain::interface_id* id, std::uint32_t b) noexcept {
    return exports::has_interface(id, b);
}

const char* TERRAIN_STDCALL get_name(const terrain::interface_id* id, std::uint32_t b, std::uint32_t c,
                                     std::uint32_t d) noexcept {
    return exports::get_name(id, b, c, d);
}

// Always the fixed plugin_interface_version, whatever the host passes.
std::int32_t TERRAIN_STDCALL get_interface_version(std::uint32_t a) noexcept {
    return exports::get_interface_version(a);
}

std::uint32_t TERRAIN_STDCALL get_id(const terrain::interface_id* id, std::uint32_t b, std::uint32_t c) noexcept {
    return exports::get_id(id, b, c);
}

// Returns true for every argument.
bool TERRAIN_STDCALL is_resident(std::uint32_t a, std::uint32_t b, std::uint32_t c) noexcept {
    return exports::is_resident(a, b, c);
}

// Returns without writing when info is null; the host is asked about a Japanese UI before the
// first ten fields are filled.
void TERRAIN_STDCALL get_info(terrain::plugin_info* info, terrain::host_interface* host, std::uint32_t c) noexcept {
    exports::get_info(info, host, c);
}

bool TERRAIN_STDCALL has_separate_interfaces(std::uint32_t a) noexcept {
    return exports::has_separate_interfaces(a);
}

// 932 (Shift-JIS) when the host reports a Japanese UI, otherwise 0, including for a null host.
std::int32_t TERRAIN_STDCALL get_text_encoding(terrain::host_interface* host, std::uint32_t b) noexcept {
    return exports::get_text_encoding(host, b);
}

}  // extern "C"

// Repeats the template's compile-time signature check on these definitions, whose own signatures
// give the decorated names that the .def file maps.
static_assert(terrain::export_signature::are_the_exports(&create_interface, &has_interface, &get_name,
                                                          &get_interface_version, &get_id, &is_resident, &get_info,
                                                          &has_separate_interfaces, &get_text_encoding));
