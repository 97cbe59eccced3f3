// Typed text: the UTF-8 helpers on arbitrary bytes, and a name field driven
// by a script of typing, Backspace and focus changes under a character limit.
//
// Input: the first byte is the field's limit (0 to 31; 0 is none); then
// 0x01 is Backspace, 0x02 ends the edit, 0x03 begins one, and every run of
// other bytes (NUL included) is typed at once.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace {

using prowl::fuzz::Check;

// A prefix longer than the text compares unequal, because substr stops at the end of the text.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Looks at single bytes. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so none
// of them matches.
bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The count has two meanings here: for FirstCodePoints 0 takes nothing, while for AppendTyped 0
// means no limit.
void CheckHelpers(std::string_view bytes, size_t count) {
  const size_t total = prowl::CodePointCount(bytes);
  Check(total <= bytes.size(), "more code points than bytes");
  const std::string_view first = prowl::FirstCodePoints(bytes, count);
  Check(StartsWith(bytes, first), "FirstCodePoints is not a prefix");
  Check(prowl::CodePointCount(first) == std::min(count, total), "FirstCodePoints took the wrong count");

  std::string popped(bytes);
  prowl::PopCodePoint(popped);
  Check(StartsWith(bytes, popped), "PopCodePoint changed more than the end");
  // Empty input is let through first, since total - 1 would wrap around at zero.
  Check(bytes.empty() || prowl::CodePointCount(popped) == total - 1, "PopCodePoint removed other than one");

  std::string text(first);
  const size_t before = prowl::CodePointCount(text);
  // With a count of 3 and five code points, the text already holds three, so nothing more may be
  // added. With fewer than three there is room left, and the append is really exercised.
  const bool added = prowl::AppendTyped(text, bytes, count);
  Check(StartsWith(text, first), "AppendTyped changed the text it appended to");
  Check(added == (text.size() > first.size()), "AppendTyped misreports whether it added");
  Check(count == 0 || prowl::CodePointCount(text) <= std::max(count, before), "AppendTyped passed its limit");
  // Starts behind the old text, which was cut from raw bytes and may hold control characters
  // itself.
  for (size_t i = first.size(); i < text.size(); ++i) {
    Check(!IsControl(static_cast<unsigned char>(text[i])), "AppendTyped added a control character");
  }
}

void DriveField(std::string_view script, int limit) {
  prowl::World world;
  world.System<prowl::UiSystem>();
  prowl::SceneObject& object = world.CreateObject("Name");
  prowl::SceneObject& shown = world.CreateObject("Text", &object.GetTransform());
  prowl::Text& label = shown.AddComponent<prowl::Text>();
  prowl::InputField& field = object.AddComponent<prowl::InputField>();
  field.textComponent = prowl::Ref<prowl::Text>(&label);
  field.characterLimit = limit;
  field.BeginEdit();
  world.Step(1.0 / 60.0);

  // The loop header does not advance i; each branch must, or the loop would never end.
  for (size_t i = 0; i < script.size();) {
    const auto op = static_cast<unsigned char>(script[i]);
    const size_t before = prowl::CodePointCount(field.text);
    if (op == 0x01) {
      field.Backspace();
      // An unfocused field may ignore Backspace. The test for zero also keeps before - 1 from
      // wrapping around.
      Check(!field.IsFocused() || before == 0 || prowl::CodePointCount(field.text) == before - 1,
            "Backspace removed other than one character");
      ++i;
    } else if (op == 0x02) {
      field.EndEdit();
      ++i;
    } else if (op == 0x03) {
      field.BeginEdit();
      ++i;
    } else {
      // The byte at i is already known to be text, so the search starts one further. The script
      // "ab", 0x01, "c" types "ab" in one call, removes the "b", then types "c".
      size_t end = i + 1;
      while (end < script.size() && (script[end] == 0 || static_cast<unsigned char>(script[end]) > 0x03)) ++end;
      field.Type(script.substr(i, end - i));
      i = end;
    }
    Check(limit == 0 || prowl::CodePointCount(field.text) <= static_cast<size_t>(limit), "the field passed its limit");
    // Compared before the next step, so every operation has to bring the label up to date at once
    // and not a frame later.
    const std::string expected = field.IsFocused() ? field.text + prowl::InputField::kCaret : field.text;
    Check(label.text == expected, "the shown text differs from the field's (and its caret while editing)");
    world.Step(1.0 / 60.0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prowl::LogSettings::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no limit to read, and size - 1 would wrap around.
  if (size == 0) return 0;
  // Any byte gives a valid limit: 37 becomes 5, and 32 becomes 0, which is no limit.
  const int limit = data[0] % 32;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckHelpers(rest, static_cast<size_t>(limit));
  DriveField(rest, limit);
  return 0;
}
