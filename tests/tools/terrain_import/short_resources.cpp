// Loaded into terrain-import with LD_PRELOAD: the machine refuses what a busy or small one
// would, at a chosen moment. TERRAIN_LARGEST_ALLOCATION=BYTES: every allocation larger
// than that fails (malloc and its kin return null with ENOMEM; operator new, built on
// malloc, throws std::bad_alloc). TERRAIN_FAIL_THREAD=N: the Nth thread started
// (pthread_create) and every later one are refused with EAGAIN, as when the process is
// out of threads or of memory for their stacks.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

// Read once: getenv allocates nothing, but the limit must not change under a run.
std::size_t largest_allocation() {
    static const std::size_t largest = [] {
        const char* given = std::getenv("TERRAIN_LARGEST_ALLOCATION");
        return given != nullptr ? static_cast<std::size_t>(std::strtoull(given, nullptr, 10)) : ~std::size_t{0};
    }();
    return largest;
}

bool refused(std::size_t size) {
    if (size <= largest_allocation()) return false;
    errno = ENOMEM;
    return true;
}

std::atomic<long> threads_started{0};

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return refused(size) ? nullptr : __libc_malloc(size); }

void* calloc(std::size_t count, std::size_t size) {
    // A product beyond the limit, overflowing or not, is refused.
    if (size != 0 && count > largest_allocation() / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) { return refused(size) ? nullptr : __libc_realloc(memory, size); }

void* memalign(std::size_t alignment, std::size_t size) {
    return refused(size) ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (refused(size)) return ENOMEM;
    void* memory = __libc_memalign(alignment, size);
    if (memory == nullptr) return ENOMEM;
    *out = memory;
    return 0;
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument) {
    static const auto next =
        reinterpret_cast<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>(
            ::dlsym(RTLD_NEXT, "pthread_create"));
    const char* failing = std::getenv("TERRAIN_FAIL_THREAD");
    if (failing != nullptr && ++threads_started >= std::atol(failing)) return EAGAIN;
    return next(thread, attributes, start, argument);
}

}  // extern "C"
