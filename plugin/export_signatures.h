#pragma once
// The nine exports as the host calls them: the one definition that the exported
// functions (module_exports.cpp), the deliverables' templates (plugin_exports.h), the
// .def file (whose decorated names the linker resolves against the exported functions)
// and the test host's table of decorated names are checked against.
//
// Binary contract: stdcall (the callee pops its arguments), plain C names decorated with
// the argument bytes, every argument one 32-bit word on the host's stack.
#include "host/calling_convention.h"
#include "host/host_interface.h"
#include "host/iunknown.h"
#include "plugin/plugin_info.h"

#include <cstdint>

namespace terrain {

namespace export_signature {
// _create_interface@20: stores a new component, holding one reference, through `component`.
using create_interface = void TERRAIN_STDCALL(std::uint32_t, std::uint32_t, IUnknown** component, std::uint32_t,
                                              std::uint32_t) noexcept;
// _has_interface@8: 1 for the importer interface ID, else 0.
using has_interface = std::int32_t TERRAIN_STDCALL(const interface_id* id, std::uint32_t) noexcept;
// _get_name@16: the display name for the importer interface ID, else null.
using get_name = const char* TERRAIN_STDCALL(const interface_id* id, std::uint32_t, std::uint32_t,
                                             std::uint32_t) noexcept;
// _get_interface_version@4: 25.
using get_interface_version = std::int32_t TERRAIN_STDCALL(std::uint32_t) noexcept;
// _get_id@12: the plug-in ID for the importer interface ID, else 0.
using get_id = std::uint32_t TERRAIN_STDCALL(const interface_id* id, std::uint32_t, std::uint32_t) noexcept;
// _is_resident@12: true.
using is_resident = bool TERRAIN_STDCALL(std::uint32_t, std::uint32_t, std::uint32_t) noexcept;
// _get_info@12: fills the first ten fields of the host's record.
using get_info = void TERRAIN_STDCALL(plugin_info* info, host_interface* host, std::uint32_t) noexcept;
// _has_separate_interfaces@4: false.
using has_separate_interfaces = bool TERRAIN_STDCALL(std::uint32_t) noexcept;
// _get_text_encoding@8: 932 (Shift_JIS) for a host with a Japanese user interface, else 0.
using get_text_encoding = std::int32_t TERRAIN_STDCALL(host_interface* host, std::uint32_t) noexcept;

// Accepts the addresses of the nine exports, in the order above, only when each has its
// signature exactly (calling convention and noexcept included): a check for static_assert.
constexpr bool are_the_exports(create_interface*, has_interface*, get_name*, get_interface_version*, get_id*,
                               is_resident*, get_info*, has_separate_interfaces*, get_text_encoding*) {
    return true;
}

// The bytes an export pops off the host's stack, the number in its decorated name: one
// 32-bit word per argument, whatever the width of the argument's type natively.
template <class signature>
struct stack_bytes_of;
template <class result, class... arguments>
struct stack_bytes_of<result TERRAIN_STDCALL(arguments...) noexcept> {
    static constexpr int value = 4 * static_cast<int>(sizeof...(arguments));
};
template <class signature>
inline constexpr int stack_bytes = stack_bytes_of<signature>::value;
}  // namespace export_signature

}  // namespace terrain
