#include "tools/dem_convert/xml_start_tag.h"

namespace terrain {
namespace {

constexpr std::size_t none = std::string_view::npos;

std::string_view local_name(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == none ? name : name.substr(colon + 1);
}

// Just past the first `end` at or after `from`, or none.
std::size_t after(std::string_view text, std::size_t from, std::string_view end) {
    const std::size_t at = text.find(end, from);
    return at == none ? none : at + end.size();
}

// Just past a quoted value whose opening quote is at `quote`, or none.
std::size_t after_quoted(std::string_view text, std::size_t quote) {
    const std::size_t close = text.find(text[quote], quote + 1);
    return close == none ? none : close + 1;
}

// Just past the '>' that ends a tag whose name ends at `from`: attribute values are
// quoted and may hold a '>'. A '<' ends a tag that was never closed (the parser says
// what is wrong with it).
std::size_t after_tag(std::string_view text, std::size_t from) {
    std::size_t at = from;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '>') return at + 1;
        if (c == '<') return at;
        if (c == '"' || c == '\'') {
            at = after_quoted(text, at);
            if (at == none) return none;
        } else {
            ++at;
        }
    }
    return none;
}

// Just past a declaration ("<!DOCTYPE ... [ ... ]>"), whose internal subset holds
// quoted values, comments and declarations of its own.
std::size_t after_declaration(std::string_view text, std::size_t from) {
    int brackets = 0;
    std::size_t at = from;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            at = after_quoted(text, at);
        } else if (text.substr(at).starts_with("<!--")) {
            at = after(text, at + 4, "-->");
        } else {
            if (c == '[') ++brackets;
            if (c == ']') --brackets;
            if (c == '>' && brackets <= 0) return at + 1;
            ++at;
        }
        if (at == none) return none;
    }
    return none;
}

}  // namespace

std::size_t first_start_tag(std::string_view text, std::string_view local) {
    std::size_t at = 0;
    while ((at = text.find('<', at)) != none) {
        const std::string_view rest = text.substr(at);
        std::size_t end = none;
        if (rest.starts_with("<!--")) {
            end = after(text, at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            end = after(text, at + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            end = after(text, at + 2, "?>");
        } else if (rest.starts_with("<!")) {
            end = after_declaration(text, at + 2);
        } else if (rest.starts_with("</")) {
            end = after(text, at + 2, ">");
        } else {
            const std::size_t name_end = text.find_first_of(" \t\r\n/><", at + 1);
            if (name_end == none) return text.size();
            if (local_name(text.substr(at + 1, name_end - at - 1)) == local) return at;
            end = after_tag(text, name_end);
        }
        if (end == none) return text.size();
        at = end;
    }
    return text.size();
}

}  // namespace terrain
