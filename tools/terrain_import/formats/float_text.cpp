#include "tools/terrain_import/formats/float_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace terrain {
namespace {

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr double powers_of_ten[] = {1, 10, 100, 1000, 10000};
// |value| times 10^decimals below which the fast path writes a value: magnitudes below
// 65536, and at most 2^23 decimals of each kind (tests try every one). Three decimals
// occur in nothing the tool writes and always take the general path.
constexpr double fast_limits[] = {65536, 655360, 6553600, 0, 8388608};

int digit_count(std::uint64_t value) {
    int count = 1;
    while (value >= 10000) {
        value /= 10000;
        count += 4;
    }
    return count + (value >= 10) + (value >= 100) + (value >= 1000);
}

// Writes the `count` last digits of `value`, right to left, ending at `end`.
template <class Unsigned>
void write_digits_backwards(char* end, Unsigned value, int count) {
    while (count >= 2) {
        const auto pair = static_cast<unsigned>(value % 100) * 2;
        value /= 100;
        end -= 2;
        std::memcpy(end, digit_pairs + pair, 2);
        count -= 2;
    }
    if (count == 1) *--end = static_cast<char>('0' + value % 10);
}

// Below 2^23: at most seven digits.
char* write_small_count(char* out, std::uint32_t value) {
    const int count = 1 + (value >= 10) + (value >= 100) + (value >= 1000) + (value >= 10000) + (value >= 100000) +
                      (value >= 1000000);
    write_digits_backwards(out + count, value, count);
    return out + count;
}

// scaled / 10^decimals as fixed-point text without trailing zeros; scaled < 2^23.
template <int decimals>
char* write_fixed(char* out, std::uint32_t scaled) {
    constexpr std::uint32_t unit = decimals == 0 ? 1 : decimals == 1 ? 10 : decimals == 2 ? 100 : decimals == 3 ? 1000 : 10000;
    out = write_small_count(out, scaled / unit);
    if constexpr (decimals > 0) {
        std::uint32_t fraction = scaled % unit;
        if (fraction == 0) return out;
        int digits = decimals;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        *out++ = '.';
        write_digits_backwards(out + digits, fraction, digits);
        out += digits;
    }
    return out;
}

}  // namespace

char* write_count(char* out, std::uint64_t value) {
    const int count = digit_count(value);
    write_digits_backwards(out + count, value, count);
    return out + count;
}

char* write_float(char* out, float value, int decimals) {
    // Below 65536 neighbouring floats are closer than 0.01, so a decimal with this few
    // decimals is the only text of its length that reads back as the value and no
    // shorter one does; to_chars chooses fixed notation for all of them but 1e-04 to
    // 9e-04, which it writes in scientific notation.
    const double scale = powers_of_ten[decimals];
    const double scaled = static_cast<double>(value) * scale;
    if (std::fabs(scaled) < fast_limits[decimals]) {
        // Rounded to the nearest integer by the addition (|scaled| < 2^23), then converted exactly.
        constexpr double round_by = 6755399441055744.0;  // 1.5 * 2^52
        const auto n = static_cast<std::int64_t>((scaled + round_by) - round_by);
        const float back = static_cast<float>(static_cast<double>(n) / scale);
        const bool scientific = decimals == 4 && n != 0 && n > -10 && n < 10;
        if (std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value) && !scientific) {
            if (std::signbit(value)) *out++ = '-';
            const auto magnitude = static_cast<std::uint32_t>(n < 0 ? -n : n);
            switch (decimals) {
            case 0: return write_fixed<0>(out, magnitude);
            case 1: return write_fixed<1>(out, magnitude);
            case 2: return write_fixed<2>(out, magnitude);
            case 3: return write_fixed<3>(out, magnitude);
            default: return write_fixed<4>(out, magnitude);
            }
        }
    }
    return std::to_chars(out, out + float_text_room, value).ptr;
}

}  // namespace terrain
