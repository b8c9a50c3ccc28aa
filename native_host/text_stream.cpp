#include "native_host/text_stream.h"

#include "native_host/host_failure.h"

#include <utility>

namespace terrain {

text_stream::text_stream(std::string text, std::string path)
    : text_(std::move(text)), path_(std::move(path)) {}

void text_stream::fail() {
    ++failed_reads_;
    if (failure_style_ == failure_style::throws) {
        throw host_failure("no line left in the test stream");
    }
}

void text_stream::read_line(const char** line, std::int32_t) {
    if (next_offset_ >= text_.size() || lines_delivered_ == failing_line_) {
        fail();
        return;
    }
    const std::size_t newline = text_.find('\n', next_offset_);
    const std::size_t end = newline == std::string::npos ? text_.size() : newline + 1;
    // A NUL byte inside the file ends the line's text as the host hands it over.
    current_line_.assign(text_, next_offset_, end - next_offset_);
    next_offset_ = end;
    ++lines_delivered_;
    *line = current_line_.c_str();
}

}  // namespace terrain
