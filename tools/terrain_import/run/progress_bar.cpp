/*
 * Draws a progress line to a terminal from worker threads. Each one_done bumps an atomic count,
 * and one thread at a time redraws. A redraw waits 100 ms after the last one, unless the last
 * thing is done. finish takes the same lock as drawing, so the line is cleared once and later
 * draws see shown_ false.
 */
#include "tools/terrain_import/run/progress_bar.h"

#include <algorithm>
#include <cmath>

namespace terrain {
namespace {

constexpr int bar_width = 24;
constexpr auto redraw_every = std::chrono::milliseconds(100);

std::string duration_text(double seconds) {
    // Rounded to whole seconds. For example, 3725 s reads "1 h 02 min" and the seconds are
    // dropped.
    const long s = std::lround(seconds);
    char text[48];
    if (s < 60) {
        std::snprintf(text, sizeof text, "%ld s", s);
    } else if (s < 3600) {
        std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld h %02ld min", s / 3600, s / 60 % 60);
    }
    return text;
}

}  // namespace

std::string progress_line(std::size_t done, std::size_t total, double elapsed_seconds, std::string_view things) {
    const std::string unit(things);
    const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    // The share times 24 cells, truncated: 412 of 1000 fills 9 cells. A zero total counts as
    // complete, and the clamp keeps done beyond total inside the bar.
    const int filled = std::clamp(static_cast<int>(share * bar_width), 0, bar_width);
    std::string line(1, '[');
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(bar_width - filled), '-');
    line += ']';
    char text[96];
    std::snprintf(text, sizeof text, "  %zu/%zu %s", done, total, unit.c_str());
    line += text;
    // Rate and time left appear only once something is done and time has passed, which avoids
    // dividing by zero. For example, 412 done in 5 s gives 82.4 a second, and 588 left takes about
    // 7 s.
    if (done > 0 && elapsed_seconds > 0) {
        const double rate = static_cast<double>(done) / elapsed_seconds;
        std::snprintf(text, sizeof text, "  %.1f %s/s", rate, unit.c_str());
        line += text;
        if (done < total) line += "  " + duration_text(static_cast<double>(total - done) / rate) + " left";
    }
    return line;
}

progress_bar::progress_bar(std::FILE* terminal, std::size_t total, bool shown, std::string_view things)
    : terminal_(terminal), total_(total), things_(things), shown_(shown) {
    if (shown) draw(0);
}

void progress_bar::one_done() {
    // fetch_add returns the old count, so adding 1 includes this thread's own completion.
    const std::size_t done = done_.fetch_add(1) + 1;
    if (!shown_.load(std::memory_order_relaxed)) return;
    const clock::rep now = clock::now().time_since_epoch().count();
    // next_draw_ starts at 0, so the first completion always draws.
    clock::rep due = next_draw_.load(std::memory_order_relaxed);
    // The last completion draws regardless of the 100 ms window, so the bar ends full.
    if (now < due && done < total_) return;
    // One thread draws; the others go back to work.
    std::unique_lock lock(drawing_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    next_draw_.store(now + std::chrono::duration_cast<clock::duration>(redraw_every).count());
    // The count is read again, so completions made since this thread's own are shown too.
    draw(done_.load());
}

void progress_bar::draw(std::size_t done) {
    if (!shown_) return;
    const double elapsed = std::chrono::duration<double>(clock::now() - start_).count();
    // Back to the start of the line, the new text, the rest of the old one erased.
    std::fprintf(terminal_, "\r%s\x1b[K", progress_line(done, total_, elapsed, things_).c_str());
    std::fflush(terminal_);
}

void progress_bar::finish() {
    std::lock_guard lock(drawing_);
    if (!shown_.exchange(false)) return;
    std::fputs("\r\x1b[K", terminal_);
    std::fflush(terminal_);
}

}  // namespace terrain
