// The plug-in loaded the way the host loads it: LoadLibraryA, then GetProcAddress of
// each decorated name.
#include "testing/win_test_host/plugin_module.h"
#include "testing/win_test_host/win32_loader_api.h"

#include <cstdio>

namespace terrain {

// Returns the module with every entry of export_names resolved, or nullopt with the reasons in
// `error`. A single missing export fails the whole load.
std::optional<plugin_module> load_plugin_module(const std::string& module, std::string& error) {
    plugin_module loaded;
    loaded.deliverable_name = deliverable_name_of(module);
    loaded.handle = LoadLibraryA(module.c_str());
    if (loaded.handle == nullptr) {
        char text[96];
        // The code from GetLastError is read straight after the failing LoadLibraryA, before any
        // other call could replace it.
        std::snprintf(text, sizeof text, "LoadLibraryA failed (error %lu)", static_cast<unsigned long>(GetLastError()));
        error = text;
        return std::nullopt;
    }
    // Every export is tried even after one fails, so `error` lists all missing decorated names,
    // for example "no export A, no export B".
    for (int i = 0; i < export_count; ++i) {
        loaded.exports[i] = GetProcAddress(loaded.handle, export_names[i].decorated);
        if (loaded.exports[i] == nullptr) error += std::string(error.empty() ? "" : ", ") + "no export " +
                                                   export_names[i].decorated;
    }
    if (!error.empty()) {
        // The library is freed here because no plugin_module reaches the caller that could later
        // unload it.
        FreeLibrary(loaded.handle);
        return std::nullopt;
    }
    return loaded;
}

void unload_plugin_module(plugin_module& module) {
    if (module.handle != nullptr) FreeLibrary(module.handle);
    // A null handle makes a second unload do nothing.
    module.handle = nullptr;
}

}  // namespace terrain
