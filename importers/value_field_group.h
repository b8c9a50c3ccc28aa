#pragma once
#include "importers/record_line.h"
#include "importers/value_field.h"

#include <emmintrin.h>

#include <cstdint>

namespace terrain {

// Sixteen consecutive 5-character value fields read at once with SSE2, which every x86
// the plug-ins run on has (the 32-bit build already does its float arithmetic with it);
// nothing here needs a later instruction set, so the DLLs and the native build run the
// same code.
//
// The fields' bytes are first transposed into five registers, one per byte position:
// register i holds byte i of all sixteen fields. Each step after that is one operation
// on one byte position of every field at once: classifying the bytes (digit, blank,
// minus), testing the shape, and combining the digits (10 * b0 + b1 and 10 * b2 + b3 in
// bytes, then 10 * (10 * b2 + b3) + b4 in 16 bits, then the two parts into 32 bits).
inline constexpr int value_field_group_size = 16;

namespace value_field_group_detail {

// byte[i] holds byte i of each of the sixteen fields, field k in byte k.
struct field_bytes {
    __m128i byte[value_field_width];
};

inline field_bytes transpose(const char* fields) {
    // Each field's 8 bytes that end with its last byte: the 3 before it belong to the
    // field before or to the line's prefix, and no byte past the last field is read.
    __m128i row[value_field_group_size];
#pragma GCC unroll 16
    for (int k = 0; k < value_field_group_size; ++k) {
        row[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(fields + value_field_width * k - 3));
    }
    // Interleaving bytes, then 16-bit pairs, then 32-bit quads, then 64-bit halves of
    // ever more fields gathers byte position p (0-7 of the loaded 8) of all sixteen.
    __m128i pairs[8];
#pragma GCC unroll 8
    for (int j = 0; j < 8; ++j) pairs[j] = _mm_unpacklo_epi8(row[2 * j], row[2 * j + 1]);
    __m128i quads_low[4], quads_high[4];  // positions 0-3 and 4-7 of fields 4j to 4j + 3
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
        quads_low[j] = _mm_unpacklo_epi16(pairs[2 * j], pairs[2 * j + 1]);
        quads_high[j] = _mm_unpackhi_epi16(pairs[2 * j], pairs[2 * j + 1]);
    }
    // Positions 2-3, 4-5 and 6-7 of fields 0-7 and of fields 8-15.
    const __m128i p23_first = _mm_unpackhi_epi32(quads_low[0], quads_low[1]);
    const __m128i p23_second = _mm_unpackhi_epi32(quads_low[2], quads_low[3]);
    const __m128i p45_first = _mm_unpacklo_epi32(quads_high[0], quads_high[1]);
    const __m128i p45_second = _mm_unpacklo_epi32(quads_high[2], quads_high[3]);
    const __m128i p67_first = _mm_unpackhi_epi32(quads_high[0], quads_high[1]);
    const __m128i p67_second = _mm_unpackhi_epi32(quads_high[2], quads_high[3]);
    // The field's own bytes are positions 3-7.
    return {{_mm_unpackhi_epi64(p23_first, p23_second), _mm_unpacklo_epi64(p45_first, p45_second),
             _mm_unpackhi_epi64(p45_first, p45_second), _mm_unpacklo_epi64(p67_first, p67_second),
             _mm_unpackhi_epi64(p67_first, p67_second)}};
}

// 10 * b + c in each byte, for digit values b and c.
inline __m128i ten_times_plus(__m128i b, __m128i c) {
    const __m128i twice = _mm_add_epi8(b, b);
    const __m128i eight_times = _mm_add_epi8(_mm_add_epi8(twice, twice), _mm_add_epi8(twice, twice));
    return _mm_add_epi8(_mm_add_epi8(eight_times, twice), c);
}

// Four fields' values from the 16-bit parts high = 10 * b0 + b1 and low = 100 * b2 +
// 10 * b3 + b4 (signed alike), interleaved as (low, high) pairs.
inline __m128i join_parts(__m128i low_high_pairs) {
    return _mm_madd_epi16(low_high_pairs, _mm_set1_epi32(1000 << 16 | 1));
}

}  // namespace value_field_group_detail

// Sixteen values, and whether all sixteen fields had the usual shape; `values` holds
// the values (fields 4q to 4q + 3 in values[q]) only when they had.
struct usual_value_fields {
    bool usual;
    __m128i values[4];
};

// The sixteen fields starting at `fields` (80 bytes; the 3 bytes before it are read too,
// and every record line has a longer prefix), as 32-bit integers.
inline usual_value_fields parse_usual_value_fields(const char* fields) {
    using namespace value_field_group_detail;
    const field_bytes bytes = transpose(fields);

    // The usual shape: blanks, then either digits or a minus sign followed by digits
    // (or nothing), up to the end of the field. So every byte is a blank, a minus or a
    // digit, and a digit or a minus is followed by a digit unless it ends the field.
    __m128i digit[value_field_width];
    __m128i all_known = _mm_set1_epi8(-1), any_minus = _mm_setzero_si128();
    __m128i stray = _mm_setzero_si128();  // a digit or minus followed by no digit
    __m128i digit_or_minus = _mm_setzero_si128();  // of the byte before
#pragma GCC unroll 5
    for (std::size_t i = 0; i < value_field_width; ++i) {
        const __m128i from_zero = _mm_sub_epi8(bytes.byte[i], _mm_set1_epi8('0'));
        const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(from_zero, _mm_set1_epi8(9)), from_zero);
        const __m128i is_minus = _mm_cmpeq_epi8(bytes.byte[i], _mm_set1_epi8('-'));
        const __m128i is_blank = _mm_cmpeq_epi8(bytes.byte[i], _mm_set1_epi8(' '));
        stray = _mm_or_si128(stray, _mm_andnot_si128(is_digit, digit_or_minus));
        digit_or_minus = _mm_or_si128(is_digit, is_minus);
        all_known = _mm_and_si128(all_known, _mm_or_si128(digit_or_minus, is_blank));
        any_minus = _mm_or_si128(any_minus, is_minus);
        digit[i] = _mm_and_si128(from_zero, is_digit);  // blanks and the sign count as 0
    }
    const bool usual = _mm_movemask_epi8(_mm_andnot_si128(stray, all_known)) == 0xffff;

    // A usual field with a minus sign is negative: both parts are multiplied by -1.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i high = ten_times_plus(digit[0], digit[1]);
    const __m128i middle = ten_times_plus(digit[2], digit[3]);
    usual_value_fields result{usual, {}};
    for (int half = 0; half < 2; ++half) {
        const auto widen = [half, zero](__m128i bytes_of_fields) {
            return half == 0 ? _mm_unpacklo_epi8(bytes_of_fields, zero) : _mm_unpackhi_epi8(bytes_of_fields, zero);
        };
        const __m128i sign = _mm_or_si128(half == 0 ? _mm_unpacklo_epi8(any_minus, any_minus)
                                                    : _mm_unpackhi_epi8(any_minus, any_minus),
                                          one);
        const __m128i high_part = _mm_mullo_epi16(widen(high), sign);
        const __m128i low_part =
            _mm_mullo_epi16(_mm_add_epi16(_mm_mullo_epi16(widen(middle), _mm_set1_epi16(10)), widen(digit[4])), sign);
        result.values[2 * half] = join_parts(_mm_unpacklo_epi16(low_part, high_part));
        result.values[2 * half + 1] = join_parts(_mm_unpackhi_epi16(low_part, high_part));
    }
    return result;
}

}  // namespace terrain
