#pragma once
// One plug-in as the test host reaches it: its nine exports by address.
#include "plugin/export_signatures.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace terrain {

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
inline constexpr int signature_bytes[export_count] = {
    export_signature::stack_bytes<export_signature::create_interface>,
    export_signature::stack_bytes<export_signature::get_id>,
    export_signature::stack_bytes<export_signature::get_info>,
    export_signature::stack_bytes<export_signature::get_interface_version>,
    export_signature::stack_bytes<export_signature::get_name>,
    export_signature::stack_bytes<export_signature::get_text_encoding>,
    export_signature::stack_bytes<export_signature::has_interface>,
    export_signature::stack_bytes<export_signature::has_separate_interfaces>,
    export_signature::stack_bytes<export_signature::is_resident>,
};
constexpr bool decorated_with(const char* name, int bytes) {
    while (*name != '\0' && *name != '@') ++name;
    if (*name == '\0' || name[1] == '\0') return false;
    int number = 0;
    for (++name; *name >= '0' && *name <= '9'; ++name) number = 10 * number + (*name - '0');
    return *name == '\0' && number == bytes;
}
constexpr bool names_agree_with_signatures() {
    for (int i = 0; i < export_count; ++i) {
        if (export_names[i].argument_bytes != signature_bytes[i]) return false;
        if (!decorated_with(export_names[i].decorated, signature_bytes[i])) return false;
    }
    return true;
}
static_assert(names_agree_with_signatures());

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

}  // namespace terrain
