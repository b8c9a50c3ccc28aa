#include "importers/dem_xml_tuples.h"

#include "importers/elevation_grid.h"

namespace terrain {

namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
constexpr bool ends_value(char c) { return is_blank(c) || c == '\0' || c == '<'; }
constexpr bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Every power of ten up to the 18 digits a value may have is exact in a double, so a
// value's digits divided by one of them is the double nearest the decimal.
constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
constexpr int most_digits = 18;

}  // namespace

const char* take_dem_xml_tuples(const char* p, dem_xml_tuple_sink& sink) {
    for (;;) {
        char c = *p;
        while (is_blank(c)) c = *++p;
        if (c == '\0' || c == '<') return p;
        // The type word: every byte of it is above ',' (Shift_JIS and UTF-8 bytes of
        // Japanese text are all 0x40 or more) and is no '<'; it is not looked at further.
        const char* word = p;
        while (static_cast<unsigned char>(c) > ',' && c != '<') c = *++p;
        if (c != ',' || p == word) return nullptr;
        c = *++p;
        const bool negative = c == '-';
        if (c == '-' || c == '+') c = *++p;
        // Unsigned, so that a value with too many digits wraps harmlessly until it is refused.
        std::uint64_t digits = 0;
        int digit_count = 0, decimals = 0;
        for (; is_digit(c); c = *++p, ++digit_count) digits = digits * 10 + (c - '0');
        if (c == '.') {
            for (c = *++p; is_digit(c); c = *++p, ++digit_count, ++decimals) digits = digits * 10 + (c - '0');
        }
        if (digit_count == 0 || digit_count > most_digits || !ends_value(c)) return nullptr;
        if (sink.count == sink.capacity) return nullptr;  // more tuples than cells
        double metres = static_cast<double>(digits) / powers_of_ten[decimals];
        if (negative) metres = -metres;
        const float cell = metres == -9999.0 ? missing_elevation : static_cast<float>(metres);
        sink.cells[sink.count++] = cell;
        sink.present += cell != missing_elevation;
    }
}

}  // namespace terrain
