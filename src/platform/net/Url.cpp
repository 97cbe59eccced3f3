/*
 * Addresses are checked as text, without resolving or decoding anything. UrlScheme and
 * HasControlCharacters are the building blocks, and the two address checks combine them with a
 * test for "://".
 */
#include "platform/net/Url.h"

#include <cctype>

namespace prowl {

namespace {
bool IsSchemeChar(char c, bool first) {
  // The cctype functions are undefined for negative values, which a plain char above 0x7f can
  // have.
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return true;
  return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

// The part after "scheme://" up to the first '/', '?' or '#'.
std::string_view Authority(std::string_view url) {
  const size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  return rest.substr(0, rest.find_first_of("/?#"));
}
}  // namespace

std::string UrlScheme(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    if (!IsSchemeChar(url[i], i == 0)) return {};
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  }
  return scheme;
}

bool HasControlCharacters(std::string_view text) {
  for (char c : text) {
    // Without the cast, a signed char would make UTF-8 bytes negative and so count as control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return true;
  }
  return false;
}

bool IsWebAddress(std::string_view url) {
  if (HasControlCharacters(url)) return false;
  const std::string scheme = UrlScheme(url);
  if (scheme != "http" && scheme != "https") return false;
  // "http:host" has a valid scheme but stops here. Past this point the first "://" is the one
  // after the scheme, which is what Authority looks for.
  if (url.substr(scheme.size(), 3) != "://") return false;
  std::string_view authority = Authority(url);
  // "user@host" is allowed by the grammar but never used by our servers;
  // refusing it keeps "http://trusted@evil" from reading as trusted.
  return !authority.empty() && authority.find('@') == std::string_view::npos;
}

bool IsPermittedBaseAddress(std::string_view url, bool allowFile) {
  if (IsWebAddress(url)) return true;
  if (!allowFile || HasControlCharacters(url)) return false;
  // A matching scheme means "file:" is present, so offset 4 is the colon and substr cannot throw.
  return UrlScheme(url) == "file" && url.substr(4, 3) == "://";
}

std::string LastPathSegment(std::string_view url) {
  const size_t slash = url.rfind('/');
  if (slash == std::string_view::npos) return std::string(url);
  // An address ending in '/' gives an empty text.
  return std::string(url.substr(slash + 1));
}

}  // namespace prowl
