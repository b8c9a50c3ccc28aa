#pragma once
#include "tools/tool_support/expected.h"

#include <cstdio>
#include <string>

namespace terrain {

// An output file that appears under its name only when it is complete: it is written
// as a hidden temporary file in the same folder and renamed to the name at the end.
// Until then the name is left as it was. An existing file is not lost when it is
// replaced: it swaps names with the new one in one step and waits under the hidden name,
// where restore() takes it back from and keep() removes it; at no moment does the name
// hold anything but the old file or the new one, whole. The destructor removes the temporary file, and puts back a
// replaced file that was neither kept nor restored. A device or pipe (/dev/null, a
// FIFO) is written directly; it cannot be taken back.
class atomic_file {
public:
    explicit atomic_file(std::string path);
    ~atomic_file();
    atomic_file(const atomic_file&) = delete;
    atomic_file& operator=(const atomic_file&) = delete;

    // Whether `path` names a device or pipe, written directly rather than replaced.
    static bool writes_in_place(const std::string& path);

    // Makes the temporary file.
    expected<void> open();
    expected<void> write(const void* data, std::size_t size);
    expected<void> write(const std::string& text) { return write(text.data(), text.size()); }
    // For libraries that write through a stdio stream; valid between open() and close().
    std::FILE* stream() { return stream_; }
    // Flushes and closes the temporary file: it is complete.
    expected<void> close();

    // Closes the file if open, then gives it the name, keeping what had the name aside.
    expected<void> replace();
    // After replace(): the name goes back to what it was.
    void restore();
    // After replace(): what had the name is removed for good.
    void keep();
    // replace() and keep(): for a file written alone.
    expected<void> commit();

    const std::string& path() const { return path_; }

private:
    problem fail(const char* what);
    void discard();
    expected<void> replace_in_two_steps();

    std::string path_;
    std::string temporary_path_;  // written, not yet renamed to path_
    std::string previous_path_;   // what had the name before replace(), moved aside
    bool replaced_ = false;
    bool had_previous_ = false;
    bool in_place_ = false;
    std::FILE* stream_ = nullptr;
};

}  // namespace terrain
