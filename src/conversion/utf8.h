#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8 to and from the UTF-16 code units the core works on.
namespace pelmark::utf8 {

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF), or nothing.
std::optional<std::u16string> decode(std::string_view bytes);
// Lone surrogates become U+FFFD.
std::string encode(std::u16string_view text);

} // namespace pelmark::utf8
