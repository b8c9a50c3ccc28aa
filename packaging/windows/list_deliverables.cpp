// Prints the deliverables table for the release's README, one DLL a line, tab-separated:
// file name without ".dll", the extension it reads, the grid spacing of those files in
// metres, the sample step, and the display name the host shows (Shift_JIS bytes).
// Built for the build machine from the same table the DLLs are built from.
#include "plugin/deliverables.h"

#include <cstdio>

namespace terrain {
namespace {

// A new kind of file fails to compile here until its spacing is given (0: the files
// of that kind come in several spacings).
int grid_spacing_metres(elevation_file_kind kind) {
    switch (kind) {
        case elevation_file_kind::mem: return 50;
        case elevation_file_kind::lem: return 5;
        case elevation_file_kind::dem_xml: return 0;
    }
    return 0;
}

}  // namespace
}  // namespace terrain

int main() {
    for (const terrain::deliverable* d : terrain::all_deliverables) {
        std::printf("%s\t%s\t%d\t%d\t%s\n", d->name, d->extension, terrain::grid_spacing_metres(d->kind),
                    d->sample_step, d->display_name);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
