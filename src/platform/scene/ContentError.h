#pragma once
// What went wrong in a content file: the file, the JSON pointer of the value
// at fault ("" for the file as a whole) and the reason. Every content error a
// player or author can see is one of these, printed by Message().

#include <string>

namespace prowl {

struct ContentError {
  std::string file;
  std::string pointer;
  std::string reason;

  // "content/scenes/Jungle.json: /objects/3/name: expected a string, found number"
  std::string Message() const;
  bool Empty() const { return reason.empty(); }
};

}  // namespace prowl
