// Scalar helpers, vec2, vec3 and vec4.

#include "math/scalar.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "math_test_support.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>

namespace terrain::math {

using namespace math_test;

// The host reads the control point as three consecutive 32-bit floats x, y, z.
static_assert(sizeof(vec3) == 12 && offsetof(vec3, x) == 0 && offsetof(vec3, y) == 4 &&
              offsetof(vec3, z) == 8);
static_assert(sizeof(vec2) == 8 && sizeof(vec4) == 16 && offsetof(vec4, w) == 12);
static_assert(sizeof(int_rect) == 16 && offsetof(int_rect, bottom) == 12);
static_assert(std::is_trivially_copyable_v<vec3> && std::is_trivially_default_constructible_v<vec3>);
// What costs nothing at run time is usable at compile time.
static_assert(cross(vec3(1, 0, 0), vec3(0, 1, 0)).z == 1.0f);
static_assert(dot(vec3(1, 2, 3), vec3(4, 5, 6)) == 32.0f);
static_assert(!is_defined(undefined_value) && is_defined(0.0f) && !is_finite(undefined_value));
static_assert(vec2(0.5f, 0.5f).is_in_rect({0, 0, 1, 1}));

TEST(scalar, is_defined_and_is_finite_by_bit_pattern) {
    struct row {
        std::uint32_t pattern;
        bool defined;
        bool finite;
    };
    const row rows[] = {
        {0x00000000u, true, true},   {0x80000000u, true, true},  {0x3F800000u, true, true},
        {0x7F7FFFFFu, true, true},   {0x00000001u, true, true},  {0x7F800000u, true, false},
        {0xFF800000u, true, false},  {0x7FC00000u, true, false},  {0xFFC00000u, true, false},
        {0x7F800001u, false, false}, {0x7FC00001u, false, false}, {0xFFA00000u, false, false},
        {0x7FBFFFFFu, false, false}, {0x7FE00000u, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.pattern);
        EXPECT_EQ(is_defined(from_bits(r.pattern)), r.defined);
        EXPECT_EQ(is_finite(from_bits(r.pattern)), r.finite);
    }
}

TEST(scalar, undefined_value_is_a_signalling_nan_and_survives_quieting) {
    const std::uint32_t b = bits(undefined_value);
    EXPECT_EQ(b & 0x7F800000u, 0x7F800000u);
    EXPECT_EQ(b & 0x00400000u, 0u) << "the quiet bit of a signalling NaN is clear";
    EXPECT_FALSE(is_defined(undefined_value));
    // What an x87 load makes of it on 32-bit Windows: the quiet bit set.
    EXPECT_FALSE(is_defined(from_bits(b | 0x00400000u)));
    EXPECT_TRUE(is_defined(qnan));
}

namespace {
// The float functions widen to double, apply the double function and round: within
// half a float step of the exact value (the double's own rounding adds a few double
// steps at most, far below the slack). The exact value comes from long double.
::testing::AssertionResult within_float_rounding(float got, long double exact) {
    const float toward = std::nextafter(got, exact > got ? inf : -inf);
    const long double half_step = std::fabs(static_cast<long double>(toward) - got) / 2;
    const long double error = std::fabs(static_cast<long double>(got) - exact);
    if (error <= half_step * (1 + 1e-6L)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is " << static_cast<double>(error / half_step)
                                         << " half steps from " << static_cast<double>(exact);
}
}  // namespace

// Arguments where a shortcut shows: large angles (an argument reduced in float is
// off by far more than a step), the float nearest pi (whose sine is tiny), tiny
// values, the ends of the inverse functions' domains, both signed zeros.
TEST(scalar, functions_give_the_float_nearest_the_exact_value) {
    const float angles[] = {0.0f, -0.0f, 1e-30f, 1e-4f, 0.3f, -0.7f, 1.0f, 1.5707964f, 2.5f,
                            float_pi, -float_pi, 100.0f, -1000.5f, 123456.7f, 1e6f, 16777216.0f};
    for (float a : angles) {
        SCOPED_TRACE(::testing::Message() << "argument " << a);
        const long double x = a;
        EXPECT_TRUE(within_float_rounding(scalar::cos(a), std::cos(x)));
        EXPECT_TRUE(within_float_rounding(scalar::sin(a), std::sin(x)));
        EXPECT_TRUE(within_float_rounding(scalar::atan2(a, 0.5f), std::atan2(x, 0.5L)));
        EXPECT_TRUE(within_float_rounding(scalar::atan2(0.5f, a), std::atan2(0.5L, x)));
        EXPECT_TRUE(within_float_rounding(scalar::atan2(-3.0f, a), std::atan2(-3.0L, x)));
    }
    const float ratios[] = {-1.0f, -0.99999994f, -0.6f, -0.0f, 0.0f, 1e-30f, 0.3f, 0.5f, 0.99999994f, 1.0f};
    for (float a : ratios) {
        SCOPED_TRACE(::testing::Message() << "argument " << a);
        EXPECT_TRUE(within_float_rounding(scalar::asin(a), std::asin(static_cast<long double>(a))));
        EXPECT_TRUE(within_float_rounding(scalar::acos(a), std::acos(static_cast<long double>(a))));
    }
    // Worked by hand: the float nearest pi/2 and pi, sin(pi_f) = pi - pi_f, the signs
    // of zero results and of the half turn reached from either side of the axis.
    const struct {
        const char* what;
        float got;
        std::uint32_t want;
    } exact[] = {
        {"cos 0", scalar::cos(0.0f), 0x3F800000u},          {"sin -0", scalar::sin(-0.0f), 0x80000000u},
        {"sin pi_f", scalar::sin(float_pi), 0xB3BBBD2Eu},    {"asin 1", scalar::asin(1.0f), 0x3FC90FDBu},
        {"asin -0", scalar::asin(-0.0f), 0x80000000u},       {"acos -1", scalar::acos(-1.0f), 0x40490FDBu},
        {"acos 1", scalar::acos(1.0f), 0x00000000u},         {"atan2 +0 -1", scalar::atan2(0.0f, -1.0f), 0x40490FDBu},
        {"atan2 -0 -1", scalar::atan2(-0.0f, -1.0f), 0xC0490FDBu}, {"atan2 1 0", scalar::atan2(1.0f, 0.0f), 0x3FC90FDBu},
        {"fabs -0", scalar::fabs(-0.0f), 0x00000000u},       {"fabs -2.5", scalar::fabs(-2.5f), 0x40200000u},
        {"fabs -inf", scalar::fabs(-inf), 0x7F800000u},
    };
    for (const auto& e : exact) EXPECT_EQ(bits(e.got), e.want) << e.what;
    EXPECT_EQ(bits(scalar::fabs(from_bits(0xFFC00001u))), 0x7FC00001u) << "fabs clears the sign of a NaN only";
    EXPECT_EQ(bits(float_pi), 0x40490FDBu);
    EXPECT_EQ(bits(degenerate_tolerance), 0x3951B717u);
}

// The square root is correctly rounded: s is the float nearest sqrt(a) exactly when
// a lies between the squares of the midpoints to s's neighbours. Those midpoints have
// 25 significant bits, so their squares are exact in long double and no square root
// is taken to check one.
::testing::AssertionResult correctly_rounded_root(float a, float s) {
    const long double below = (static_cast<long double>(std::nextafter(s, 0.0f)) + s) / 2;
    const long double above = (static_cast<long double>(std::nextafter(s, inf)) + s) / 2;
    const long double x = a;
    if (below * below <= x && x <= above * above) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "sqrt(" << a << ") gave " << s;
}

TEST(scalar, sqrt_is_correctly_rounded) {
    // Every bit of the significand varies: the patterns are drawn as integers, not
    // through a float, whose conversion would leave the low bits zero.
    std::mt19937 engine(20240607u);
    std::uniform_int_distribution<std::uint32_t> patterns(1u, 0x7F7FFFFFu);
    for (int i = 0; i < 20000; ++i) {
        const float a = from_bits(patterns(engine));
        ASSERT_TRUE(correctly_rounded_root(a, scalar::sqrt(a)));
    }
    // Squares of floats of up to 12 significant bits are exact: their roots come back.
    for (const float r : {1.0f, 3.0f, 0.75f, 4095.0f, std::ldexp(1.5f, -66), std::ldexp(1.25f, 60), 1.0f / 1024}) {
        EXPECT_EQ(bits(scalar::sqrt(r * r)), bits(r)) << r;
    }
    EXPECT_EQ(bits(scalar::sqrt(from_bits(0x00000001u))), 0x1A3504F3u) << "2^-149 gives 2^-75 times the float nearest sqrt 2";
    EXPECT_EQ(bits(scalar::sqrt(2.0f)), 0x3FB504F3u);
    EXPECT_EQ(bits(scalar::sqrt(-0.0f)), 0x80000000u);
    EXPECT_EQ(bits(scalar::sqrt(inf)), 0x7F800000u);
    EXPECT_TRUE(std::isnan(scalar::sqrt(-4.0f)));
    EXPECT_TRUE(std::isnan(scalar::sqrt(-1e-30f)));
}

TEST(vec, element_access_by_index_reaches_the_named_components) {
    vec4 v(1, 2, 3, 4);
    v[0] = 10;
    v[3] = 40;
    EXPECT_TRUE(near(v, vec4(10, 2, 3, 40), 0));
    vec3 p(1, 2, 3);
    p[1] = 20;
    EXPECT_EQ(p[2], 3.0f);
    EXPECT_EQ(p.y, 20.0f);
    vec2 q(1, 2);
    q[1] = 5;
    EXPECT_EQ(q.y, 5.0f);
    EXPECT_EQ(q[0], 1.0f);
}

TEST(vec3, arithmetic_table) {
    const vec3 a(1, 2, 3), b(4, -5, 6);
    struct row {
        const char* what;
        vec3 got, want;
    };
    const row rows[] = {
        {"-a", -a, {-1, -2, -3}},
        {"a + b", a + b, {5, -3, 9}},
        {"a - b", a - b, {-3, 7, -3}},
        {"a * 2", a * 2.0f, {2, 4, 6}},
        {"a / 4", a / 4.0f, {0.25f, 0.5f, 0.75f}},
        {"cross x y", cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}},
        {"cross y x", cross({0, 1, 0}, {1, 0, 0}), {0, 0, -1}},
        {"cross y z", cross({0, 1, 0}, {0, 0, 1}), {1, 0, 0}},
        {"cross a b", cross(a, b), {27, 6, -13}},
        {"member cross", a.cross(b), {27, 6, -13}},
    };
    for (const row& r : rows) EXPECT_TRUE(near(r.got, r.want, 0)) << r.what;
    EXPECT_EQ(dot(a, b), 12.0f);
    EXPECT_EQ(length(vec3(3, 0, 4)), 5.0f);

    vec3 c = a;
    EXPECT_EQ(&(c *= 3.0f), &c);
    EXPECT_TRUE(near(c, {3, 6, 9}, 0));
    EXPECT_EQ(&(c /= 3.0f), &c);
    EXPECT_TRUE(near(c, a, 1e-6f));
}

TEST(vec3, division_multiplies_by_the_float_reciprocal) {
    // 1/3 rounded first, then multiplied: differs from a true division for 3/3.
    const vec3 v = vec3(3, 6, 9) / 3.0f;
    const float r = 1.0f / 3.0f;
    EXPECT_EQ(bits(v.x), bits(3.0f * r));
    EXPECT_EQ(bits(v.z), bits(9.0f * r));
    vec3 w(3, 6, 9);
    w /= 3.0f;
    EXPECT_EQ(bits(w.y), bits(6.0f * r));
}

TEST(vec3, division_by_zero_gives_infinities_and_nan) {
    const vec3 v = vec3(1, 2, 3) / 0.0f;
    EXPECT_TRUE(near(v, {inf, inf, inf}, 0));
    const vec3 w = vec3(0, 1, 2) / 0.0f;
    EXPECT_TRUE(std::isnan(w.x));
    EXPECT_EQ(w.y, inf);
}

TEST(vec3, normalize_in_place_table) {
    const float tiny = 1e-30f;  // squared length underflows to 0
    struct row {
        vec3 in;
        float returned;
        vec3 after;
        float tol;
    };
    const row rows[] = {
        {{0, 0, 0}, 0.0f, {0, 0, 0}, 0},
        {{3, 0, 4}, 5.0f, {0.6f, 0, 0.8f}, 1e-7f},
        {{0, -2, 0}, 2.0f, {0, -1, 0}, 0},
        {{tiny, 0, 0}, 0.0f, {tiny, 0, 0}, 0},
        {{qnan, 1, 1}, 0.0f, {qnan, 1, 1}, 0},
        {{undefined_value, 0, 0}, 0.0f, {undefined_value, 0, 0}, 0},
        {{inf, 0, 0}, inf, {qnan, 0, 0}, 0},  // multiplied by 1/inf = 0
        // Finite components whose squared length overflows still become unit length.
        {{1e38f, 1e38f, 0}, 1.41421356e38f, {0.70710678f, 0.70710678f, 0}, 1e-7f},
        {{-3e38f, 0, 3e38f}, inf, {-0.70710678f, 0, 0.70710678f}, 1e-7f},
    };
    for (const row& r : rows) {
        vec3 v = r.in;
        const float len = normalize(v);
        SCOPED_TRACE(::testing::Message() << r.in);
        EXPECT_TRUE(same_within(len, r.returned, r.returned * 1e-7f));
        EXPECT_TRUE(near(v, r.after, r.tol));
    }
}

TEST(vec3, normalized_copy_table) {
    struct row {
        vec3 in, want;
        float tol;
    };
    const row rows[] = {
        {{0, 0, 0}, {0, 0, 0}, 0},
        {{0, 0, 2}, {0, 0, 1}, 0},
        {{3, 0, 4}, {0.6f, 0, 0.8f}, 1e-7f},
        {{qnan, 0, 0}, {qnan, 0, 0}, 0},
        {{1e38f, 1e38f, 0}, {0.70710678f, 0.70710678f, 0}, 1e-7f},
    };
    for (const row& r : rows) EXPECT_TRUE(near(normalized(r.in), r.want, r.tol)) << r.in;
    // A squared length that underflows to 0 leaves the vector as it is.
    EXPECT_TRUE(near(normalized(vec3(1e-30f, 0, 0)), vec3(1e-30f, 0, 0), 0));
}

TEST(vec3, normalize_property_over_random_vectors) {
    random_source rng;
    for (int i = 0; i < 5000; ++i) {
        const float scale = std::pow(10.0f, rng.uniform(-15.0f, 37.5f));
        const vec3 in = rng.vector(-1, 1) * scale;
        vec3 v = in;
        const float len = normalize(v);
        if (len == 0.0f) continue;
        ASSERT_NEAR(length(v), 1.0f, 2e-7f) << in;
        ASSERT_TRUE(near(v * len, in, std::fabs(len) * 4e-7f)) << in;
        ASSERT_TRUE(near(normalized(in), v, 1.2e-7f)) << in;
    }
}

TEST(vec3, is_defined_checks_every_component) {
    EXPECT_TRUE(is_defined(vec3(0, inf, qnan)));
    EXPECT_FALSE(is_defined(vec3(undefined_value, 0, 0)));
    EXPECT_FALSE(is_defined(vec3(0, 0, undefined_value)));
    EXPECT_FALSE(is_defined(vec2(0, undefined_value)));
    EXPECT_TRUE(is_defined(vec2(1, 2)));
    EXPECT_FALSE(is_defined(vec4(0, 0, 0, undefined_value)));
}

TEST(vec2, length_and_to_polar_table) {
    const float r2 = std::sqrt(2.0f);
    struct row {
        vec2 in, want;
    };
    const row rows[] = {
        {{0, 0}, {0, 0}},
        {{1, 0}, {0, 1}},
        {{-1, 0}, {pi, 1}},
        {{0, 1}, {pi / 2, 1}},
        {{0, -1}, {3 * pi / 2, 1}},           // acos branch, raised to the lower half
        {{1, -1}, {7 * pi / 4, r2}},          // asin branch plus 2 pi
        {{-1, 1}, {3 * pi / 4, r2}},          // asin branch, mirrored by pi - angle
        {{-2, -1}, {pi + std::atan(0.5f), std::sqrt(5.0f)}},
        {{0.5f, 3}, {std::atan2(3.0f, 0.5f), std::sqrt(9.25f)}},
    };
    for (const row& r : rows) {
        const vec2 p = to_polar(r.in);
        EXPECT_TRUE(near(p, r.want, 3e-7f)) << r.in.x << ", " << r.in.y;
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LT(p.x, 2 * pi);
    }
    EXPECT_EQ(length(vec2(3, 4)), 5.0f);
    // A NaN has no radius above 0.
    EXPECT_TRUE(near(to_polar(vec2(qnan, 1)), vec2(0, 0), 0));
}

TEST(vec2, is_in_rect_table) {
    const int_rect r{0, 0, 10, 10};
    struct row {
        vec2 p;
        bool inside;
    };
    const row rows[] = {
        {{0, 0}, true},      {{9.99f, 9.99f}, true}, {{10, 5}, false}, {{5, 10}, false},
        {{-0.01f, 5}, false}, {{5, -0.01f}, false},   {{qnan, 5}, false}, {{5, qnan}, false},
    };
    for (const row& c : rows) EXPECT_EQ(c.p.is_in_rect(r), c.inside) << c.p.x << ", " << c.p.y;
    EXPECT_TRUE(vec2(-5, 7).is_in_rect({-10, 5, -4, 8}));
    EXPECT_FALSE(vec2(0, 0).is_in_rect({0, 0, 0, 0}));
}

}  // namespace terrain::math
