/*
 * Checks XML parsing, its caps and the reading of elements and attributes. Text goes through
 * XmlDocument::Parse, Ok and Error tell whether it was accepted, and Root leads to the elements. A
 * refused document must give a false root, and looking up something absent gives an empty result
 * that can be queried further.
 */
#include "platform/net/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace prowl {
namespace {

// The text is often a temporary, gone before the test reads the document, so elements and
// attributes must stay readable without it.
XmlDocument Parse(const std::string& text, const XmlLimits& limits = {}) {
  return XmlDocument::Parse(text.data(), text.size(), limits);
}

// Depth 2 gives <e><e></e></e>, so the depth equals the number of elements, root included.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<e>";
  for (int i = 0; i < depth; ++i) text += "</e>";
  return text;
}

TEST(XmlDocumentTest, DepthCapCountsTheRootAsLevelOne) {
  EXPECT_TRUE(Parse(Nested(100)).Ok()) << Parse(Nested(100)).Error();
  const XmlDocument deep = Parse(Nested(101));
  EXPECT_FALSE(deep.Ok());
  EXPECT_NE(deep.Error().find("deeper than 100"), std::string::npos) << deep.Error();
  EXPECT_FALSE(deep.Root()) << "a refused document has no root to read";
  EXPECT_FALSE(Parse(Nested(100000)).Ok()) << "very deep nesting is refused, not a crash";
}

TEST(XmlDocumentTest, RefusedDocuments) {
  // With caps this small, the cases can sit exactly on a limit and one past it. Attributes add up
  // over the whole document: 2 on the root and 2 on its child reach 4.
  XmlLimits small;
  small.maxElements = 3;
  small.maxAttributes = 4;
  struct Case {
    const char* text;
    bool ok;
    const char* errorPart;
  };
  const Case cases[] = {
      {"<r><a/><b/></r>", true, ""},
      {"<r><a/><b/><c/></r>", false, "more than 3 elements"},
      {"<r a='1' b='2'><c d='3' e='4'/></r>", true, ""},
      {"<r a='1' b='2'><c d='3' e='4' f='5'/></r>", false, "more than 4 attributes"},
      {"<!DOCTYPE r><r/>", false, "DOCTYPE"},
      {"<!DOCTYPE r [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;\">]><r>&y;</r>", false, "DOCTYPE"},
      {"<r><a></r>", false, "not well formed"},
      {"<r/><s/>", false, "more than one root"},
      {"", false, "not well formed"},
      {"plain text", false, "not well formed"},
  };
  for (const Case& c : cases) {
    const XmlDocument document = Parse(c.text, small);
    EXPECT_EQ(document.Ok(), c.ok) << c.text << ": " << document.Error();
    // An empty errorPart is found in any string, so this line checks nothing for the accepted
    // cases.
    EXPECT_NE(document.Error().find(c.errorPart), std::string::npos) << c.text << ": " << document.Error();
  }
}

TEST(XmlDocumentTest, DefaultCapsAcceptTypicalAndRefuseFloods) {
  std::string many = "<r>";
  for (int i = 0; i < 10000; ++i) many += "<IDs/>";
  many += "</r>";
  EXPECT_FALSE(Parse(many).Ok()) << "10,001 elements with the root";
  std::string attributes = "<r>";
  for (int i = 0; i < 2001; ++i) {
    attributes += "<IDs";
    // The names must differ within an element, since XML forbids repeated attributes and the text
    // would be refused for that instead. 2001 elements of 25 attributes make 50,025, with far
    // fewer elements than the flood above.
    for (int a = 0; a < 25; ++a) attributes += " a" + std::to_string(a) + "=''";
    attributes += "/>";
  }
  attributes += "</r>";
  EXPECT_FALSE(Parse(attributes).Ok()) << "50,025 attributes";
}

TEST(XmlDocumentTest, ReadsOnlyTheBytesGiven) {
  const std::string buffer = "<r a='1'/><junk that must not be read";
  // The first 10 bytes are exactly <r a='1'/>, so reading on into the junk would make the parse
  // fail.
  const XmlDocument document = XmlDocument::Parse(buffer.data(), 10);
  ASSERT_TRUE(document.Ok()) << document.Error();
  EXPECT_EQ(document.Root().Attribute("a"), "1");
  // The explicit length keeps the NUL and the end tag after it; without it the string would stop
  // at <r a='1'>.
  const std::string withNul("<r a='1'>\0</r>", 14);
  EXPECT_FALSE(Parse(withNul).Ok()) << "a NUL byte is not XML";
}

TEST(XmlDocumentTest, AttributeAbsentIsDistinctFromEmpty) {
  const XmlDocument document = Parse("<r><IDs full='x,,y' empty=''/></r>");
  ASSERT_TRUE(document.Ok());
  const XmlElement ids = document.Root().Child("IDs");
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids.Attribute("full"), "x,,y");
  EXPECT_EQ(ids.Attribute("empty"), std::optional<std::string>(""));
  EXPECT_EQ(ids.Attribute("absent"), std::nullopt);
  EXPECT_EQ(ids.Attribute("Full"), std::nullopt) << "names are case-sensitive";
  // A default-made element stands for no element and answers as if the attribute were absent.
  EXPECT_EQ(XmlElement().Attribute("x"), std::nullopt);
}

TEST(XmlDocumentTest, ChildrenByNameInDocumentOrder) {
  const XmlDocument document = Parse("<r><IDs n='1'/><Other/><IDs n='2'><IDs n='nested'/></IDs>text<!-- c --></r>");
  ASSERT_TRUE(document.Ok());
  const XmlElement root = document.Root();
  EXPECT_EQ(root.Name(), "r");
  const std::vector<XmlElement> ids = root.Children("IDs");
  ASSERT_EQ(ids.size(), 2u) << "direct children only";
  EXPECT_EQ(ids[0].Attribute("n"), "1");
  EXPECT_EQ(ids[1].Attribute("n"), "2");
  EXPECT_EQ(root.Children().size(), 3u) << "elements only: no text or comment";
  EXPECT_FALSE(root.Child("Missing"));
  // A missing child can still be asked for its children, so lookups chain without a check at each
  // level.
  EXPECT_TRUE(root.Child("Missing").Children("IDs").empty());
  // Inside CDATA the < is plain text, not the start of a tag.
  EXPECT_EQ(Parse("<r><![CDATA[a<b]]></r>").Root().Text(), "a<b");
}

}  // namespace
}  // namespace prowl
