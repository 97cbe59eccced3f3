#pragma once
// Outside input echoed in a message (a command-line value, a timeline word, a
// content token) stays short and on one line: at most kEchoLimit characters,
// the rest cut with "…", control characters shown as \n, \t or \xNN. A
// message about a 20 MB token is then still one readable line.

#include <cstddef>
#include <string>
#include <string_view>

namespace prowl {

inline constexpr size_t kEchoLimit = 100;  // (characters, not bytes)

// The text as it may appear in a message.
std::string Excerpt(std::string_view text, size_t limit = kEchoLimit);
// The same in double quotes: "\"" + Excerpt(text) + "\"".
std::string Quoted(std::string_view text);

}  // namespace prowl
