/*
 * Checks the text form of recorded scene calls and the text stream that feeds importers in tests.
 * quote_trace_name escapes names, append_trace_line prints one call as one line, and format_trace
 * joins those lines in call order. text_stream hands out lines with their endings kept, then fails
 * either by throwing or by giving no line, as its failure style says.
 */
#include "testing/recording_host/recording_scene.h"
#include "native_host/text_stream.h"
#include "native_host/trace_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace terrain {

namespace {

TEST(trace_format, names_escape_quotes_backslashes_and_bytes_outside_printable_ascii) {
    // Printable ASCII, from space through tilde, passes through unchanged inside the added quotes.
    EXPECT_EQ(quote_trace_name("plain name ~"), "\"plain name ~\"");
    EXPECT_EQ(quote_trace_name("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // The explicit length 5 keeps the bytes exact; control bytes, DEL and high bytes, tab
    // included, become a lowercase two-digit \x escape rather than a letter escape.
    EXPECT_EQ(quote_trace_name(std::string("\x1f\x7f\x80\xff\t", 5)), "\"\\x1f\\x7f\\x80\\xff\\x09\"");
    EXPECT_EQ(quote_trace_name(""), "\"\"");
}

TEST(trace_format, points_print_floats_with_nine_significant_digits_that_read_back_exactly) {
    // The values cover zero, an exact half, a decimal with no exact float, a tiny value, the
    // largest float and negative zero.
    const float values[] = {0.0f, -497.5f, 123.45f, 1e-7f, 3.40282347e38f, -0.0f};
    for (const float v : values) {
        std::string line;
        append_trace_line(line, {scene_call::operation::add_line_point, {}, math::vec3(v, v, v)});
        float x, y, z;
        ASSERT_EQ(std::sscanf(line.c_str(), "point %g %g %g\n", &x, &y, &z), 3) << line;
        EXPECT_EQ(x, v);
        // Negative zero compares equal to zero, so only signbit shows that the minus sign was
        // printed and read back.
        EXPECT_EQ(std::signbit(z), std::signbit(v));
    }
    std::string line;
    append_trace_line(line, {scene_call::operation::add_line_point, {}, math::vec3(2.5f, 123.45f, -1)});
    // 123.45f is stored as the nearest float, which nine significant digits print as 123.449997,
    // while 2.5 and -1 print without trailing zeros.
    EXPECT_EQ(line, "point 2.5 123.449997 -1\n");
}

TEST(trace_format, one_line_per_call_in_order) {
    recording_scene scene;
    scene.open_creation(0);
    scene.open_part("P", 0);
    scene.open_line("L", 0, 0);
    const math::vec3 p(1, 2, 3);
    scene.add_line_point(&p, 0, 0, 0, 0, 0);
    scene.close_line(0);
    scene.close_part(0);
    scene.close_creation(0);
    // Zero numeric arguments do not appear in the trace; only names and point coordinates do, one
    // call per line.
    EXPECT_EQ(format_trace(scene.calls()),
              "open_creation\nopen_part \"P\"\nopen_line \"L\"\npoint 1 2 3\nclose_line\nclose_part\nclose_creation\n");
}

TEST(text_stream, delivers_lines_with_their_ends_then_fails) {
    // Line ends are kept as they are, so "\r\n" and "\n" both survive, and a last line with no
    // newline is delivered bare.
    text_stream stream("one\r\ntwo\nlast", "C:\\f.lem");
    const char* line = nullptr;
    for (const char* expected : {"one\r\n", "two\n", "last"}) {
        stream.read_line(&line, 0);
        EXPECT_STREQ(line, expected);
    }
    // With the default style, reading past the last line throws host_failure.
    EXPECT_THROW(stream.read_line(&line, 0), host_failure);
    EXPECT_STREQ(stream.get_file_path(), "C:\\f.lem");

    text_stream quiet("a\nb\n", "p");
    // One line is allowed, so the first read succeeds and the second fails.
    quiet.fail_after_lines(1);
    quiet.set_failure_style(text_stream::failure_style::leaves_null);
    quiet.read_line(&line, 0);
    // Cleared first so that the check only passes if the failing read gives back no line;
    // otherwise the earlier "a\n" pointer would still be held.
    line = nullptr;
    quiet.read_line(&line, 0);
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(quiet.failed_reads(), 1);
}

}  // namespace

}  // namespace terrain
