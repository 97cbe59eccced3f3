/*
 * Checks that JSON documents become input bindings or are refused with a message that gives the
 * place and the reason. The default content file has to load as it stands, while small broken
 * documents each trigger one rule. The last test covers the key names such documents use, in both
 * directions between name and code.
 */
#include <gtest/gtest.h>

#include "InputTestFixture.h"

namespace prowl::test {
namespace {

// Works in two stages that share one error string: text to JSON, then JSON to bindings. Bad syntax
// stops at the first, so out is not touched by it.
bool ParseText(const std::string& text, InputBindings& out, std::string& error) {
  Json json;
  if (!ParseContentJson(text, json, error)) return false;
  return InputBindings::Parse(json, out, error);
}

TEST(Bindings, ContentFileLoadsWithoutClashes) {
  InputBindings bindings;
  std::string error;
  // Loading refuses a key or button bound twice, so success here also shows that the file has no
  // such clash.
  ASSERT_TRUE(InputBindings::Load(InputBindings::DefaultFile(), bindings, error)) << error;
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
    EXPECT_TRUE(bindings.FindAxis(axis)) << axis;
  }
  for (const char* button : {"Jump", "Fire1", "Fire2"}) EXPECT_TRUE(bindings.FindButton(button)) << button;
  EXPECT_FALSE(bindings.onScreen.empty());
}

TEST(Bindings, RefusedDocumentsSayWhereAndWhy) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages begin with the path of the faulty member. The Space case stops at /buttons/, so it
  // holds whichever of the two buttons is read first. A dead zone of 1 is refused because the rest
  // of the stick's travel is scaled by 1 / (1 - deadZone), which would divide by zero.
  const Case cases[] = {
      {R"({"gameKeys": ["A"], "axes": {"Horizontal": {"keys": [["A", "D"]]}}})",
       "/axes/Horizontal/keys: key A is read by the game itself"},
      {R"({"buttons": {"Jump": {"keys": ["Space"]}, "Fire1": {"keys": ["Space"]}}})",
       "key Space is already bound at /buttons/"},
      {R"({"buttons": {"Jump": {"gamepad": ["a"]}}, "keys": {"E": {"gamepad": ["a"]}}})",
       "/keys/E/gamepad: gamepad button a is already bound at /buttons/Jump/gamepad"},
      {R"({"axes": {"Horizontal": {"keys": [["Left", "Right"]]}}})", "/axes/Horizontal/keys/0/0: unknown key \"Left\""},
      {R"({"axes": {"Horizontal": {"sensitivty": 3}}})", "/axes/Horizontal/sensitivty: unknown member"},
      {R"({"axes": {"Horizontal": {"gravity": -1}}})", "/axes/Horizontal/gravity: must not be negative"},
      {R"({"axes": {"Mouse X": {"mouse": "x"}}})", "/axes/Mouse X/mouse: expected \"deltaX\""},
      {R"({"axes": {"V": {"gamepadAxes": [{"axis": "lefty", "deadZone": 1}]}}})", "deadZone: must be in [0, 1)"},
      {R"({"buttons": []})", "/buttons: expected an object"},
      {R"({"onScreen": [{"kind": "button", "name": "B"}]})", "/onScreen/0: an on-screen button needs"},
      {R"({"onScreen": [{"kind": "wheel", "name": "B"}]})", "/onScreen/0/kind: expected \"stick\" or \"button\""},
      {R"({"buttons": {"Fire1": {"keys": ["Mouse0"]}}, "keys": {"A": {"keys": ["Mouse0"]}}})",
       "/keys/A/keys: key Mouse0 is already bound at /buttons/Fire1/keys"},
      {R"({"gameKeys": ["A", "E"], "keys": {"A": {"keys": ["E"]}}})", "/keys/A/keys: key E is read by the game"},
      {R"({"keys": {"A": {"holds": [1]}}})", "/keys/A/holds/0: expected a string"},
  };
  for (const Case& c : cases) {
    // Bindings and error are new for each case, so nothing carries over from the document before.
    InputBindings bindings;
    bindings.gameKeys.push_back(KeyCode::Z);  // left alone by a refused document
    std::string error;
    EXPECT_FALSE(ParseText(c.text, bindings, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(bindings.gameKeys.size(), 1u);
  }
}

TEST(Bindings, BrokenFileNamesTheFile) {
  InputBindings bindings;
  std::string error;
  EXPECT_FALSE(InputBindings::Load("/nonexistent/bindings.json", bindings, error));
  EXPECT_NE(error.find("/nonexistent/bindings.json"), std::string::npos);
}

TEST(KeyCodes, NamesRoundTripAndGameCodesKeepTheirValues) {
  // Letters have the codes of their lower-case ASCII characters, 'e' being 101 and 'p' 112.
  EXPECT_EQ(static_cast<int>(KeyCode::E), 101);
  EXPECT_EQ(static_cast<int>(KeyCode::P), 112);
  EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
  // Starts at 1, leaving out code 0, and checks that the name written for a key parses back to the
  // same key.
  for (int code = 1; code < kKeyCodeCount; ++code) {
    const auto key = static_cast<KeyCode>(code);
    const std::string name = KeyCodeName(key);
    if (name.rfind("Key", 0) == 0) continue;  // unnamed gap
    EXPECT_EQ(ParseKeyCode(name), key) << name;
  }
  // A bare digit is accepted for the Alpha keys, and letters are accepted in either case.
  EXPECT_EQ(ParseKeyCode("1"), KeyCode::Alpha1);
  EXPECT_EQ(ParseKeyCode("e"), KeyCode::E);
  // A name has to match as a whole: F13 must not fall back to the letter F, and Alpha without its
  // digit is no key.
  EXPECT_EQ(ParseKeyCode("F13"), std::nullopt);
  EXPECT_EQ(ParseKeyCode("F"), KeyCode::F);
  EXPECT_EQ(ParseKeyCode("Alpha"), std::nullopt);
}

}  // namespace
}  // namespace prowl::test
