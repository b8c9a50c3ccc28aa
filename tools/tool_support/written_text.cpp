/*
 * Turns a failed write into an exit-code-1 problem that carries the system's reason.
 */
#include "tools/tool_support/written_text.h"

#include <cerrno>
#include <cstring>

namespace terrain {

problem cannot_write(const std::string& subject, int error) {
    return {exit_output_failed, subject, std::string("cannot write: ") + std::strerror(error)};
}

expected<void> write_text(std::FILE* out, std::string_view text) {
    // Empty text always succeeds; a short fwrite count reports errno as fwrite left it.
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size()) return cannot_write();
    return {};
}

}  // namespace terrain
