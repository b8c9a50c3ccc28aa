#pragma once
// A text field of a CSV file: in double quotes, with each quote inside doubled, so that
// commas, quotes and line ends in a name stay inside its field.
#include <string>
#include <string_view>

namespace terrain {

inline void append_csv_field(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace terrain
