#pragma once
// Lets a short fuzz input stand for a long one: "\xFE" C L, then L bytes, stands for
// those bytes repeated 4 (C + 1)^2 times (up to 262,144: nesting a quarter of a million
// deep, or the same word through megabytes). Other bytes stand for themselves. The
// text grows no further than `most` bytes, so that each run stays short while reaching
// sizes at which work that grows faster than the input shows.
#include <cstddef>
#include <string>
#include <string_view>

namespace terrain {

inline std::string expanded(std::string_view input, std::size_t most) {
    std::string text;
    std::size_t at = 0;
    while (at < input.size() && text.size() < most) {
        if (input[at] != '\xFE' || at + 3 > input.size()) {
            text += input[at++];
            continue;
        }
        const std::size_t count = static_cast<unsigned char>(input[at + 1]) + std::size_t{1};
        const std::size_t length = static_cast<unsigned char>(input[at + 2]);
        const std::string_view piece = input.substr(at + 3, length);
        at += 3 + piece.size();
        for (std::size_t i = 0; i < 4 * count * count && text.size() + piece.size() <= most; ++i) text += piece;
    }
    if (text.size() > most) text.resize(most);
    return text;
}

}  // namespace terrain
