#pragma once
// One plug-in as the test host reaches it: its nine exports by address.
#include "plugin/export_signatures.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The decorated names the host looks up, and the argument bytes their decoration says.
struct export_name {
    const char* decorated;
    int argument_bytes;
};
enum export_index {
    create_interface_export,
    get_id_export,
    get_info_export,
    get_interface_version_export,
    get_name_export,
    get_text_encoding_export,
    has_interface_export,
    has_separate_interfaces_export,
    is_resident_export,
    export_count,
};
inline constexpr export_name export_names[export_count] = {
    {"_create_interface@20", 20},    {"_get_id@12", 12},         {"_get_info@12", 12},
    {"_get_interface_version@4", 4}, {"_get_name@16", 16},       {"_get_text_encoding@8", 8},
    {"_has_interface@8", 8},         {"_has_separate_interfaces@4", 4}, {"_is_resident@12", 12},
};

// The table holds what the exports' signatures say: the bytes each pops, and a decorated
// name that ends in them.
constexpr bool decorated_with_its_bytes(const export_name& e) {
    const char* at = e.decorated;
    while (*at != '\0' && *at != '@') ++at;
    if (*at == '\0' || at[1] == '\0') return false;
    int bytes = 0;
    for (++at; *at >= '0' && *at <= '9'; ++at) bytes = 10 * bytes + (*at - '0');
    return *at == '\0' && bytes == e.argument_bytes;
}
constexpr bool every_name_decorated_with_its_bytes() {
    for (const export_name& e : export_names) {
        if (!decorated_with_its_bytes(e)) return false;
    }
    return true;
}
static_assert(every_name_decorated_with_its_bytes());
static_assert(export_names[create_interface_export].argument_bytes ==
              export_signature::stack_bytes<export_signature::create_interface>);
static_assert(export_names[get_id_export].argument_bytes == export_signature::stack_bytes<export_signature::get_id>);
static_assert(export_names[get_info_export].argument_bytes ==
              export_signature::stack_bytes<export_signature::get_info>);
static_assert(export_names[get_interface_version_export].argument_bytes ==
              export_signature::stack_bytes<export_signature::get_interface_version>);
static_assert(export_names[get_name_export].argument_bytes ==
              export_signature::stack_bytes<export_signature::get_name>);
static_assert(export_names[get_text_encoding_export].argument_bytes ==
              export_signature::stack_bytes<export_signature::get_text_encoding>);
static_assert(export_names[has_interface_export].argument_bytes ==
              export_signature::stack_bytes<export_signature::has_interface>);
static_assert(export_names[has_separate_interfaces_export].argument_bytes ==
              export_signature::stack_bytes<export_signature::has_separate_interfaces>);
static_assert(export_names[is_resident_export].argument_bytes ==
              export_signature::stack_bytes<export_signature::is_resident>);

struct plugin_module {
    std::string deliverable_name;  // the file name without folder and extension
    std::array<const void*, export_count> exports{};
    void* handle = nullptr;        // the loaded library, where there is one
};

// The deliverable a module argument names: its file name without folders and extension.
std::string deliverable_name_of(std::string_view module);

// Loads the plug-in named on the command line. On failure returns nothing and says why
// in `error`.
std::optional<plugin_module> load_plugin_module(const std::string& module, std::string& error);
void unload_plugin_module(plugin_module& module);
