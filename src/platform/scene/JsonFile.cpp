/*
 * Reads a whole file and parses it, turning the parser's exception into a false return with a
 * readable message. ReadContentJson puts the file name before what ParseContentJson reports.
 */
#include "platform/scene/JsonFile.h"

#include <fstream>
#include <sstream>

namespace prowl {

namespace {
// Line and column (from 1) of a byte offset.
std::string Position(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

bool ParseContentJson(const std::string& text, Json& out, std::string& error) {
  try {
    out = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    return true;
  } catch (const Json::parse_error& failure) {
    const std::string what = failure.what();
    // Only the text after the last ": " is kept, as the parser's own prefix would repeat the
    // position.
    const size_t colon = what.rfind(": ");
    // The parser counts bytes from 1, Position from 0.
    error = "malformed JSON at " + Position(text, failure.byte > 0 ? failure.byte - 1 : 0) + ": " +
            (colon == std::string::npos ? what : what.substr(colon + 2));
    return false;
  }
}

bool ReadContentJson(const std::filesystem::path& file, Json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParseContentJson(text.str(), out, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

}  // namespace prowl
