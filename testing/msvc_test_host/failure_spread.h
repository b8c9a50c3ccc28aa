#pragma once
// Which scene calls of an import the host makes fail, one import each: every call of a
// large import would take too long under emulation, so a spread that reaches every kind
// of call (the opening ones, the closing ones, points and lines between).
namespace terrain {

inline constexpr int most_calls_to_fail = 24;

// The calls (from 1 to `count`) to fail: the first five, the last three and sixteen
// spread evenly between. Writes them ascending and without repetition into `calls` and
// returns how many there are.
int scene_calls_to_fail(int count, int (&calls)[most_calls_to_fail]);

}  // namespace terrain
