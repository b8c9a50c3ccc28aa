#pragma once
// What the host throws when one of its objects fails: an ordinary class of the host's
// compiler, thrown with `throw`. Every object made (thrown or copied) and every
// destruction is counted, and a destroyed object is marked, so the test sees whether
// whoever caught it also ended it, exactly once.
namespace terrain {

struct host_error {
    explicit host_error(int failing_call);
    host_error(const host_error& other);
    host_error& operator=(const host_error&) = delete;
    ~host_error();

    int failing_call;
    unsigned state;
};

struct host_error_counts {
    int thrown = 0;
    int made = 0;         // constructions, copies included
    int destroyed = 0;
    int destroyed_again = 0;  // destructor run on an object already destroyed

    int alive() const { return made - destroyed; }
};

// Throws a host_error for the failing host call numbered `failing_call`.
[[noreturn]] void throw_host_error(int failing_call);

// The counts since the program started; subtract two of them for a span.
host_error_counts counted_host_errors();
host_error_counts operator-(const host_error_counts& later, const host_error_counts& earlier);

}  // namespace terrain
