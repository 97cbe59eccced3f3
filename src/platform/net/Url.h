#pragma once
// Checks on addresses before anything is fetched or opened. Addresses that
// arrive in downloaded documents are outside input: only http and https pass.

#include <string>
#include <string_view>

namespace prowl {

// The scheme before the first ':' in lower case ("HTTP://x" gives "http"),
// or empty when the address has no valid scheme.
std::string UrlScheme(std::string_view url);

// True when some byte is below 0x20 or is 0x7f (NUL, tab, newline, DEL...).
bool HasControlCharacters(std::string_view text);

// An http or https address with a host ("http://host/...") and no control
// characters. The only addresses a downloaded document may name.
bool IsWebAddress(std::string_view url);

// A configured base address: a web address, or a "file://" address when
// `allowFile` is set (offline work).
bool IsPermittedBaseAddress(std::string_view url, bool allowFile);

// The text after the last '/' ("http://h/a/pic.png" gives "pic.png"); the
// whole text when there is no '/'. Reduce it with SanitizeFileName before use.
std::string LastPathSegment(std::string_view url);

}  // namespace prowl
