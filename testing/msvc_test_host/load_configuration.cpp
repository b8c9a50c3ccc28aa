// The image's load configuration, which Microsoft's start-up library would provide. It
// points the loader at the table of the image's exception handlers that the linker
// builds (/safeseh): the compiler registers one handler per function with a try block
// or objects to destroy, and a loader that validates handlers refuses any handler of an
// image that lists none. Binary contract: the 32-bit IMAGE_LOAD_CONFIG_DIRECTORY up to
// its handler fields.
extern "C" const void* const __safe_se_handler_table[];
// An absolute symbol: its address is the number of handlers.
extern "C" const char __safe_se_handler_count;

namespace {

struct load_configuration {
    unsigned size;
    unsigned time_stamp;
    unsigned short major_version, minor_version;
    unsigned global_flags_clear, global_flags_set;
    unsigned critical_section_timeout;
    unsigned decommit_free_block_threshold, decommit_total_free_threshold;
    const void* lock_prefix_table;
    unsigned maximum_allocation_size, virtual_memory_threshold;
    unsigned process_heap_flags, process_affinity_mask;
    unsigned short csd_version, dependent_load_flags;
    const void* edit_list;
    const void* security_cookie;
    const void* const* handler_table;
    unsigned handler_count;
};
static_assert(sizeof(load_configuration) == 0x48 && __builtin_offsetof(load_configuration, handler_table) == 0x40);

}  // namespace

extern "C" const load_configuration _load_config_used = {
    sizeof(load_configuration), 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, nullptr,
    __safe_se_handler_table, reinterpret_cast<unsigned>(&__safe_se_handler_count)};
