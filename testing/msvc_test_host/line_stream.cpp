/*
 * Hands out a file held in memory one line at a time, each line keeping its '\n', and finds where
 * the first N lines of such a file end.
 */
#include "testing/msvc_test_host/line_stream.h"

#include "testing/msvc_test_host/host_error.h"

namespace terrain {

namespace {

size_t end_of_line(const char* bytes, size_t size, size_t start) {
    size_t end = start;
    while (end < size && bytes[end] != '\n') ++end;
    // For "ab\ncd" from 0 the scan stops at 2 and 3 is returned, so the newline stays with its
    // line; the last line without one ends at size.
    return end < size ? end + 1 : size;
}

}  // namespace

void line_stream::read_line(const char** line, int) {
    if (++reads_ == failing_read_) throw_host_error(reads_);
    // A read past the end still counts toward failing_read, but *line is left untouched.
    if (next_ >= size_) return;
    const size_t end = end_of_line(bytes_, size_, next_);
    line_.clear();
    line_.append(bytes_ + next_, end - next_);
    next_ = end;
    *line = line_.c_str();
}

size_t length_of_first_lines(const char* bytes, size_t size, int count) {
    size_t end = 0;
    for (int i = 0; i < count && end < size; ++i) end = end_of_line(bytes, size, end);
    return end;
}

}  // namespace terrain
