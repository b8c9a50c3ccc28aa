#include "importers/record_values.h"

#include "importers/elevation_grid.h"
#include "importers/record_line.h"
#include "importers/value_field.h"
#include "importers/value_field_group.h"

#include <emmintrin.h>

namespace terrain {

namespace {

// Any fields, one after the other; returns whether any of them is missing.
bool parse_one_by_one(const char* fields, int count, float* row) {
    bool any_missing = false;
    for (int j = 0; j < count; ++j, fields += value_field_width) {
        row[j] = static_cast<float>(parse_value_field(fields));
        any_missing |= row[j] == missing_elevation;
    }
    return any_missing;
}

}  // namespace

bool parse_record_values(const char* fields, int count, float* row) {
    if (count < value_field_group_size) return parse_one_by_one(fields, count, row);

    const __m128i missing = _mm_set1_epi32(static_cast<std::int32_t>(missing_elevation));
    __m128i missing_seen = _mm_setzero_si128();
    bool any_missing = false;
    // Groups of sixteen; the last group ends with the last field and may overlap the
    // one before it, whose values it writes again, the same.
    for (int j = 0; j < count; j += value_field_group_size) {
        if (j > count - value_field_group_size) j = count - value_field_group_size;
        const char* group_fields = fields + value_field_width * static_cast<std::size_t>(j);
        const usual_value_fields group = parse_usual_value_fields(group_fields);
        if (!group.usual) {
            any_missing |= parse_one_by_one(group_fields, value_field_group_size, row + j);
            continue;
        }
        for (int q = 0; q < 4; ++q) {
            missing_seen = _mm_or_si128(missing_seen, _mm_cmpeq_epi32(group.values[q], missing));
            _mm_storeu_ps(row + j + 4 * q, _mm_cvtepi32_ps(group.values[q]));
        }
    }
    return any_missing || _mm_movemask_epi8(missing_seen) != 0;
}

void replace_missing_by_zero(float* row, int count) {
    const __m128 missing = _mm_set1_ps(missing_elevation);
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m128 cells = _mm_loadu_ps(row + j);
        _mm_storeu_ps(row + j, _mm_andnot_ps(_mm_cmpeq_ps(cells, missing), cells));
    }
    for (; j < count; ++j) {
        if (row[j] == missing_elevation) row[j] = 0.0f;
    }
}

}  // namespace terrain
