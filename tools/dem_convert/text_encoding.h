#pragma once
// The two encodings the survey authority's XML files have used: UTF-8 since late
// 2016, Shift_JIS before.
#include "tools/tool_support/expected.h"

#include <optional>
#include <string>
#include <string_view>

namespace terrain {

enum class text_encoding { utf8, shift_jis };

// The encoding an XML declaration names ("UTF-8", "Shift_JIS", "windows-31j", ...; any
// letter case), or none when it is another one.
std::optional<text_encoding> encoding_named(std::string_view name);

// UTF-8 for text in the given encoding; bytes that are not Shift_JIS become U+FFFD.
expected<std::string> decode_text(std::string_view text, text_encoding encoding);

}  // namespace terrain
