#pragma once
// msvcrt's printf writes at least three exponent digits ("1e+005", "2.5e-008") where C's
// printf, and so the native trace, writes at least two ("1e+05", "2.5e-08").
namespace terrain {

// Drops the leading zero of a three-digit exponent in the `length` bytes of `number`,
// in place, and returns the new length. Other text is left as it is.
int with_c_exponent(char* number, int length);

}  // namespace terrain
