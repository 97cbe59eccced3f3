/*
 * Collects a frame's draw commands in the order they are added. The helpers fill in a command and
 * pass it through Add, leaving the fields they do not set at their defaults.
 */
#include "platform/ui/UiDrawList.h"

namespace prowl {

// The caller may set further fields, such as bold, through the reference, but only until the next
// Add or Clear: the vector may move its elements.
UiDrawCommand& UiDrawList::Add(UiDrawCommand command) {
  commands_.push_back(std::move(command));
  return commands_.back();
}

void UiDrawList::AddQuad(const Rect& rect, const Color& color, const Rect& clip) {
  UiDrawCommand command;
  command.rect = rect;
  command.color = color;
  command.clip = clip;
  Add(std::move(command));
}

UiDrawCommand& UiDrawList::AddText(const Rect& rect, std::string text, float fontSize, const Color& color,
                                   TextAnchor alignment, bool wordWrap, const Rect& clip) {
  UiDrawCommand command;
  command.kind = UiDrawCommand::Kind::Text;
  command.rect = rect;
  command.text = std::move(text);
  command.fontSize = fontSize;
  command.color = color;
  command.alignment = alignment;
  command.wordWrap = wordWrap;
  command.clip = clip;
  return Add(std::move(command));
}

// Matches the whole string, not a part; the pointers last until the list changes.
std::vector<const UiDrawCommand*> UiDrawList::FindText(std::string_view text) const {
  std::vector<const UiDrawCommand*> found;
  for (const UiDrawCommand& command : commands_) {
    if (command.kind == UiDrawCommand::Kind::Text && command.text == text) found.push_back(&command);
  }
  return found;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace prowl
