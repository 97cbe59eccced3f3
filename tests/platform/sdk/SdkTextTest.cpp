/*
 * Checks how PrintableText escapes and shortens text, and which strings IsPrintableText accepts.
 */
#include "platform/sdk/SdkText.h"

#include <gtest/gtest.h>

namespace prowl {

TEST(SdkText, PrintableTextEscapesWhatCannotBeShown) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"ca-app-pub-1/2", "ca-app-pub-1/2"}, {"caf\xC3\xA9", "caf\xC3\xA9"},  // valid UTF-8 stays
      {"a\nb\x1B", "a\\x0Ab\\x1B"},                                          // control characters
      {"\xFF\xC3", "\\xFF\\xC3"},                                            // not UTF-8, cut sequence
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                                   // an encoded surrogate
      {"\xC0\xAF", "\\xC0\\xAF"},                                            // overlong
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.input), c.expected) << c.input;
  // The limit counts kept text only: 300 letters cut at 10 leave ten letters plus three dots.
  EXPECT_EQ(PrintableText(std::string(300, 'x'), 10), std::string(10, 'x') + "...");
  EXPECT_TRUE(IsPrintableText("level_name"));
  EXPECT_FALSE(IsPrintableText("a\tb"));
  // A lone continuation byte is not valid UTF-8, so it is refused like the tab above.
  EXPECT_FALSE(IsPrintableText("\x80"));
}

}  // namespace prowl
