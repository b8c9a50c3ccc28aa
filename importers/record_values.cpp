#include "importers/record_values.h"

#include "importers/elevation_grid.h"
#include "importers/record_line.h"
#include "importers/value_field.h"
#include "importers/value_field_group.h"

#include <emmintrin.h>

bool parse_record_values(const char* fields, int count, float* row) {
    const __m128i missing = _mm_set1_epi32(static_cast<std::int32_t>(missing_elevation));
    __m128i missing_seen = _mm_setzero_si128();
    int j = 0;
    for (; j + 4 <= count; j += 4, fields += 4 * value_field_width) {
        const __m128i values = parse_four_value_fields(fields);
        missing_seen = _mm_or_si128(missing_seen, _mm_cmpeq_epi32(values, missing));
        _mm_storeu_ps(row + j, _mm_cvtepi32_ps(values));
    }
    bool any_missing = _mm_movemask_epi8(missing_seen) != 0;
    for (; j < count; ++j, fields += value_field_width) {
        row[j] = static_cast<float>(parse_value_field(fields));
        any_missing |= row[j] == missing_elevation;
    }
    return any_missing;
}

void replace_missing_by_zero(float* row, int count) {
    for (int j = 0; j < count; ++j) {
        if (row[j] == missing_elevation) row[j] = 0.0f;
    }
}
