#pragma once
// A growable string of bytes (the report, a trace, a file's contents, a line): the
// host is built without a C++ standard library, so it carries this one small type.
#include <stddef.h>

namespace terrain {

class text {
public:
    text() = default;
    text(const text&) = delete;
    text& operator=(const text&) = delete;
    ~text();

    void append(const char* bytes, size_t size);
    void append(const char* string);
    // printf-style, through the C runtime's formatter.
    void append_format(const char* format, ...);
    // A float as C's printf prints it with "%.9g".
    void append_float(float value);
    // In double quotes, the trace's escaping: bytes 0x20-0x7E as they are except '"' and
    // '\', written \" and \\; every other byte as \xHH.
    void append_quoted(const char* string);
    void clear() { size_ = 0; }

    const char* data() const { return bytes_ == nullptr ? "" : bytes_; }
    size_t size() const { return size_; }
    // The bytes followed by a NUL (the text itself may hold NUL bytes before it).
    const char* c_str();
    bool operator==(const text& other) const;

private:
    void reserve(size_t size);

    char* bytes_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// Whole texts to the standard output and standard error.
void write_output(const text& out);
void write_error(const text& out);

// A printf-style line on standard error.
void print_error(const char* format, ...);

}  // namespace terrain
