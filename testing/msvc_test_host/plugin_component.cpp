/*
 * Calls into a plug-in DLL through raw addresses. plugin_library loads the DLL and looks up its
 * creation export by its decorated name. plugin_component reads the object's first word as a table
 * of function pointers and calls the entry at a fixed position, passing the object and the ignored
 * filler values. Positions, argument order and calling conventions must match the plug-in exactly,
 * or the call lands in the wrong function or corrupts the stack.
 */
#include "testing/msvc_test_host/plugin_component.h"

#include "testing/msvc_test_host/runtime.h"

namespace terrain {

namespace {

constexpr int release_position = 2;
constexpr int file_extension_position = 209;
constexpr int do_import_position = 212;
// What the host passes where an argument is to be ignored.
constexpr unsigned ignored = 0xA5A5A5A5;

}  // namespace

plugin_library::plugin_library(const char* path) : module_(LoadLibraryA(path)) {
    if (module_ == nullptr) return;
    create_ = reinterpret_cast<create_function>(GetProcAddress(module_, "_create_interface@20"));
}

plugin_library::~plugin_library() {
    if (module_ != nullptr) FreeLibrary(module_);
}

void* plugin_library::create_component() const {
    void* component = nullptr;
    // The creation function writes the component through its third argument; with no export, or
    // when it writes nothing, the result stays null.
    if (create_ != nullptr) create_(ignored, ignored, &component, ignored, ignored);
    return component;
}

unsigned long plugin_component::release() const {
    using function = unsigned long(__stdcall*)(void* self);
    // Release gets the object as its stdcall argument on the stack, so it is cast to a different
    // function type than the thiscall entries.
    return reinterpret_cast<function>(entry(release_position))(object_);
}

const char* plugin_component::file_extension() const {
    using function = const char*(__thiscall*)(void* self, unsigned, unsigned);
    return reinterpret_cast<function>(entry(file_extension_position))(object_, ignored, ignored);
}

void plugin_component::do_import(host_scene* scene, host_stream* stream) const {
    using function = void(__thiscall*)(void* self, host_scene*, unsigned, host_stream*, unsigned);
    // The filler values fill the slots before and after the stream, keeping scene and stream at
    // the positions the plug-in reads.
    reinterpret_cast<function>(entry(do_import_position))(object_, scene, ignored, stream, ignored);
}

void plugin_component::call_reserved(int position) const {
    using function = void(__thiscall*)(void* self, unsigned);
    reinterpret_cast<function>(entry(position))(object_, ignored);
}

}  // namespace terrain
