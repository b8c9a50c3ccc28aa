/*
 * Collects output writers and runs them in three passes: files into temporary files, then standard
 * output and devices, then the renames. A failure in any pass returns its problem at once, so
 * nothing irreversible is written until every file's content is complete.
 */
#include "tools/safe_output/output_transaction.h"

#include "tools/safe_output/atomic_file.h"
#include "tools/safe_output/temporary_files.h"
#include "tools/tool_support/written_text.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace terrain {

namespace {

// A folder cannot be replaced by a file: said before anything goes to standard output.
expected<void> check_not_a_folder(const std::string& target) {
    struct stat status {};
    // lstat looks at a link itself, so a link to a folder is not stopped here.
    if (::lstat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return problem{exit_output_failed, target, "cannot replace the file: " + std::string(std::strerror(EISDIR))};
    }
    return {};
}

// A writer's problem names the output it was writing.
expected<void> about(expected<void> result, const std::string& subject) {
    if (result) return result;
    problem failure = result.error();
    // A subject the writer set is kept; only a problem without one gets the output's name.
    if (failure.subject.empty()) failure.subject = subject;
    return failure;
}

}  // namespace

void output_transaction::add(std::string target, output_writer write) {
    outputs_.push_back({std::move(target), std::move(write)});
}

expected<void> output_transaction::write_to_standard_output(const output_writer& write) {
    if (expected<void> written = about(write(standard_output_), "standard output"); !written) return written;
    // Flushing now makes a write error show up here rather than at exit, and ferror also catches
    // an error left by an earlier write.
    if (std::fflush(standard_output_) != 0 || std::ferror(standard_output_)) {
        return cannot_write("standard output");
    }
    return {};
}

expected<void> output_transaction::run() {
    // Files first, each complete in its temporary file.
    std::vector<std::unique_ptr<atomic_file>> files;
    for (const output& each : outputs_) {
        if (each.target == "-" || atomic_file::writes_in_place(each.target)) continue;
        if (expected<void> checked = check_not_a_folder(each.target); !checked) return checked;
        // Each atomic_file lives behind a pointer, so this reference stays valid as the vector
        // grows.
        atomic_file& file = *files.emplace_back(std::make_unique<atomic_file>(each.target));
        if (expected<void> opened = file.open(); !opened) return opened;
        if (expected<void> written = about(each.write(file.stream()), each.target); !written) return written;
        if (expected<void> closed = file.close(); !closed) return closed;
    }

    // Then what cannot be taken back.
    for (const output& each : outputs_) {
        if (each.target == "-") {
            if (expected<void> written = write_to_standard_output(each.write); !written) return written;
        } else if (atomic_file::writes_in_place(each.target)) {
            atomic_file device(each.target);
            if (expected<void> opened = device.open(); !opened) return opened;
            if (expected<void> written = about(each.write(device.stream()), each.target); !written) return written;
            if (expected<void> committed = device.commit(); !committed) return committed;
        }
    }

    // Then every file takes its name, or none does.
    const auto hold = temporary_files::hold();
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (expected<void> replaced = files[k]->replace(); !replaced) {
            // Counts j down from k - 1 to 0, putting back only the files already replaced;
            // files[k], whose replace failed, is not restored.
            for (std::size_t j = k; j-- > 0;) files[j]->restore();
            return replaced;
        }
    }
    // Each file is kept only after every rename has succeeded.
    for (const auto& file : files) file->keep();
    return {};
}

}  // namespace terrain
