/*
 * Checks which texts count as web or base addresses, and how the scheme and last segment are cut
 * out of one.
 */
#include "platform/net/Url.h"

#include <gtest/gtest.h>

namespace prowl {
namespace {

TEST(UrlTest, WebAddressesAreHttpOrHttpsWithAHost) {
  struct Case {
    std::string url;
    bool web;
    bool fileBase;  // permitted as a base address when file is allowed
  };
  // The NUL row passes its length, 13, since a plain literal would end at the NUL and look like a
  // valid address.
  const Case cases[] = {
      {"http://127.0.0.1:8080/AdsXML/com.maker.game.xml", true, true},
      {"https://promo.example.com/", true, true},
      {"HtTp://host", true, true},
      {"file:///home/me/promo/", false, true},
      {"FILE:///x", false, true},
      {"file:/x", false, false},
      {"ftp://host/", false, false},
      {"javascript:alert(1)", false, false},
      {"http:host", false, false},
      {"http:///path", false, false},
      {"http://user@host/", false, false},
      {"http://host/a b", true, true},
      {"http://host/\r\n", false, false},
      {std::string("http://host/\0", 13), false, false},
      {"", false, false},
      {"://host", false, false},
      {"1http://host", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWebAddress(c.url), c.web) << c.url;
    // With file not allowed, the base rule must agree with the web rule, so both share one column.
    EXPECT_EQ(IsPermittedBaseAddress(c.url, false), c.web) << c.url;
    EXPECT_EQ(IsPermittedBaseAddress(c.url, true), c.fileBase) << c.url;
  }
}

TEST(UrlTest, LastPathSegmentIsTheTextAfterTheLastSlash) {
  EXPECT_EQ(LastPathSegment("http://h/a/pic.png"), "pic.png");
  EXPECT_EQ(LastPathSegment("http://h/a/"), "");
  EXPECT_EQ(LastPathSegment("pic.png"), "pic.png");
  // The query is not cut off first, so a slash inside it counts as the last one.
  EXPECT_EQ(LastPathSegment("http://h/img?x=a/b.png"), "b.png");
  EXPECT_EQ(UrlScheme("Market://details"), "market");
  EXPECT_EQ(UrlScheme("no scheme"), "");
}

}  // namespace
}  // namespace prowl
