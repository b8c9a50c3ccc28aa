/*
 * Implements the host's byte buffer and output helpers on top of msvcrt alone. Bytes live in one
 * realloc'd block that reserve grows by doubling, and every append, quoting and formatting path
 * ends in append(bytes, size). c_str writes a NUL past the end only when asked. Formatting goes
 * through _vsnprintf into fixed stack buffers, and its -1 "did not fit" result is turned into the
 * buffer's size, so long output is cut rather than lost. A failed allocation prints a message and
 * exits the process with status 4.
 */
#include "testing/msvc_test_host/text.h"

#include "testing/msvc_test_host/printf_exponent.h"
#include "testing/msvc_test_host/runtime.h"

namespace terrain {

namespace {

[[noreturn]] void out_of_memory() {
    static const char message[] = "msvc_test_host: out of memory\n";
    _write(standard_error, message, sizeof message - 1);
    exit(4);
}

// Loops because _write may take fewer bytes than asked; a zero or negative result stops the loop
// and the rest is not written.
void write_all(int file, const char* bytes, size_t size) {
    while (size > 0) {
        const int written = _write(file, bytes, static_cast<unsigned>(size));
        if (written <= 0) return;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

int format_into(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = _vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    // On -1 the buffer is full and holds no NUL, so the full size is reported and callers rely on
    // the returned length, not on a terminator.
    return length < 0 ? static_cast<int>(size) : length;
}

void append_arguments(text& out, const char* format, va_list arguments) {
    char buffer[512];
    const int length = _vsnprintf(buffer, sizeof buffer, format, arguments);
    // Formatted output longer than 512 bytes keeps only its first 512 bytes.
    out.append(buffer, length < 0 ? sizeof buffer : static_cast<size_t>(length));
}

}  // namespace

text::~text() { free(bytes_); }

void text::reserve(size_t size) {
    if (size <= capacity_) return;
    // Starts at 64 and doubles until the request fits, e.g. asking for 200 bytes from an empty
    // text gives 64, 128, then 256.
    size_t capacity = capacity_ == 0 ? 64 : capacity_;
    while (capacity < size) capacity *= 2;
    char* grown = static_cast<char*>(realloc(bytes_, capacity));
    if (grown == nullptr) out_of_memory();
    bytes_ = grown;
    capacity_ = capacity;
}

void text::append(const char* bytes, size_t size) {
    // One byte more than the bytes need is reserved, so that c_str can usually add its NUL without
    // growing.
    reserve(size_ + size + 1);
    memcpy(bytes_ + size_, bytes, size);
    size_ += size;
}

void text::append(const char* string) { append(string, strlen(string)); }

void text::append_format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    append_arguments(*this, format, arguments);
    va_end(arguments);
}

void text::append_float(float value) {
    char number[48];
    int length = format_into(number, sizeof number, "%.9g", static_cast<double>(value));
    char ten[48], seventeen[48];
    format_into(ten, sizeof ten, "%.10g", static_cast<double>(value));
    format_into(seventeen, sizeof seventeen, "%.17g", static_cast<double>(value));
    // The 10- and 17-digit renderings are handed to with_ties_to_even alongside the 9-digit one,
    // and with_c_exponent then rewrites the result; each returns the new length, which is what
    // gets appended.
    length = with_ties_to_even(number, length, ten, seventeen);
    append(number, static_cast<size_t>(with_c_exponent(number, length)));
}

void text::append_quoted(const char* string) {
    static const char hex_digits[] = "0123456789abcdef";
    append("\"", 1);
    for (const char* c = string; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\') {
            const char escaped[2] = {'\\', *c};
            append(escaped, 2);
        } else if (byte >= 0x20 && byte <= 0x7E) {
            append(c, 1);
        } else {
            // High nibble, then low nibble, e.g. byte 0x1B becomes \x1b.
            const char escaped[4] = {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0xF]};
            append(escaped, 4);
        }
    }
    append("\"", 1);
}

const char* text::c_str() {
    reserve(size_ + 1);
    // The NUL lies past size_, so size() never counts it and the next append overwrites it.
    bytes_[size_] = '\0';
    return bytes_;
}

bool text::operator==(const text& other) const {
    // Testing size_ == 0 first keeps memcmp away from a null bytes_, since an empty text may never
    // have allocated.
    return size_ == other.size_ && (size_ == 0 || memcmp(bytes_, other.bytes_, size_) == 0);
}

void write_output(const text& out) { write_all(standard_output, out.data(), out.size()); }
void write_error(const text& out) { write_all(standard_error, out.data(), out.size()); }

void print_error(const char* format, ...) {
    text line;
    va_list arguments;
    va_start(arguments, format);
    append_arguments(line, format, arguments);
    va_end(arguments);
    write_error(line);
}

}  // namespace terrain
