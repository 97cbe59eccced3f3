// Whatever text a content file holds, reading it gives a document or one
// error naming the line, the column and the reason; nothing escapes as an
// exception.

#include <gtest/gtest.h>

#include "platform/scene/JsonFile.h"

namespace prowl {
namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ContentJson, UnreadableTextIsAnErrorWithItsPlaceAndReason) {
  struct Case {
    std::string text;
    std::string error;  // empty: the text reads
  };
  const Case cases[] = {
      {"{\"a\": [1,\n  1e400]}", "unreadable JSON at line 2, column 7: number overflow parsing '1e400'"},
      {"{\"a\": -1e400}", "unreadable JSON at line 1, column 12: number overflow parsing '-1e400'"},
      {"{\"a\": 1e308}", ""},
      {"{\"a\": tru}",
       "malformed JSON at line 1, column 10: syntax error while parsing value - invalid literal; "
       "last read: '\"a\": tru}'"},
      {"{\"a\": \"" + std::string(5000, 'z'),
       "malformed JSON at line 1, column 5008: syntax error while parsing value - invalid string: missing closing "
       "quote; last read: '\"" +
           std::string(99, 'z') + "…'"},
      {Nested(kMaxJsonDepth), ""},
      {"\n " + Nested(kMaxJsonDepth + 1), "JSON nested deeper than 128 levels at line 2, column 130"},
      {Nested(1000000), "JSON nested deeper than 128 levels at line 1, column 129"},
      // Brackets in strings and comments are not nesting.
      {"[\"" + std::string(500, '[') + "\\\"\" // " + std::string(500, '{') + "\n /* " + std::string(500, '[') + " */]",
       ""},
  };
  for (const Case& c : cases) {
    Json json;
    std::string error;
    const bool read = ParseContentJson(c.text, json, error);
    EXPECT_EQ(read, c.error.empty()) << c.text.substr(0, 60) << ": " << error;
    EXPECT_EQ(error, c.error) << c.text.substr(0, 60);
  }
}

}  // namespace
}  // namespace prowl
