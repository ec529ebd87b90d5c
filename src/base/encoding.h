// Text encodings of charts and file names from Windows: Shift-JIS (CP932) and
// the Korean code page (CP949). Texts stay bytes inside the game; they become
// UTF-8 only to be drawn or to be matched against names on disk.
#pragma once

#include <string>
#include <string_view>


enum class Codepage { kCp932, kCp949 };

bool IsValidUtf8(std::string_view bytes);

// Converts the whole text; false (and `out` unspecified) when a byte sequence is
// not valid in the code page.
bool ConvertToUtf8(std::string_view bytes, Codepage codepage, std::string* out);

// The text as UTF-8 for drawing: valid UTF-8 stays as it is (a leading byte-order
// mark is dropped), anything else is decoded as CP932, or CP949 when `korean`;
// bytes that decode to nothing become U+FFFD.
std::string TextToUtf8(std::string_view bytes, bool korean);

