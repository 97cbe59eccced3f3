/*
 * Walks text one UTF-8 sequence at a time, either to make it fit for the log or to test whether it
 * already is; both public functions rely on one decoder, which reports bad bytes as length 0.
 */
#include "platform/sdk/SdkText.h"

#include <cstdio>

namespace prowl {

namespace {

// Length of the valid UTF-8 sequence at `at` (1..4), or 0 when it is not one.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned int min = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. For C3 A9 that
  // leaves 3, and the loop gives (3 << 6) | 0x29 = 0xE9.
  unsigned int code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // `min` turns away overlong forms: C0 80 decodes to 0, below 0x80.
  if (code < min || code > 0x10FFFF || surrogate) return 0;
  return length;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
  std::string out;
  const std::size_t end = text.size() < maxBytes ? text.size() : maxBytes;
  std::size_t at = 0;
  while (at < end) {
    const std::size_t length = SequenceLength(text, at);
    const auto c = static_cast<unsigned char>(text[at]);
    // Escaping advances by one byte, so decoding resumes at the very next one. A character split
    // by the limit is escaped too: C3 A9 with maxBytes 1 gives \xC3 and then "...".
    if (length == 0 || (length == 1 && IsControl(c)) || at + length > end) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
      ++at;
      continue;
    }
    out.append(text.substr(at, length));
    at += length;
  }
  if (text.size() > maxBytes) out += "...";
  return out;
}

bool IsPrintableText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0 || (length == 1 && IsControl(static_cast<unsigned char>(text[at])))) return false;
    at += length;
  }
  return true;
}

}  // namespace prowl
