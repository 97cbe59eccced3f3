/*
 * Filters a name character by character, so "../a b.png" becomes "ab.png".
 */
#include "platform/net/FileName.h"

namespace prowl {

namespace {
bool IsKept(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}
}  // namespace

std::string SanitizeFileName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (!IsKept(c)) continue;
    // Tests the output, not the input, so dots after dropped characters count as leading too.
    if (c == '.' && out.empty()) continue;
    out += c;
    if (out.size() == kMaxFileNameLength) break;
  }
  return out;
}

}  // namespace prowl
