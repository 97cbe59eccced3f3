#pragma once
// Texts that come from outside (ad unit ids from the remote document, SDK
// failure messages, analytics parameters) on their way into the log and the
// dumps: printable, valid UTF-8 and bounded, whatever they held.

#include <cstddef>
#include <string>
#include <string_view>

namespace prowl {

// Valid UTF-8 stays; control characters and bytes that are not UTF-8 become
// \xNN; longer texts are cut after `maxBytes` of the input and end in "...".
std::string PrintableText(std::string_view text, std::size_t maxBytes = 256);

// True for valid UTF-8 with no control characters.
bool IsPrintableText(std::string_view text);

}  // namespace prowl
