#pragma once
// A stream over a file's bytes held in memory, delivering its lines the way the host
// does: each with its own line end, NUL-terminated; at the end of the file read_line
// leaves the line pointer as it was. read_line number `failing_read` (counting from 1;
// 0: none) throws a host_error instead.
#include "testing/msvc_test_host/host_interfaces.h"
#include "testing/msvc_test_host/text.h"

namespace terrain {

class line_stream final : public host_stream {
public:
    // `bytes` (the first `size` of them) and `path` must outlive the stream.
    line_stream(const char* bytes, size_t size, const char* path, int failing_read)
        : bytes_(bytes), size_(size), path_(path), failing_read_(failing_read) {}

    void read_line(const char** line, int reserved) override;
    const char* get_file_path() override { return path_; }

    int reads() const { return reads_; }

private:
    const char* bytes_;
    size_t size_;
    const char* path_;
    int failing_read_;
    int reads_ = 0;
    size_t next_ = 0;
    text line_;
};

// Where line number `count` of the bytes ends (after its line end): the length of the
// file cut after that many lines.
size_t length_of_first_lines(const char* bytes, size_t size, int count);

}  // namespace terrain
