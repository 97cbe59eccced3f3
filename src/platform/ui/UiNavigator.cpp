/*
 * Keeps one focused widget for the current group and moves it by key or gamepad. Update first
 * resets the focus if the group changed, then repairs it if the widget is no longer listed, then
 * handles a move or a press. The widget list is passed in afresh, so the focus is held as a
 * reference and turned into an index when needed. shown_ gates moving, pressing and the outline:
 * the first walking key only sets it.
 */
#include "platform/ui/UiNavigator.h"

#include <cmath>
#include <limits>

#include "platform/input/InputSystem.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiDrawList.h"

namespace prowl {

namespace {
constexpr float kSliderStep = 0.05f;  // of a slider's range, per press
const Color kFocusColor{1.f, 0.82f, 0.36f, 1.f};

bool Down(const InputSystem& input, KeyCode key) { return input.RawKey(key).down; }
bool PadDown(const InputSystem& input, const char* button) {
  const std::optional<int> index = ParseGamepadButton(button);
  return index && input.GamepadButton(*index).down;
}

int IndexOf(const std::vector<UiNavigator::Widget>& widgets, const Selectable* selectable) {
  for (size_t i = 0; i < widgets.size(); ++i) {
    if (widgets[i].selectable == selectable) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

Selectable* UiNavigator::Focused() const { return dynamic_cast<Selectable*>(focused_.Get()); }

// Gives one move per call, the first match in this order, so Tab wins over an arrow pressed in the
// same frame.
UiNavigator::Move UiNavigator::ReadMove(const InputSystem& input) const {
  const bool shift = input.RawKey(KeyCode::LeftShift).held || input.RawKey(KeyCode::RightShift).held;
  if (Down(input, KeyCode::Tab)) return shift ? Move::Previous : Move::Next;
  if (Down(input, KeyCode::UpArrow) || PadDown(input, "dpup")) return Move::Up;
  if (Down(input, KeyCode::DownArrow) || PadDown(input, "dpdown")) return Move::Down;
  if (Down(input, KeyCode::LeftArrow) || PadDown(input, "dpleft")) return Move::Left;
  if (Down(input, KeyCode::RightArrow) || PadDown(input, "dpright")) return Move::Right;
  return Move::None;
}

int UiNavigator::Neighbour(const std::vector<Widget>& widgets, int from, Move move) {
  const int count = static_cast<int>(widgets.size());
  if (count == 0) return -1;
  // An index outside the list starts at the first widget.
  if (from < 0 || from >= count) return 0;
  if (move == Move::Next) return (from + 1) % count;
  // Adding count first keeps the remainder from going negative: from 0 of 4 widgets, (0 + 4 - 1) %
  // 4 = 3.
  if (move == Move::Previous) return (from + count - 1) % count;
  const Vec2 origin = widgets[from].rect.Center();
  // Canvas y grows downwards, so up is negative.
  const Vec2 way = move == Move::Up     ? Vec2(0.f, -1.f)
                   : move == Move::Down ? Vec2(0.f, 1.f)
                   : move == Move::Left ? Vec2(-1.f, 0.f)
                                        : Vec2(1.f, 0.f);
  // Stays on the current widget when nothing lies that way; arrows do not wrap round.
  int best = from;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    if (i == from) continue;
    const Vec2 offset = widgets[i].rect.Center() - origin;
    const float along = offset.x * way.x + offset.y * way.y;
    if (along <= 1.f) continue;  // not that way
    const float sideways = std::fabs(offset.x * way.y - offset.y * way.x);
    // The lowest score wins. A widget 100 units along and level scores 100; one 60 along but 30 to
    // the side scores 60 + 2 * 30 = 120 and loses.
    const float score = along + 2.f * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

Selectable* UiNavigator::Update(FocusGroup* group, const std::vector<Widget>& widgets, InputSystem& input) {
  if (group != group_.Get()) {
    // Another panel came up (or none is up): its first widget, not shown yet.
    group_ = group ? Ref<Component>(group) : Ref<Component>();
    Selectable* first = group ? group->first.Get() : nullptr;
    // The group's own choice counts only if it is in the list; otherwise the first widget in
    // drawing order is taken.
    if (IndexOf(widgets, first) < 0) first = widgets.empty() ? nullptr : widgets.front().selectable;
    focused_ = first ? Ref<Component>(first) : Ref<Component>();
    shown_ = false;
  }
  if (!group) return nullptr;
  // Comes before the empty check, so back works in a group without widgets.
  if (PadDown(input, "b")) input.PressBackKey();
  if (widgets.empty()) return nullptr;
  int at = IndexOf(widgets, Focused());
  // The focused widget can leave the list, for example by no longer being interactable; shown_ is
  // kept as it was.
  if (at < 0) {
    at = 0;
    focused_ = Ref<Component>(widgets.front().selectable);
  }
  const Move move = ReadMove(input);
  if (move != Move::None) {
    // A focused slider takes left and right; the first key only shows the focus.
    auto* slider = dynamic_cast<Slider*>(widgets[at].selectable);
    if (shown_ && slider && (move == Move::Left || move == Move::Right)) {
      // A range of 0 to 10 moves by 0.5 per press.
      const float step = (slider->maxValue - slider->minValue) * kSliderStep;
      slider->SetValue(slider->value + (move == Move::Right ? step : -step));
    } else if (shown_) {
      focused_ = Ref<Component>(widgets[Neighbour(widgets, at, move)].selectable);
    }
    shown_ = true;
    // A move uses up the frame, so a press made together with it is not reported.
    return nullptr;
  }
  const bool press = Down(input, KeyCode::Return) || Down(input, KeyCode::KeypadEnter) || PadDown(input, "a");
  return shown_ && press ? Focused() : nullptr;
}

void UiNavigator::Draw(UiDrawList& list, const std::vector<Widget>& widgets) const {
  if (!shown_) return;
  const int at = IndexOf(widgets, Focused());
  if (at < 0) return;
  const Rect& rect = widgets[at].rect;
  UiDrawCommand ring;
  ring.kind = UiDrawCommand::Kind::Frame;
  // Grown by 5 units on each side, hence 10 on the width and height.
  ring.rect = {rect.x - 5.f, rect.y - 5.f, rect.width + 10.f, rect.height + 10.f};
  ring.color = kFocusColor;
  ring.thickness = 3.f;
  ring.rounding = 14.f;
  list.Add(ring);
}

}  // namespace prowl
