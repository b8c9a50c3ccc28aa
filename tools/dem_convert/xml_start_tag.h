#pragma once
// Where a start tag lies in the raw text of an XML file, found without parsing it: in
// one pass, passing over comments, CDATA sections, processing instructions,
// declarations and quoted attribute values.
#include <cstddef>
#include <string_view>

namespace terrain {

// Where the first start tag whose local name is `local` begins in `text`; text.size()
// when there is none (or when the text ends before one is known).
std::size_t first_start_tag(std::string_view text, std::string_view local);

}  // namespace terrain
