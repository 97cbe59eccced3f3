/*
 * Builds one disc-shaped object for each on-screen control in the input bindings and gives it a
 * stick or a button component. Awake copies the controls and passes them to Build, which creates
 * the objects and finishes each with LayOut. SetLayout later runs the same LayOut on the children,
 * found by name. Sizes and colours are worked out from the stored controls each time, so repeated
 * settings changes do not add up.
 */
#include "platform/ui/TouchControls.h"

#include <algorithm>
#include <cmath>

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

constexpr float kKnobSize = 0.45f;  // of the stick's

Color Faded(Color color, float opacity) {
  // A non-finite opacity counts as 1, since clamp would let NaN through. At opacity 0.5 the
  // control alpha of 0.25 becomes 0.125.
  color.a *= std::clamp(std::isfinite(opacity) ? opacity : 1.f, 0.f, 1.f);
  return color;
}

void AddStick(World& world, SceneObject& object, const OnScreenControl& control) {
  auto& stick = object.AddComponent<OnScreenStick>();
  stick.horizontalAxis = control.horizontalAxis;
  stick.verticalAxis = control.verticalAxis;
  SceneObject& knobObject = world.CreateObject("Knob", &object.GetTransform());
  auto& knob = knobObject.AddComponent<RectTransform>();
  auto& knobImage = knobObject.AddComponent<Image>();
  knobImage.shape = ImageShape::Disc;
  // The knob lies over the stick's disc and must not take the presses meant for it.
  knobImage.raycastTarget = false;
  stick.knob = Ref<RectTransform>(knob);
}

void AddButton(World& world, SceneObject& object, const OnScreenControl& control) {
  auto& button = object.AddComponent<OnScreenButton>();
  button.button = control.button;
  button.key = control.key;
  SceneObject& labelObject = world.CreateObject("Label", &object.GetTransform());
  auto& label = labelObject.AddComponent<RectTransform>();
  // Anchors span the button and the size adds nothing, so the label follows the button's rectangle
  // and LayOut need not resize it.
  label.anchorMin = Vec2(0.f);
  label.anchorMax = Vec2(1.f);
  label.size = Vec2(0.f);
  auto& text = labelObject.AddComponent<Text>();
  text.text = control.label;
  text.fontSize = 22.f;
  text.alignment = TextAnchor::MiddleCenter;
}

// Size, place and transparency of a built control.
void LayOut(SceneObject& object, const OnScreenControl& control, float size, float opacity) {
  if (auto* layout = object.GetComponent<RectTransform>()) {
    layout->SetAnchor(control.anchor);
    layout->position = control.position * size;
    layout->size = control.size * size;
  }
  if (auto* image = object.GetComponent<Image>()) image->color = Faded(kControlColor, opacity);
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& part = child->Object();
    if (auto* text = part.GetComponent<Text>()) text->color = Faded(Color(1.f, 1.f, 1.f, 1.f), opacity);
    if (part.Name() != "Knob") continue;
    // Taken from the control, not the knob's current size: a 200-unit stick at size 1.5 gets a
    // knob of 200 * 1.5 * 0.45 = 135 units.
    if (auto* knob = part.GetComponent<RectTransform>()) knob->size = control.size * size * kKnobSize;
    if (auto* image = part.GetComponent<Image>()) image->color = Faded(kKnobColor, opacity);
  }
}
}  // namespace

void TouchControls::Awake() {
  if (!GetComponent<Canvas>()) Object().AddComponent<Canvas>().sortOrder = kLayoutSortOrder;
  controls_ = GetWorld().System<InputSystem>().Bindings().onScreen;
  Build(Object(), controls_, size, opacity);
}

void TouchControls::SetLayout(float newSize, float newOpacity) {
  size = newSize;
  opacity = newOpacity;
  for (Transform* child : GetTransform().Children()) {
    for (const OnScreenControl& control : controls_) {
      // Names tie children to controls, so they must differ: with a shared name the last matching
      // control's layout would win.
      if (child->Object().Name() == control.name) LayOut(child->Object(), control, size, opacity);
    }
  }
}

void TouchControls::Build(SceneObject& root, const std::vector<OnScreenControl>& controls, float size, float opacity) {
  World& world = root.GetWorld();
  for (const OnScreenControl& control : controls) {
    SceneObject& object = world.CreateObject(control.name, &root.GetTransform());
    object.AddComponent<RectTransform>();
    auto& image = object.AddComponent<Image>();
    image.shape = ImageShape::Disc;
    if (control.kind == OnScreenControl::Kind::Stick) AddStick(world, object, control);
    else AddButton(world, object, control);
    // Runs after the stick or button is added, because it also sizes and fades the knob and label
    // children.
    LayOut(object, control, size, opacity);
    if (control.hidden) object.SetActive(false);
  }
}

PROWL_REGISTER_COMPONENT(TouchControls);

}  // namespace prowl
