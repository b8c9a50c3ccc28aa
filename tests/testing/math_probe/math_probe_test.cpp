// The math probe's printed battery, read back from the program itself and checked
// against values worked out here in long double from the probe's inputs (or by hand),
// with none of the library's code: the guest only compares the 32-bit output with this
// native one, so a wrong native value would otherwise pass on both sides.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace terrain {
namespace {

using real = long double;
constexpr real pi = 3.141592653589793238462643383279502884L;

struct probe_line {
    std::string label;
    std::vector<std::uint32_t> bits;
};

std::string probe_output() {
    std::string text;
    FILE* pipe = ::popen(MATH_PROBE_PROGRAM, "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0);
    return text;
}

bool is_word(const std::string& word) {
    return word.size() == 8 && word.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// "label XXXXXXXX XXXXXXXX ...": the trailing eight-digit words are the values.
probe_line parse(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    probe_line parsed;
    std::size_t values = words.size();
    while (values > 0 && is_word(words[values - 1])) --values;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i < values) {
            parsed.label += (parsed.label.empty() ? "" : " ") + words[i];
        } else {
            parsed.bits.push_back(static_cast<std::uint32_t>(std::stoul(words[i], nullptr, 16)));
        }
    }
    return parsed;
}

class math_probe : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string text = probe_output();
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            lines_.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
    }

    // The values of the n-th line with this label.
    static std::vector<float> values(const std::string& label, int occurrence = 0) {
        for (const std::string& line : lines_) {
            probe_line parsed = parse(line);
            if (parsed.label != label || occurrence-- > 0) continue;
            std::vector<float> floats;
            for (std::uint32_t b : parsed.bits) floats.push_back(std::bit_cast<float>(b));
            return floats;
        }
        ADD_FAILURE() << "no line \"" << label << "\"";
        return {};
    }

    static std::vector<std::string> lines_;
};

std::vector<std::string> math_probe::lines_;

// Each value within `tolerance` of the reference.
::testing::AssertionResult near(const std::vector<float>& got, const std::vector<real>& want, real tolerance) {
    if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " values, not " << want.size();
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (!(std::fabs(got[i] - want[i]) <= tolerance)) {
            return ::testing::AssertionFailure() << "value " << i << ": " << got[i] << " vs " << double(want[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult bits_are(const std::vector<float>& got, const std::vector<std::uint32_t>& want) {
    if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " values, not " << want.size();
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (std::bit_cast<std::uint32_t>(got[i]) != want[i]) {
            return ::testing::AssertionFailure() << "value " << i << ": " << std::hex << std::bit_cast<std::uint32_t>(got[i])
                                                 << " vs " << want[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// A signalling NaN: exponent all ones, quiet bit clear, some lower bit set.
bool signalling(float f) {
    const std::uint32_t b = std::bit_cast<std::uint32_t>(f);
    return (b & 0x7F800000u) == 0x7F800000u && (b & 0x00400000u) == 0 && (b & 0x003FFFFFu) != 0;
}

// Half a float step at the value: the float nearest the exact result.
real half_step(real value) { return std::ldexp(0.5L, std::ilogb(static_cast<float>(value)) - 23) * (1 + 1e-6L); }

using matrix = std::array<std::array<real, 4>, 4>;

matrix product(const matrix& a, const matrix& b) {
    matrix p{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) p[i][j] += a[i][k] * b[k][j];
    return p;
}

// Rx(x) Ry(y) Rz(z) T(t) with row vectors, as the library's conventions define them.
matrix euler_then_translation(real x, real y, real z, real tx, real ty, real tz) {
    const matrix rx{{{1, 0, 0, 0}, {0, std::cos(x), std::sin(x), 0}, {0, -std::sin(x), std::cos(x), 0}, {0, 0, 0, 1}}};
    const matrix ry{{{std::cos(y), 0, -std::sin(y), 0}, {0, 1, 0, 0}, {std::sin(y), 0, std::cos(y), 0}, {0, 0, 0, 1}}};
    const matrix rz{{{std::cos(z), std::sin(z), 0, 0}, {-std::sin(z), std::cos(z), 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    const matrix t{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {tx, ty, tz, 1}}};
    return product(product(product(rx, ry), rz), t);
}

std::vector<real> flat(const matrix& m) {
    std::vector<real> v;
    for (const auto& row : m) v.insert(v.end(), row.begin(), row.end());
    return v;
}

real f(float v) { return v; }  // the probe's float inputs, exactly

const matrix sample{{{2, -1, 0.5L, f(0.1f)}, {1, 3, -2, f(0.2f)}, {0.25L, 1, 4, f(-0.3f)}, {5, -6, 7, 1.5L}}};

TEST_F(math_probe, prints_one_labelled_line_per_result_and_counts_them) {
    ASSERT_GT(lines_.size(), 1u);
    const std::string last = lines_.back();
    ASSERT_TRUE(last.starts_with("math_probe: ")) << last;
    EXPECT_EQ(last, "math_probe: " + std::to_string(lines_.size() - 1) + " results");
    for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
        const probe_line parsed = parse(lines_[i]);
        EXPECT_FALSE(parsed.label.empty()) << lines_[i];
        EXPECT_FALSE(parsed.bits.empty()) << lines_[i];
    }
}

TEST_F(math_probe, scalar_functions_are_the_floats_nearest_the_exact_values) {
    const float arguments[] = {0.3f, -1.7f, 2.5f};
    for (int i = 0; i < 3; ++i) {
        const real a = arguments[i];
        const std::vector<float> got = values("scalar cos sin atan2", i);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_LE(std::fabs(got[0] - std::cos(a)), half_step(std::cos(a))) << a;
        EXPECT_LE(std::fabs(got[1] - std::sin(a)), half_step(std::sin(a))) << a;
        EXPECT_LE(std::fabs(got[2] - std::atan2(a, f(0.7f))), half_step(std::atan2(a, f(0.7f)))) << a;
    }
    const std::vector<float> got = values("scalar asin acos sqrt");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_LE(std::fabs(got[0] - std::asin(f(0.3f))), half_step(std::asin(f(0.3f))));
    EXPECT_LE(std::fabs(got[1] - std::acos(f(-0.6f))), half_step(std::acos(f(-0.6f))));
    EXPECT_TRUE(bits_are({got[2]}, {0x3FB504F3u}));  // sqrt 2
}

TEST_F(math_probe, undefined_values_are_signalling_nans) {
    const std::vector<float> undefined = values("undefined");
    ASSERT_EQ(undefined.size(), 1u);
    EXPECT_TRUE(signalling(undefined[0]));
    EXPECT_TRUE(bits_are(values("is_defined"), {0u, 0x3F800000u}));
    for (const char* label : {"mat4 undefined", "quat undefined"}) {
        const std::vector<float> all = values(label);
        EXPECT_EQ(all.size(), std::string(label) == "quat undefined" ? 4u : 16u) << label;
        for (float v : all) EXPECT_TRUE(signalling(v)) << label;
    }
    EXPECT_TRUE(bits_are(values("quat default"), {0x7FC00000u, 0, 0, 0}));
}

TEST_F(math_probe, vectors) {
    const real ax = 1.5L, ay = -2.25L, az = f(0.3f), bx = f(-0.7f), by = 4, bz = 2;
    const real k = f(0.3f);
    EXPECT_TRUE(near(values("vec3 add sub"), {ax + bx - ax * k, ay + by - ay * k, az + bz - az * k}, 5e-7L));
    EXPECT_TRUE(near(values("vec3 div"), {ax / 3, ay / 3, az / 3}, 2e-7L));
    EXPECT_TRUE(near(values("vec3 cross"), {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx}, 1e-6L));
    const real a_length = std::sqrt(ax * ax + ay * ay + az * az), b_length = std::sqrt(bx * bx + by * by + bz * bz);
    EXPECT_TRUE(near(values("vec3 dot length"), {ax * bx + ay * by + az * bz, a_length}, 1e-6L));
    EXPECT_TRUE(near(values("vec3 normalize"), {ax / a_length, ay / a_length, az / a_length, a_length}, 3e-7L));
    EXPECT_TRUE(near(values("vec3 normalized"), {bx / b_length, by / b_length, bz / b_length}, 3e-7L));
    // (1e38, 1e38, 0), whose squared length overflows a float, still has a direction
    // and a finite length.
    const std::vector<float> huge = values("vec3 normalize huge");
    const real huge_length = std::sqrt(2.0L) * f(1e38f);
    ASSERT_EQ(huge.size(), 4u);
    EXPECT_TRUE(near({huge[0], huge[1], huge[2]}, {std::sqrt(0.5L), std::sqrt(0.5L), 0}, 1e-7L));
    EXPECT_LE(std::fabs(huge[3] - huge_length), half_step(huge_length));
    // Angles in [0, 2 pi), radii.
    EXPECT_TRUE(near(values("vec2 polar 1"), {7 * pi / 4, std::sqrt(2.0L)}, 1e-6L));
    const real x2 = f(-0.3f), y2 = f(0.8f);
    EXPECT_TRUE(near(values("vec2 polar 2"), {std::atan2(y2, x2), std::hypot(x2, y2)}, 1e-6L));
    EXPECT_TRUE(near(values("vec2 polar 3"), {pi + std::atan(0.25L), std::hypot(2.0L, 0.5L)}, 1e-6L));
    EXPECT_TRUE(bits_are(values("vec2 in rect"), {0x3F800000u}));
}

TEST_F(math_probe, matrices) {
    const matrix other = euler_then_translation(f(0.3f), f(-0.5f), f(1.1f), 1, 2, 3);
    EXPECT_TRUE(near(values("mat4 product"), flat(product(sample, other)), 2e-5L));
    const matrix row{{{0.5L, -1.5L, 2, 1}}};
    const std::vector<real> times = flat(product(row, sample));
    EXPECT_TRUE(near(values("vec4 times mat4"), {times[0], times[1], times[2], times[3]}, 1e-5L));

    // The printed inverse times the matrix is the identity.
    const std::vector<float> inverse = values("inverse");
    ASSERT_EQ(inverse.size(), 16u);
    matrix printed{};
    for (int i = 0; i < 16; ++i) printed[i / 4][i % 4] = inverse[i];
    const matrix should_be_identity = product(printed, sample);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(double(should_be_identity[i / 4][i % 4]), i % 5 == 0 ? 1.0 : 0.0, 1e-5) << i;
    }
    // A singular matrix has the identity for its inverse.
    EXPECT_TRUE(bits_are(values("inverse singular"), {0x3F800000u, 0, 0, 0, 0, 0x3F800000u, 0, 0, 0, 0, 0x3F800000u, 0,
                                                      0, 0, 0, 0x3F800000u}));

    // scaling (2, 3, 4), shearing (0.1, 0.2, 0.3), rotation (0.3, -0.5, 1.1), translation
    // (5, 6, 7), composed and decomposed: the parts come back.
    EXPECT_TRUE(near(values("decompose scale"), {2, 3, 4}, 1e-5L));
    EXPECT_TRUE(near(values("decompose shear"), {f(0.1f), f(0.2f), f(0.3f)}, 1e-5L));
    EXPECT_TRUE(near(values("decompose rotation"), {f(0.3f), f(-0.5f), f(1.1f)}, 1e-5L));
    EXPECT_TRUE(near(values("decompose translation"), {5, 6, 7}, 1e-5L));
}

TEST_F(math_probe, quaternions) {
    // quat_from_euler (0.3, -0.5, 1.1): the product of the three axis turns
    // (cos(a/2), -sin(a/2) along the axis), worked out with the Hamilton product.
    const real hx = f(0.3f) / 2, hy = f(-0.5f) / 2, hz = f(1.1f) / 2;
    const real cx = std::cos(hx), sx = -std::sin(hx), cy = std::cos(hy), sy = -std::sin(hy), cz = std::cos(hz),
               sz = -std::sin(hz);
    // qx * qy = (cx cy, sx cy, cx sy, sx sy); then times qz.
    const real w = cx * cy, x = sx * cy, y = cx * sy, z = sx * sy;
    EXPECT_TRUE(near(values("quat_from_euler"), {w * cz - z * sz, x * cz + y * sz, y * cz - x * sz, z * cz + w * sz},
                     3e-7L));
    // From +x to (0.6, 0.8, 0): (1 + from.to, -(from x to)).
    EXPECT_TRUE(near(values("rotation_between"), {1.6L, 0, 0, -0.8L}, 3e-7L));
    EXPECT_TRUE(near(values("rotation_between axis free"), {1.6L, 0, 0, -0.8L}, 3e-7L));
    // Projected on the plane across +z, (1, 0, 0.5) and (0, 1, -3) are +x and +y: a
    // quarter turn about +z, (d + 1, -s along the axis) with d = 0, s = 1.
    EXPECT_TRUE(near(values("rotation_between axis"), {1, 0, 0, -1}, 3e-7L));
    // Opposite directions: a half turn about an axis across them.
    const std::vector<float> half = values("rotation_between opposite");
    ASSERT_EQ(half.size(), 4u);
    EXPECT_LE(std::fabs(half[0]), 1e-7);
    EXPECT_LE(std::fabs(half[1] * f(0.6f) + half[3] * f(0.8f)), 1e-6);
    EXPECT_NEAR(std::hypot(half[1], half[2], half[3]), 1.0, 1e-6);
    // p + (r - p) * 0.3
    const real p[] = {f(0.8f), f(-0.2f), f(0.3f), f(0.1f)}, r[] = {f(-0.4f), f(0.5f), f(0.6f), f(-0.2f)};
    std::vector<real> blend;
    for (int i = 0; i < 4; ++i) blend.push_back(p[i] + (r[i] - p[i]) * f(0.3f));
    EXPECT_TRUE(near(values("lerp"), blend, 3e-7L));
}

TEST_F(math_probe, second_form_and_colours) {
    // a (1 - t) + b t
    const real a[] = {1, 2, 3, 4}, b[] = {-5, 6, 0.5L, 8}, t = f(0.3f);
    std::vector<real> blend;
    for (int i = 0; i < 4; ++i) blend.push_back(a[i] * (1 - t) + b[i] * t);
    EXPECT_TRUE(near(values("float4 lerp"), blend, 1e-6L));
    EXPECT_TRUE(bits_are(values("rgb of cmy"), {0x3F800000u, 0x3F400000u, 0}));  // (1, 0.75, 0)
    EXPECT_TRUE(bits_are(values("palette"), {0x3F59999Au, 0x3F59999Au, 0x3F59999Au, 0x3F800000u}));
}

}  // namespace
}  // namespace terrain
