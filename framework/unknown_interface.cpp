/*
 * Implements reference counting and the position-3 destruction of unknown_interface.
 */
#include "framework/unknown_interface.h"

namespace terrain {

hresult unknown_interface::QueryInterface(const interface_id*, void**) { return e_nointerface; }

std::uint32_t unknown_interface::AddRef() { return ++ref_count; }

std::uint32_t unknown_interface::Release() {
    const std::uint32_t count = --ref_count;
    // The count is kept in a local, so the return afterwards does not read the freed object.
    if (count == 0) scalar_deleting_destructor(free_after_destroying);
    return count;
}

void* unknown_interface::scalar_deleting_destructor(std::uint32_t flags) {
    this->unknown_interface::~unknown_interface();
    // Without bit 0, the object is destroyed but its memory is kept.
    if ((flags & free_after_destroying) != 0) ::operator delete(static_cast<void*>(this));
    return this;
}

bool unknown_interface::returns_true_4() { return true; }

}  // namespace terrain
