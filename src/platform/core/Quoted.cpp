/*
 * Walks the text byte by byte, counts a character at each UTF-8 start byte, and escapes what it
 * keeps until the limit cuts it.
 */
#include "platform/core/Quoted.h"

#include <cstdio>

namespace prowl {

namespace {
bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void AppendVisible(std::string& out, unsigned char byte) {
  if (byte == '\n') {
    out += "\\n";
  } else if (byte == '\t') {
    out += "\\t";
  } else if (byte < 0x20 || byte == 0x7F) {
    // Room for the backslash, the x, two hex digits and the terminator.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    out += escaped;
  } else {
    out += static_cast<char>(byte);
  }
}
}  // namespace

std::string Excerpt(std::string_view text, size_t limit) {
  std::string out;
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A character starts at every byte that does not continue a UTF-8 sequence.
    if (!IsContinuationByte(byte) && characters++ == limit) {
      // Only a further character triggers the cut: with limit 3, "abc" stays whole and "abcd"
      // becomes "abc…".
      out += "…";
      break;
    }
    AppendVisible(out, byte);
  }
  return out;
}

std::string Quoted(std::string_view text) { return "\"" + Excerpt(text) + "\""; }

}  // namespace prowl
