#include "platform/ui/TouchControls.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace prowl {

namespace {
constexpr int kLayoutSortOrder = 1000;
const Color kControlColor{1.f, 1.f, 1.f, 0.25f};
const Color kKnobColor{1.f, 1.f, 1.f, 0.5f};

void AddStick(World& world, SceneObject& object, const OnScreenControl& control) {
  auto& stick = object.AddComponent<OnScreenStick>();
  stick.horizontalAxis = control.horizontalAxis;
  stick.verticalAxis = control.verticalAxis;
  SceneObject& knobObject = world.CreateObject("Knob", &object.GetTransform());
  auto& knob = knobObject.AddComponent<RectTransform>();
  knob.size = control.size * 0.45f;
  auto& knobImage = knobObject.AddComponent<Image>();
  knobImage.color = kKnobColor;
  knobImage.shape = ImageShape::Disc;
  knobImage.raycastTarget = false;
  stick.knob = Ref<RectTransform>(knob);
}

void AddButton(World& world, SceneObject& object, const OnScreenControl& control) {
  auto& button = object.AddComponent<OnScreenButton>();
  button.button = control.button;
  button.key = control.key;
  SceneObject& labelObject = world.CreateObject("Label", &object.GetTransform());
  auto& label = labelObject.AddComponent<RectTransform>();
  label.anchorMin = Vec2(0.f);
  label.anchorMax = Vec2(1.f);
  label.size = Vec2(0.f);
  auto& text = labelObject.AddComponent<Text>();
  text.text = control.label;
  text.fontSize = 22.f;
  text.alignment = TextAnchor::MiddleCenter;
}
}  // namespace

void TouchControls::Awake() {
  if (!GetComponent<Canvas>()) Object().AddComponent<Canvas>().sortOrder = kLayoutSortOrder;
  Build(Object(), GetWorld().System<InputSystem>().Bindings().onScreen);
}

void TouchControls::Build(SceneObject& root, const std::vector<OnScreenControl>& controls) {
  World& world = root.GetWorld();
  for (const OnScreenControl& control : controls) {
    SceneObject& object = world.CreateObject(control.name, &root.GetTransform());
    auto& layout = object.AddComponent<RectTransform>();
    layout.SetAnchor(control.anchor);
    layout.position = control.position;
    layout.size = control.size;
    auto& image = object.AddComponent<Image>();
    image.color = kControlColor;
    image.shape = ImageShape::Disc;
    if (control.kind == OnScreenControl::Kind::Stick) AddStick(world, object, control);
    else AddButton(world, object, control);
    if (control.hidden) object.SetActive(false);
  }
}

PROWL_REGISTER_COMPONENT(TouchControls);

}  // namespace prowl
