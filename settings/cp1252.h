#pragma once

// The one place where the window's Unicode text (UTF-8 here) meets the file's bytes, which are
// Windows-1252. Every byte decodes to one character and encodes back to the same byte; the five
// bytes the code page leaves undefined (81, 8D, 8F, 90, 9D) stand for U+0081 ... U+009D.

#include "result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnix {

// How a configuration file's texts are read. Saves always write Windows-1252. A Utf16 file's
// text reaches the reader as UTF-8 (Utf16Text), and its texts are read as Utf8's.
enum class TextEncoding { Windows1252, Utf8, Utf16 };

// Utf8 when content is valid UTF-8 and holds at least one character beyond ASCII: a text editor
// wrote it so, since Windows-1252 text as pilots write it is never also such UTF-8. Otherwise
// Windows1252.
TextEncoding EncodingOf(std::string_view content);

// The text of a UTF-16 file that begins with its byte-order mark (FF FE little-endian, FE FF
// big-endian, as Windows editors save "Unicode"), as UTF-8 without the mark; a lone surrogate or
// an odd last byte becomes U+FFFD. Empty for any other content.
std::optional<std::string> Utf16Text(std::string_view content);

// A text of a file read in encoding, as UTF-8. A Utf8 text is a part of valid UTF-8 that may end
// inside a character (where the line limit cut it); that last partial character is left out.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

// The character that utf8 (not empty) begins with and the bytes it takes; a byte that begins no
// valid sequence stands for itself.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};
CodePoint NextCodePoint(std::string_view utf8);

// Windows-1252 bytes to UTF-8. Never fails.
std::string DecodeCp1252(std::string_view bytes);

// UTF-8 to Windows-1252 bytes. Fails (Unencodable, with the character as UTF-8, or the bytes
// that are no UTF-8) on the first character the code page cannot hold; nothing is replaced.
Result<std::string> EncodeCp1252(std::string_view utf8);

} // namespace varnix
