/*
 * Plays scripted clicks, keys and typed text into an InputField and checks its text, its label and
 * the events it fires. The fixture builds a five-character field on a canvas; a test passes its
 * script to Run and looks at the outcome after the last frame. A click on the field has to come
 * before the typing, because text that arrives without focus is dropped. The UTF-8 helpers are
 * tested at the end without a field.
 */
#include "UiTestFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Utf8.h"

namespace prowl::test {
namespace {

class NameField : public UiFixture {
 protected:
  NameField() {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& object = MakeWidget("Name", canvas, Vec2(0.f), Vec2(100.f, 100.f), Vec2(300.f, 40.f));
    object.AddComponent<Image>();
    SceneObject& shown = MakeWidget("Text", object, Vec2(0.f), Vec2(0.f), Vec2(300.f, 40.f));
    label = &shown.AddComponent<Text>();
    field = &object.AddComponent<InputField>();
    field->textComponent = Ref<Text>(label);
    field->characterLimit = 5;
    field->onEndEdit.AddListener([this] { ended.push_back(field->text); });
  }

  // Script times go up in steps of 1/64 s, one frame each, so eight frames run past the latest
  // entry used here, 0.078125 s (5/64). A script that does not parse fails the test but returns
  // from Run only; the test body goes on.
  void Run(std::string_view script) {
    std::string error;
    auto timeline = InputTimeline::Parse(script, error);
    ASSERT_TRUE(timeline) << error;
    for (int frame = 0; frame < 8; ++frame) {
      timeline->Apply(world.time.realtimeSinceStartup, input);
      Step();
    }
  }

  Text* label = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(NameField, LimitCountsCharactersNotBytes) {
  Run("0 click 150 120\n"
      "0.015625 type \"Zoë Ångström\"\n");
  // ë and Å take two bytes each, so a limit of five bytes would have stopped at "Zoë ".
  EXPECT_EQ(field->text, "Zoë Å");  // five characters, seven bytes
  EXPECT_EQ(label->text, std::string("Zoë Å") + InputField::kCaret);
  EXPECT_TRUE(field->IsFocused());
}

TEST_F(NameField, BackspaceReturnAndTheGameSeeingNoKeysWhileFocused) {
  Run("0 click 150 120\n"
      "0.015625 type Zoë\n"
      "0.03125 key Backspace tap\n"
      "0.046875 key E down\n"
      "0.0625 key Return tap\n");
  EXPECT_EQ(field->text, "Zo");
  EXPECT_EQ(ended, (std::vector<std::string>{"Zo"}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(input.KeyboardCaptured());
  // E went down while typing: the game never saw it go down.
  EXPECT_TRUE(Input::GetKey(KeyCode::E));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
}

TEST_F(NameField, PressElsewhereEndsTheEditAndTextWithoutFocusIsIgnored) {
  Run("0 type lost\n"
      "0.015625 click 150 120\n"
      "0.03125 type ok\n"
      "0.046875 click 900 600\n");
  EXPECT_EQ(field->text, "ok");
  EXPECT_EQ(ended, (std::vector<std::string>{"ok"}));
}

// While editing the text shows a caret and the count of characters against
// the limit; Return submits, Escape puts back the text the edit began with.
TEST_F(NameField, CaretAndCountWhileEditingReturnSubmitsAndEscapeCancels) {
  Text& count = world.CreateObject("Count").AddComponent<Text>();
  field->countLabel = Ref<Text>(&count);
  std::vector<std::string> events;
  field->onSubmit.AddListener([&] { events.push_back("submit " + field->text); });
  field->onCancel.AddListener([&] { events.push_back("cancel " + field->text); });
  std::vector<std::string> shown;
  field->onValueChanged.AddListener([&] { shown.push_back(label->text + " " + count.text); });
  Run("0 click 150 120\n"
      "0.015625 type Zoë\n"
      "0.03125 key Return tap\n"
      "0.046875 click 150 120\n"
      "0.0625 type xy\n"
      "0.078125 key Escape tap\n");
  // The listener reads both labels inside the event, so they must be refreshed before
  // onValueChanged fires. Text typed in one go raises one event: the first entry is already 3/5,
  // not 1/5.
  EXPECT_EQ(shown.front(), std::string("Zoë") + InputField::kCaret + " 3/5");
  EXPECT_EQ(shown[1], std::string("Zoëxy") + InputField::kCaret + " 5/5");
  // The cancel listener sees "Zoë", not "Zoëxy": the old text is put back before onCancel fires.
  EXPECT_EQ(events, (std::vector<std::string>{"submit Zoë", "cancel Zoë"}));
  EXPECT_EQ(field->text, "Zoë");
  EXPECT_EQ(label->text, "Zoë") << "no caret once the edit ended";
  EXPECT_EQ(count.text, "3/5");
}

TEST(Utf8Text, CountsTruncatesAndPopsWholeCharacters) {
  EXPECT_EQ(CodePointCount("Zoë"), 3u);
  EXPECT_EQ(CodePointCount("日本"), 2u);
  EXPECT_EQ(CodePointCount("\xff\xfe"), 2u);  // stray bytes count one each
  EXPECT_EQ(FirstCodePoints("Zoë!", 3), "Zoë");
  // Characters of one, two, three and four bytes; each pop has to remove all the bytes of the last
  // one.
  std::string text = "aé日🙂";
  PopCodePoint(text);
  EXPECT_EQ(text, "aé日");
  PopCodePoint(text);
  EXPECT_EQ(text, "aé");
  std::string typed;
  // The literal is split because "\x7fc" would be read as one hex escape. The limit of 0 means no
  // limit here: all three letters get in.
  EXPECT_TRUE(AppendTyped(typed,
                          "a\tb\x7f"
                          "c",
                          0));
  EXPECT_EQ(typed, "abc");  // control characters are not text
  // Already three characters at a limit of 3: nothing is added and the result is false.
  EXPECT_FALSE(AppendTyped(typed, "d", 3));
}

}  // namespace
}  // namespace prowl::test
