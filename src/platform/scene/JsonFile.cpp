/*
 * Reads JSON text, with comments allowed, and turns each failure into a one-line message with a
 * line and column. ParseContentJson first scans the raw text for excessive nesting, then parses,
 * and on failure works out a byte offset that Position converts. ReadContentJson adds the file
 * handling and puts the path in front of parse errors. Neither changes the output value on
 * failure.
 */
#include "platform/scene/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/Quoted.h"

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

// Byte offset of the first bracket that opens level kMaxJsonDepth + 1, or
// npos. Strings and comments are skipped; the parser judges everything else.
size_t TooDeepAt(const std::string& text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // Skips the escaped character, so \" does not end the string.
        if (text[i] == '\\') ++i;
      }
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string::npos) return std::string::npos;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string::npos) return std::string::npos;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

// Reads the document again without building it, to learn the byte offset at
// which the reader gave up (its range errors carry no position).
class FailureOffset final : public nlohmann::json_sax<Json> {
 public:
  size_t offset = 0;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Reached for range errors as well as syntax errors, which is what makes the second reading
  // useful. Returning false ends it.
  bool parse_error(std::size_t position, const std::string&, const Json::exception&) override {
    offset = position;
    return false;
  }
};

size_t OffsetOfFailure(const std::string& text) {
  FailureOffset locator;
  Json::sax_parse(text, &locator, Json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
  // The reported position counts from 1, while Position takes an offset from 0.
  return locator.offset > 0 ? locator.offset - 1 : 0;
}

// The reader's message without its "[json.exception...] parse error at ...:"
// prefix, with the token it echoes cut short.
std::string Reason(const Json::exception& failure) {
  std::string reason = failure.what();
  // Each prefix is removed only when the message starts with it, so other wording passes through
  // whole.
  if (const size_t bracket = reason.find("] "); reason.rfind('[', 0) == 0 && bracket != std::string::npos) {
    reason.erase(0, bracket + 2);
  }
  if (reason.rfind("parse error", 0) == 0) {
    if (const size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
  }
  static constexpr std::string_view kLastRead = "; last read: '";
  const size_t token = reason.find(kLastRead);
  if (token == std::string::npos) return Excerpt(reason);
  const size_t from = token + kLastRead.size();
  // The closing quote is taken off before the token is shortened and put back afterwards, so
  // shortening cannot lose it.
  const size_t to = reason.size() > from && reason.back() == '\'' ? reason.size() - 1 : reason.size();
  return Excerpt(reason.substr(0, token)) + std::string(kLastRead) + Excerpt(reason.substr(from, to - from)) + "'";
}
}  // namespace

bool ParseContentJson(const std::string& text, Json& out, std::string& error) {
  if (const size_t deep = TooDeepAt(text); deep != std::string::npos) {
    error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + Position(text, deep);
    return false;
  }
  try {
    // The assignment happens only after a complete parse; an exception leaves out as it was.
    out = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    return true;
  } catch (const Json::parse_error& failure) {
    error = "malformed JSON at " + Position(text, failure.byte > 0 ? failure.byte - 1 : 0) + ": " + Reason(failure);
  } catch (const Json::exception& failure) {
    error = "unreadable JSON at " + Position(text, OffsetOfFailure(text)) + ": " + Reason(failure);
  }
  return false;
}

bool ReadContentJson(const std::filesystem::path& file, Json& out, std::string& error) {
  std::error_code ignored;
  // On some platforms a folder opens as a stream and only fails when read, which would look like
  // an empty, malformed file.
  if (std::filesystem::is_directory(file, ignored)) {
    error = file.string() + ": is a folder, not a JSON file";
    return false;
  }
  // Binary mode keeps newline bytes as they are in the file, so offsets and columns match it.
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
