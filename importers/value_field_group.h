#pragma once
#include "importers/record_line.h"
#include "importers/value_field.h"

#include <emmintrin.h>

#include <cstdint>

// Four consecutive 5-character value fields read at once with SSE2, which every x86
// the plug-ins run on has (the 32-bit build already does its float arithmetic with it);
// nothing here needs a later instruction set, so the DLLs and the native build run
// the same code.
//
// A register holds two fields, at bytes 3-7 and 8-12; the bytes around them are made
// blanks. Each byte is classified (digit, blank, minus), and the digits are combined
// with two multiply-adds: first pairs of neighbouring bytes (10 * left + right), then
// the pairs with their decimal weights into two 32-bit partial sums per field.
namespace value_field_group_detail {

inline __m128i usual_digits_of_two_fields(__m128i bytes, __m128i& usual, __m128i& sums) {
    const __m128i field_bytes = _mm_setr_epi8(0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0);
    const __m128i field_ends = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0);
    const __m128i blank = _mm_set1_epi8(' ');
    bytes = _mm_or_si128(_mm_and_si128(bytes, field_bytes), _mm_andnot_si128(field_bytes, blank));

    const __m128i from_zero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(from_zero, _mm_set1_epi8(9)), from_zero);
    const __m128i is_minus = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-'));
    const __m128i is_blank = _mm_cmpeq_epi8(bytes, blank);

    // The usual shape: blanks, then either digits or a minus sign followed by digits
    // (or nothing), up to the end of the field. So every byte is a blank, a minus or a
    // digit, and a digit or a minus is followed by a digit unless it ends its field.
    const __m128i digit_or_minus = _mm_or_si128(is_digit, is_minus);
    const __m128i known = _mm_or_si128(digit_or_minus, is_blank);
    const __m128i digit_follows = _mm_or_si128(_mm_srli_si128(is_digit, 1), field_ends);
    usual = _mm_andnot_si128(_mm_andnot_si128(digit_follows, digit_or_minus), known);

    // Digit values; blanks and the sign count as 0. Each 16-bit word then holds the
    // pair (left, right) as left + 256 * right.
    const __m128i digits = _mm_and_si128(from_zero, is_digit);
    const __m128i left = _mm_and_si128(digits, _mm_set1_epi16(0x00ff));
    const __m128i right = _mm_srli_epi16(digits, 8);
    // Words: (-, -) (-, a0) (a1, a2) (a3, a4) (b0, b1) (b2, b3) (b4, -) (-, -) for the
    // fields a and b; the sixth pair is a single digit, the others left-to-right.
    const __m128i pair_left_weight = _mm_setr_epi16(10, 10, 10, 10, 10, 10, 1, 10);
    const __m128i pairs = _mm_add_epi16(_mm_mullo_epi16(left, pair_left_weight), right);
    const __m128i pair_weight = _mm_setr_epi16(0, 10000, 100, 1, 1000, 10, 1, 0);
    sums = _mm_madd_epi16(pairs, pair_weight);  // a: lanes 0 and 1, b: lanes 2 and 3
    return is_minus;
}

inline __m128i even_lanes(__m128i a, __m128i b) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

inline __m128i odd_lanes(__m128i a, __m128i b) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

}  // namespace value_field_group_detail

// Four values, and whether all four fields had the usual shape; `values` holds their
// values only when they had.
struct usual_value_fields {
    bool usual;
    __m128i values;
};

// The four fields starting at `fields` (20 bytes; the 3 bytes before it are read too,
// and every record line has a longer prefix), as four 32-bit integers.
inline usual_value_fields parse_usual_value_fields(const char* fields) {
    using namespace value_field_group_detail;
    const __m128i first_two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fields - 3));
    // Loaded so as to end exactly at the last field's end, then moved to bytes 3-12.
    const __m128i last_two = _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(fields + 4)), 3);

    __m128i usual_a, usual_b, sums_a, sums_b;
    const __m128i minus_a = usual_digits_of_two_fields(first_two, usual_a, sums_a);
    const __m128i minus_b = usual_digits_of_two_fields(last_two, usual_b, sums_b);
    const bool usual = _mm_movemask_epi8(_mm_and_si128(usual_a, usual_b)) == 0xffff;

    const __m128i magnitude = _mm_add_epi32(even_lanes(sums_a, sums_b), odd_lanes(sums_a, sums_b));
    // A usual field holds at most one minus sign: its byte sum is 0 or 255.
    const __m128i zero = _mm_setzero_si128();
    const __m128i minus_sums = even_lanes(_mm_sad_epu8(minus_a, zero), _mm_sad_epu8(minus_b, zero));
    const __m128i negative = _mm_cmpgt_epi32(minus_sums, zero);
    // Negated as integers, so that "-0000" reads as 0 and never as a negative zero.
    return {usual, _mm_sub_epi32(_mm_xor_si128(magnitude, negative), negative)};
}

// The values of any four consecutive fields (same bytes read as above): the usual
// shape at once, every other field by the general parser, so the results are always
// those of parse_number_field(field, 5).
inline __m128i parse_four_value_fields(const char* fields) {
    const usual_value_fields group = parse_usual_value_fields(fields);
    if (group.usual) return group.values;
    return _mm_setr_epi32(parse_value_field(fields), parse_value_field(fields + value_field_width),
                          parse_value_field(fields + 2 * value_field_width),
                          parse_value_field(fields + 3 * value_field_width));
}
