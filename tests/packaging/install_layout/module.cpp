/*
 * A module opened at run time; its unmangled export returns 7.
 */
#include <cstdlib>

extern "C" int module_value() { return std::atoi("7"); }
