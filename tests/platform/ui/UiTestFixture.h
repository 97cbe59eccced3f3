/*
 * UiFixture owns a World and holds references to its input and UI systems. A test builds a canvas
 * and widgets with the helpers, sends pointer events to the input system, then calls Step so the
 * world handles them. Receiver logs each call as text, so a test can check which methods ran, in
 * what order and with what argument.
 */
#pragma once
// A headless world with the widget layer, a receiver component for bound
// calls, and helpers to build widgets and press the pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace prowl::test {

// A power of two, so frame times add up exactly in binary floating point.
inline constexpr double kFrame = 1.0 / 64.0;

// Records the calls widgets make.
class Receiver : public Component {
  PROWL_COMPONENT(Receiver, Component)
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Choose(int index) { calls.push_back("Choose " + std::to_string(index)); }
  void Flag(bool on) { calls.push_back(on ? "Flag on" : "Flag off"); }
  // std::to_string prints six decimals: 0.5 is logged as "Scale 0.500000".
  void Scale(float amount) { calls.push_back("Scale " + std::to_string(amount)); }
  // Bound calls find methods by these names, so a new method needs an entry here too.
  static void Register(TypeBuilder<Receiver>& t) {
    t.Method("Ping", &Receiver::Ping).Method("Choose", &Receiver::Choose).Method("Flag", &Receiver::Flag);
    t.Method("Scale", &Receiver::Scale);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : input(world.System<InputSystem>()), ui(world.System<UiSystem>()) {}
  // The screen size is static and outlives the fixture, so it is put back for the next test.
  ~UiFixture() override { Screen::SetPixelSize(1280, 720); }

  SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
    SceneObject& object = world.CreateObject(name);
    object.AddComponent<Canvas>().sortOrder = sortOrder;
    return object;
  }

  // A widget pinned at `anchor` with its pivot there too, moved by `position`.
  SceneObject& MakeWidget(const std::string& name, SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& object = world.CreateObject(name, &parent.GetTransform());
    auto& layout = object.AddComponent<RectTransform>();
    layout.SetAnchor(anchor);
    layout.pivot = anchor;
    layout.position = position;
    layout.size = size;
    return object;
  }

  // Anchor and pivot are both zero, so the rect is measured from the parent's top-left corner.
  Button& MakeButton(const std::string& name, SceneObject& parent, Rect rect) {
    SceneObject& object = MakeWidget(name, parent, Vec2(0.f), rect.Min(), rect.Size());
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
  }

  void Step() { world.Step(kFrame); }
  // All three events go in before one Step, so press and release share a frame; to observe a held
  // button, send them separately.
  void Click(Vec2 at) {
    input.PointerMove(PointerEvent::kMouse, at);
    input.PointerDown(PointerEvent::kMouse, 0, at);
    input.PointerUp(PointerEvent::kMouse, 0, at);
    Step();
  }

  // Must stay declared before the two references, which the constructor takes from it.
  World world;
  InputSystem& input;
  UiSystem& ui;
};

}  // namespace prowl::test
