// Answers --help and --version as the tools do (the install rules make its manual
// page); otherwise prints a value from the shared library it links and one from the
// module it opens by file name alone.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

int static_value();

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("Prints two values.\nUsage: terrain-import [OPTIONS]\n\nOptions:\n  --help     this text\n"
                      "  --version  the version");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("terrain-import 1.2.3");
            return 0;
        }
    }
    void* module = dlopen("liblayout_module.so", RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    auto module_value = reinterpret_cast<int (*)()>(dlsym(module, "module_value"));
    std::printf("%d %d\n", static_value(), module_value());
    return 0;
}
