#pragma once
// Texts counted in characters, not bytes: the status line and the names shown to the
// analyst are UTF-8 and mostly Chinese, so a byte count would cut a character in half.
// File names are compared as the stored names are, with the ASCII letters folded and the
// bytes of every other character left as they are.

#include <cstddef>
#include <string>
#include <string_view>

namespace quarnel {

//! Characters of a UTF-8 text (continuation bytes do not start a character).
std::size_t characterCount(std::string_view text);

//! The text with its ASCII letters upper-cased; every other byte stays.
std::string upperAscii(std::string text);

//! The first `count` characters of a UTF-8 text (the whole text when it is shorter).
std::string firstCharacters(std::string_view text, std::size_t count);

//! The status line's convention for a growing row of progress dots: a text of more than
//! `limit` characters is cut back to its first `keep` characters; a shorter one stays.
std::string cutStatusText(std::string text, std::size_t limit, std::size_t keep);

//! The text with every character that would break or bend a line of a plain-text file
//! (the C0 controls, DEL, and the line breaks U+0085, U+2028, U+2029) written as a visible
//! escape: "\r", "\n", "\t", otherwise "\xHH" or "\uHHHH". Everything else stays as it is.
std::string visibleControlCharacters(std::string_view text);

} // namespace quarnel
