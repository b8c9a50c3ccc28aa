#pragma once
// msvcrt's printf writes at least three exponent digits ("1e+005", "2.5e-008") where C's
// printf, and so the native trace, writes at least two ("1e+05", "2.5e-08").
namespace terrain {

// Drops the leading zero of a three-digit exponent in the `length` bytes of `number`,
// in place, and returns the new length. Other text is left as it is.
int with_c_exponent(char* number, int length);

// msvcrt's printf also rounds a value that lies exactly halfway at the last digit away
// from zero ("%.9g" of 71303.78125 is "71303.7813") where C's rounds it to even
// ("71303.7812"). `ten` and `seventeen` are the same value written with "%.10g" and
// "%.17g": when they agree, ten digits are the value exactly, and when those end in a 5
// after an even digit, `number` (its "%.9g", `length` bytes) is replaced by the ten digits
// without the 5, as C writes it. Returns the new length.
int with_ties_to_even(char* number, int length, const char* ten, const char* seventeen);

}  // namespace terrain
