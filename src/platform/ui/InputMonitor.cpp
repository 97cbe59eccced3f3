/*
 * Draws a small window that echoes the input state and exercises a button and a text field. OnGUI
 * opens the window and passes DrawContents as its callback; DrawContents polls Input directly, so
 * axis and key readings are not stored between passes. What persists is the window's place, the
 * click count, the typed text and the last hover text. DebugState reports the last three beside
 * freshly read input, sharing HeldNames with the window.
 */
#include "platform/ui/InputMonitor.h"

#include <cstdio>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Gui.h"

namespace prowl {

namespace {
constexpr int kWindowId = 0x1A0;

std::string Fixed(const char* format, double a, double b) {
  // The format must take exactly two doubles. snprintf cuts off whatever passes 63 characters; the
  // axis line needs 33, as in "Horizontal +0.50   Vertical -1.00".
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}
}  // namespace

void InputMonitor::OnGUI() {
  GUIStyle window = GUISkin::Default().window;
  window.fontSize = 16.f;  // the title
  // The returned rectangle is kept, since that is how a drag carries over to the next pass.
  windowRect = GUI::Window(
      kWindowId, windowRect, [this](int) { DrawContents(); }, title, window);
}

// Rectangles are relative to the window; its title band is the top 20 px.
void InputMonitor::DrawContents() {
  GUIStyle line;
  line.fontSize = 18.f;
  GUI::Label({16, 30, 348, 26},
             Fixed("Horizontal %+.2f   Vertical %+.2f", Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")),
             line);
  GUI::Label({16, 58, 348, 26}, "Held: " + HeldNames(), line);
  const Vec2 pointer = Input::PointerInCanvas();
  GUI::Label({16, 86, 348, 26}, Fixed("Pointer %.0f, %.0f", pointer.x, pointer.y), line);
  GUIStyle button = GUISkin::Default().button;
  button.fontSize = 18.f;
  if (GUI::Button({16, 124, 160, 44}, GUIContent("Press me", nullptr, "Counts the clicks"), button)) ++clicks_;
  GUIStyle beside = line;
  beside.alignment = TextAnchor::MiddleLeft;
  GUI::Label({192, 124, 172, 44}, "Clicks: " + std::to_string(clicks_), beside);
  GUIStyle field = GUISkin::Default().textField;
  field.fontSize = 18.f;
  field.padding.x = 10.f;
  text_ = GUI::TextField({16, 184, 348, 40}, text_, textLimit, field);
  // Read after the button, whose GUIContent carries the hover text, and kept so that DebugState
  // can report it later.
  hover_ = GUI::tooltip;
  GUIStyle hint = line;
  hint.textColor = {1.f, 0.85f, 0.3f, 1.f};
  GUI::Label({16, 236, 348, 26}, hover_.empty() ? "Hover over the button" : hover_, hint);
  GUI::DragWindow();
}

std::string InputMonitor::HeldNames() const {
  const InputSystem* input = Input::System();
  if (!input) return "-";
  std::string names;
  // The space goes in only before the second and later names, so Jump and E held give "Jump E".
  auto add = [&names](const std::string& name) { names += (names.empty() ? "" : " ") + name; };
  for (const ButtonBinding& binding : input->Bindings().buttons) {
    if (Input::GetButton(binding.name)) add(binding.name);
  }
  for (KeyCode key : input->Bindings().gameKeys) {
    if (Input::GetKey(key)) add(KeyCodeName(key));
  }
  return names.empty() ? "-" : names;
}

Json InputMonitor::DebugState() const {
  return {{"clicks", clicks_},
          {"text", text_},
          {"hover", hover_},
          {"held", HeldNames()},
          {"horizontal", Input::GetAxis("Horizontal")},
          {"vertical", Input::GetAxis("Vertical")}};
}

void InputMonitor::Register(TypeBuilder<InputMonitor>& t) {
  t.Field("windowRect", &InputMonitor::windowRect).Field("title", &InputMonitor::title);
  t.Field("textLimit", &InputMonitor::textLimit);
}

PROWL_REGISTER_COMPONENT(InputMonitor);

}  // namespace prowl
