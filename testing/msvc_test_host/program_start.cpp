// The program's entry point and the pieces of the compiler's support that msvcrt.dll
// does not provide in a form this link can use. Without Microsoft's
// start-up library, the entry point fetches the arguments from msvcrt itself.
#include "testing/msvc_test_host/runtime.h"

namespace terrain {
int host_main(int argc, char** argv);
}

// The vtable of type_info, which every type descriptor of a thrown or caught type points
// to. msvcrt exports its own only as data, which a direct reference cannot bind to; the
// link points ??_7type_info@@6B@ here instead (/alternatename). A handler decides
// whether it matches by comparing decorated type names, never this pointer.
extern "C" const void* const terrain_type_info_table[1] = {nullptr};

// The compiler marks every object that uses floating point with a reference to this
// symbol, which its start-up library defines.
extern "C" const int _fltused = 0x9875;

// Called when an exception leaves a noexcept function: end at once, as the platform's
// runtime does.
extern "C" [[noreturn]] void __std_terminate() {
    static const char text[] = "msvc_test_host: an exception left a noexcept function\n";
    _write(terrain::standard_error, text, sizeof text - 1);
    exit(70);
}

extern "C" [[noreturn]] void terrain_start() {
    int argc = 0;
    char** argv = nullptr;
    char** environment = nullptr;
    int startup_info = 0;
    if (__getmainargs(&argc, &argv, &environment, 0, &startup_info) != 0) exit(2);
    // The report and the trace are compared byte for byte: no "\r\n" translation.
    _setmode(terrain::standard_output, terrain::open_binary);
    exit(terrain::host_main(argc, argv));
}
