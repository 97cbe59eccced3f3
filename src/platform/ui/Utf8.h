#pragma once
// Text limits count characters (UTF-8 code points), not bytes: a name of 25
// characters may take up to 100 bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace prowl {

// Code points in the text; a stray byte that starts no valid sequence counts as one.
size_t CodePointCount(std::string_view text);
// The first `count` code points.
std::string_view FirstCodePoints(std::string_view text, size_t count);
// Removes the last code point, if any.
void PopCodePoint(std::string& text);
// Appends typed text, skipping control characters and stopping at `limit`
// code points in total (0: no limit). Returns whether something was added.
bool AppendTyped(std::string& text, std::string_view typed, size_t limit);

}  // namespace prowl
