#pragma once
// Shift_JIS (code page 932) and UTF-8 converted by the C library, so that the tests hold
// the product's byte strings against an encoder independent of the product's own.
#include <iconv.h>

#include <stdexcept>
#include <string>

namespace terrain {

inline std::string converted_by_iconv(const char* to, const char* from, std::string in) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no converter to ") + to);
    std::string out(in.size() * 3 + 4, '\0');
    char* in_ptr = in.data();
    char* out_ptr = out.data();
    std::size_t in_left = in.size(), out_left = out.size();
    const std::size_t result = iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) throw std::runtime_error(std::string("not convertible to ") + to + ": " + in);
    out.resize(out.size() - out_left);
    return out;
}

inline std::string shift_jis(const std::string& utf8) { return converted_by_iconv("CP932", "UTF-8", utf8); }

inline std::string utf8_from_shift_jis(const std::string& text) { return converted_by_iconv("UTF-8", "CP932", text); }

}  // namespace terrain
