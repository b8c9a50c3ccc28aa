#include "tools/dem_convert/tuple_list.h"

#include "tools/dem_convert/dem_tile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace terrain {
namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that doubles hold exactly, so that m / 10^k is correctly rounded.
constexpr double exact_powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                          1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int most_exact_digits = 15;

// The usual shape, an optional sign, digits and an optional fraction ("360.97",
// "-9999."), read without a library call as far as it goes. Returns where it stopped;
// the value is set only when the shape held.
const char* read_usual_value(const char* begin, const char* end, double& value, bool& read) {
    const char* at = begin;
    const bool negative = at < end && *at == '-';
    if (at < end && (*at == '-' || *at == '+')) ++at;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction_digits = 0;
    while (at < end && is_digit(*at)) {
        mantissa = mantissa * 10 + static_cast<unsigned>(*at++ - '0');
        ++digits;
    }
    if (at < end && *at == '.') {
        ++at;
        while (at < end && is_digit(*at)) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*at++ - '0');
            ++digits;
            ++fraction_digits;
        }
    }
    read = digits > 0 && digits <= most_exact_digits && (at == end || is_space(*at));
    if (read) {
        value = static_cast<double>(mantissa) / exact_powers_of_ten[fraction_digits];
        if (negative) value = -value;
    }
    return at;
}

// Any other decimal number std::from_chars takes ("3.6e2"), as the whole of [begin, end).
bool read_other_value(const char* begin, const char* end, double& value) {
    const char* from = begin < end && *begin == '+' ? begin + 1 : begin;
    const auto [stop, error] = std::from_chars(from, end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Whether `length` bytes at `a` and at `b` are equal; a type word with its comma is 7
// to 16 bytes ("地表面," in UTF-8 is 10), compared as two overlapping words.
bool same_bytes(const char* a, const char* b, std::size_t length) {
    if (length >= 8 && length <= 16) {
        std::uint64_t a0, b0, a1, b1;
        std::memcpy(&a0, a, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&a1, a + length - 8, 8);
        std::memcpy(&b1, b + length - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    if (length >= 4 && length < 8) {
        std::uint32_t a0, b0, a1, b1;
        std::memcpy(&a0, a, 4);
        std::memcpy(&b0, b, 4);
        std::memcpy(&a1, a + length - 4, 4);
        std::memcpy(&b1, b + length - 4, 4);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    return std::memcmp(a, b, length) == 0;
}

problem tuple_problem(int index, const char* what) {
    return bad_input("tuple " + std::to_string(index + 1) + " of the value list " + what);
}

constexpr double highest_elevation_metres = 100000.0;

}  // namespace

expected<int> read_tuple_list(std::string_view text, std::span<float> cells, int first) {
    const char* at = text.data();
    const char* const end = at + text.size();
    std::size_t cell = static_cast<std::size_t>(first);
    int count = 0;
    // The type word of the last tuple and its comma: most tuples repeat it.
    const char* last_type = nullptr;
    std::size_t last_type_length = 0;
    for (;;) {
        while (at < end && is_space(*at)) ++at;
        if (at == end) break;
        if (last_type_length != 0 && static_cast<std::size_t>(end - at) > last_type_length &&
            same_bytes(at, last_type, last_type_length)) {
            at += last_type_length;
        } else {
            const char* const type = at;
            while (at < end && *at != ',' && !is_space(*at)) ++at;
            if (at == end || *at != ',') return tuple_problem(count, "is not \"type,value\"");
            ++at;
            last_type = type;
            last_type_length = static_cast<std::size_t>(at - type);
        }
        const char* const value_begin = at;
        double value = 0;
        bool read = false;
        at = read_usual_value(value_begin, end, value, read);
        if (!read) {
            while (at < end && !is_space(*at)) ++at;
            if (!read_other_value(value_begin, at, value)) return tuple_problem(count, "holds no decimal number");
        }
        // No surface lies 100 km from sea level; beyond a float's range the value would
        // not even survive the conversion to the grid's type.
        if (value != -9999.0 && !(std::abs(value) < highest_elevation_metres)) {
            return tuple_problem(count, "holds no elevation (100 km or more from sea level)");
        }
        if (cell >= cells.size()) return bad_input("the value list is longer than the grid");
        cells[cell++] = value == -9999.0 ? missing_metres : static_cast<float>(value);
        ++count;
    }
    return count;
}

}  // namespace terrain
