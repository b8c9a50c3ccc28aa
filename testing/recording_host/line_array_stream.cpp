/*
 * Copies a text, cuts it into NUL-ended lines in place, and serves them by index until they run
 * out.
 */
#include "testing/recording_host/line_array_stream.h"

#include "native_host/host_failure.h"

#include <utility>

namespace terrain {

line_array_stream::line_array_stream(const std::string& text, std::string path)
    : text_(text), path_(std::move(path)) {
    std::vector<std::size_t> starts;
    std::size_t start = 0;
    while (start < text_.size()) {
        starts.push_back(start);
        std::size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        const std::size_t next = end + 1;
        // A \r before the \n is cut too, so "a\r\nb" yields "a" and "b"; the last line, without
        // \n, ends at the string's own NUL.
        if (end > start && text_[end - 1] == '\r') --end;
        if (end < text_.size()) text_[end] = '\0';
        start = next;
    }
    // Pointers are taken only after every write to text_, so all of them point into its final
    // buffer.
    for (const std::size_t offset : starts) lines_.push_back(text_.c_str() + offset);
}

void line_array_stream::read_line(const char** line, std::int32_t) {
    if (next_ >= lines_.size()) throw host_failure("no line left");
    *line = lines_[next_++];
}

}  // namespace terrain
