/*
 * Converts UTF-8 text to Shift_JIS without a general converter. ASCII bytes are copied as they
 * are. Each other character is matched by its UTF-8 bytes against a fixed table and replaced with
 * that entry's Shift_JIS bytes.
 */
#include "tools/sample_generator/shift_jis_words.h"

#include <stdexcept>

namespace terrain {
namespace {

// One table entry: a character's UTF-8 bytes and its Shift_JIS bytes, both viewing string
// literals.
struct coded_character {
    std::string_view utf8;
    std::string_view shift_jis;
};

// Every character outside ASCII in the product types, the type words, the description
// and the unit the generator writes. 表 ends in 0x5C, a backslash in ASCII.
constexpr coded_character table[] = {
    {"メ", "\x83\x81"}, {"ッ", "\x83\x62"}, {"シ", "\x83\x56"}, {"ュ", "\x83\x85"}, {"デ", "\x83\x66"},
    {"ー", "\x81\x5b"}, {"タ", "\x83\x5e"}, {"な", "\x82\xc8"}, {"し", "\x82\xb5"}, {"そ", "\x82\xbb"},
    {"の", "\x82\xcc"}, {"た", "\x82\xbd"}, {"（", "\x81\x69"}, {"）", "\x81\x6a"}, {"標", "\x95\x57"},
    {"高", "\x8d\x82"}, {"数", "\x90\x94"}, {"値", "\x92\x6c"}, {"地", "\x92\x6e"}, {"形", "\x8c\x60"},
    {"火", "\x89\xce"}, {"山", "\x8e\x52"}, {"表", "\x95\x5c"}, {"面", "\x96\xca"}, {"層", "\x91\x77"},
    {"海", "\x8a\x43"}, {"水", "\x90\x85"}, {"内", "\x93\xe0"}, {"他", "\x91\xbc"}, {"底", "\x92\xea"},
    {"合", "\x8d\x87"}, {"成", "\x90\xac"}, {"試", "\x8e\x8e"}, {"験", "\x8c\xb1"}, {"用", "\x97\x70"},
    {"構", "\x8d\x5c"}, {"点", "\x93\x5f"},
};

}  // namespace

std::string generator_shift_jis(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        // An ASCII byte is one byte in both encodings, so it needs no lookup.
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            out += utf8[at++];
            continue;
        }
        bool found = false;
        for (const coded_character& c : table) {
            // substr stops at the end of the input, so a cut-off sequence at the end compares
            // shorter than every entry and matches none.
            if (utf8.substr(at, c.utf8.size()) == c.utf8) {
                out += c.shift_jis;
                at += c.utf8.size();
                found = true;
                break;
            }
        }
        // The offset counts bytes, not characters. Nothing is returned for the input, not even the
        // part already converted.
        if (!found) throw std::invalid_argument("no Shift_JIS bytes for a character at byte " + std::to_string(at));
    }
    return out;
}

}  // namespace terrain
