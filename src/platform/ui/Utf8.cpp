/*
 * Steps through UTF-8 text one sequence at a time. SequenceLength judges the bytes at an index,
 * and counting, cutting, removing and appending all advance by its answer, so they agree on what
 * one character is.
 */
#include "platform/ui/Utf8.h"

namespace prowl {

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the code point starting at `i` (1 for a stray byte).
size_t SequenceLength(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = 1;
  // Bytes 0x80 to 0xC1 and those from 0xF8 up keep length 1.
  if (lead >= 0xF0 && lead < 0xF8) length = 4;
  else if (lead >= 0xE0) length = lead < 0xF0 ? 3 : 1;
  else if (lead >= 0xC2) length = 2;
  // A sequence cut off by the end of the text counts byte by byte.
  if (i + length > text.size()) return 1;
  for (size_t k = 1; k < length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 1;
  }
  return length;
}
}  // namespace

size_t CodePointCount(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += SequenceLength(text, i)) ++count;
  return count;
}

std::string_view FirstCodePoints(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t taken = 0; taken < count && i < text.size(); ++taken) i += SequenceLength(text, i);
  return text.substr(0, i);
}

void PopCodePoint(std::string& text) {
  if (text.empty()) return;
  size_t start = 0, last = 0;
  // Scanning from the front groups the bytes as CodePointCount does.
  while (start < text.size()) {
    last = start;
    start += SequenceLength(text, start);
  }
  text.erase(last);
}

bool AppendTyped(std::string& text, std::string_view typed, size_t limit) {
  size_t count = CodePointCount(text);
  bool added = false;
  for (size_t i = 0; i < typed.size();) {
    const size_t length = SequenceLength(typed, i);
    const auto lead = static_cast<unsigned char>(typed[i]);
    const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
    if (!control) {
      // Checked after the control test, so control characters neither use up the limit nor stop
      // the loop.
      if (limit > 0 && count >= limit) break;
      text.append(typed.substr(i, length));
      ++count;
      added = true;
    }
    i += length;
  }
  return added;
}

}  // namespace prowl
