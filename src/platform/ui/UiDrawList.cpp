/*
 * Collects a frame's draw commands in a vector whose slots are reused from frame to frame. Clear
 * only resets count_, and Next hands out the slot at that index, growing the vector when none is
 * left. The adding methods fill in that slot.
 */
#include "platform/ui/UiDrawList.h"

namespace prowl {

void UiDrawList::Clear() {
  // Pictures are not held past their frame.
  for (size_t i = 0; i < count_; ++i) commands_[i].texture.reset();
  count_ = 0;
}

// The reference holds only until the next command is added, since growing the vector may move its
// storage.
UiDrawCommand& UiDrawList::Next() {
  if (count_ == commands_.size()) {
    commands_.emplace_back();
  } else {
    UiDrawCommand& reused = commands_[count_];
    // The text is moved out first, because assigning a default command would otherwise replace the
    // string and lose its buffer.
    std::string text = std::move(reused.text);
    reused = UiDrawCommand{};
    text.clear();
    reused.text = std::move(text);
  }
  return commands_[count_++];
}

UiDrawCommand& UiDrawList::Add(const UiDrawCommand& command) {
  UiDrawCommand& added = Next();
  added = command;
  return added;
}

void UiDrawList::AddQuad(const Rect& rect, const Color& color, const Rect& clip) {
  UiDrawCommand& command = Next();
  command.rect = rect;
  command.color = color;
  command.clip = clip;
}

UiDrawCommand& UiDrawList::AddText(const Rect& rect, std::string_view text, float fontSize, const Color& color,
                                   TextAnchor alignment, bool wordWrap, const Rect& clip) {
  UiDrawCommand& command = Next();
  command.kind = UiDrawCommand::Kind::Text;
  command.rect = rect;
  command.text.assign(text);
  command.fontSize = fontSize;
  command.color = color;
  command.alignment = alignment;
  command.wordWrap = wordWrap;
  command.clip = clip;
  return command;
}

std::vector<const UiDrawCommand*> UiDrawList::FindText(std::string_view text) const {
  std::vector<const UiDrawCommand*> found;
  for (const UiDrawCommand& command : Commands()) {
    if (command.kind == UiDrawCommand::Kind::Text && command.text == text) found.push_back(&command);
  }
  return found;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace prowl
