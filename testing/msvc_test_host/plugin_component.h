#pragma once
// One plug-in DLL and its component, reached the way the host reaches them: the export
// _create_interface@20 by name, then the component's operations by table position.
#include "testing/msvc_test_host/host_interfaces.h"

namespace terrain {

class plugin_library {
public:
    // Loads the DLL; loaded() says whether that worked and its export was found.
    explicit plugin_library(const char* path);
    plugin_library(const plugin_library&) = delete;
    plugin_library& operator=(const plugin_library&) = delete;
    ~plugin_library();

    bool loaded() const { return create_ != nullptr; }
    // A new component holding one reference, or null.
    void* create_component() const;

private:
    using create_function = void(__stdcall*)(unsigned, unsigned, void** component, unsigned, unsigned);

    void* module_ = nullptr;
    create_function create_ = nullptr;
};

// The component's operations the host calls here, by position in its table. Binary
// contract: Release is stdcall with the object as its argument, the others thiscall.
class plugin_component {
public:
    explicit plugin_component(void* object) : object_(object) {}

    unsigned long release() const;
    const char* file_extension() const;
    void do_import(host_scene* scene, host_stream* stream) const;
    // A reserved position: raises the int 0 instead of returning.
    void call_reserved(int position) const;

private:
    void* entry(int position) const { return (*static_cast<void* const* const*>(object_))[position]; }

    void* object_;
};

}  // namespace terrain
