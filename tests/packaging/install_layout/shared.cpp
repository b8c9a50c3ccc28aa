/*
 * Supplies 40, which static_value adds 2 to, giving 42.
 */
#include <cstdlib>

int shared_value() { return std::atoi("40"); }
