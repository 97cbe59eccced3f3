/*
 * Puts fingers and the mouse on the on-screen stick and buttons and checks the axes, keys, colours
 * and knob positions that follow. The fixture loads the default bindings, lets TouchControls
 * create its objects during a Step and then finds them by path. Tests send pointer events straight
 * to the input system and Step once; the Input queries must show the effect in that same frame.
 * Hiding a control has to let go of whatever it holds, even with no pointer release.
 */
#include "UiTestFixture.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/TouchControls.h"

namespace prowl::test {
namespace {

class TouchLayout : public UiFixture {
 protected:
  TouchLayout() {
    std::string error;
    InputBindings bindings;
    // EXPECT, not ASSERT: a fatal assertion returns from its function and cannot be used in a
    // constructor.
    EXPECT_TRUE(InputBindings::Load(InputBindings::DefaultFile(), bindings, error)) << error;
    input.SetBindings(bindings);
    controls = &world.CreateObject("TouchControls");
    controls->AddComponent<TouchControls>();
    Step();
    stick = world.Find("TouchControls/MoveStick");
    attack = world.Find("TouchControls/AttackButton");
  }

  // The object must exist and have a rectangle on a canvas; neither is checked here.
  Vec2 Centre(const SceneObject* object) { return ui.RectOf(*object)->Center(); }

  SceneObject* controls = nullptr;
  SceneObject* stick = nullptr;
  SceneObject* attack = nullptr;
};

TEST_F(TouchLayout, StickDragGivesAxisValuesInTheUnitCircleRawAndSmoothedAlike) {
  ASSERT_TRUE(stick);
  const Vec2 centre = Centre(stick);  // 220 px stick: radius 110
  EXPECT_EQ(centre, Vec2(170.f, 720.f - 170.f));
  struct Case {
    Vec2 offset;  // canvas units, +y down
    float horizontal, vertical;
  };
  // Expected values are the offset divided by the radius, with y turned over: 55 / 110 gives 0.5.
  // The last offset is about 424 long, so only its direction is left, 0.7071 on each axis.
  const Case cases[] = {
      {{55.f, 0.f}, 0.5f, 0.f},
      {{0.f, -110.f}, 0.f, 1.f},  // up is forward
      {{0.f, 220.f}, 0.f, -1.f},  // beyond the rim: clamped
      {{300.f, 300.f}, 0.70710677f, -0.70710677f},
  };
  input.PointerDown(0, 0, centre);  // a finger
  Step();
  for (const Case& c : cases) {
    input.PointerMove(0, centre + c.offset);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << c.offset.x << "," << c.offset.y;
    // The smoothed axis must equal the raw one after a single step, with no ramp towards it.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
  }
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);  // the stick's finger does not steer the camera
  // The finger lifts far outside the stick and the release still counts.
  input.PointerUp(0, 0, centre + Vec2(300.f));
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(TouchLayout, KnobStaysInsideTheStickAndReturnsOnRelease) {
  const RectTransform* knob = world.Find("TouchControls/MoveStick/Knob")->GetComponent<RectTransform>();
  ASSERT_TRUE(knob);
  // The knob moves by the stick's deflection times this travel, not by the finger's distance, so
  // its edge just meets the rim at full deflection. A drag of 55 units, half the radius, moves it
  // half the travel.
  const float travel = 110.f - 0.5f * knob->size.x;  // stick radius less the knob's
  const Vec2 centre = Centre(stick);
  input.PointerDown(0, 0, centre);
  input.PointerMove(0, centre + Vec2(300.f, 0.f));  // dragged far past the rim
  Step();
  EXPECT_FLOAT_EQ(knob->position.x, travel);
  EXPECT_FLOAT_EQ(knob->position.y, 0.f);
  input.PointerMove(0, centre + Vec2(0.f, -55.f));  // half way up
  Step();
  EXPECT_FLOAT_EQ(knob->position.y, -0.5f * travel);
  input.PointerUp(0, 0, centre);
  Step();
  EXPECT_EQ(knob->position, Vec2(0.f));
}

TEST_F(TouchLayout, ControlsAreDiscsAndAHeldButtonShowsItsPressedColour) {
  Image* image = attack->GetComponent<Image>();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->shape, ImageShape::Disc);
  const Color released = image->color;
  const Color pressed = attack->GetComponent<OnScreenButton>()->pressedColor;
  // With equal colours the checks below would pass without the button doing anything.
  ASSERT_NE(released, pressed);
  input.PointerDown(0, 0, Centre(attack));
  Step();
  EXPECT_EQ(image->color, pressed);
  input.PointerUp(0, 0, Centre(attack));
  Step();
  EXPECT_EQ(image->color, released);
  input.PointerDown(0, 0, Centre(attack));
  Step();
  controls->SetActive(false);  // hidden while held: back to its own colour
  Step();
  EXPECT_EQ(image->color, released);
}

TEST_F(TouchLayout, StickLetsGoWhenHidden) {
  input.PointerDown(0, 0, Centre(stick) + Vec2(55.f, 0.f));
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  // No PointerUp is sent: hiding alone must bring the axis back to zero.
  controls->SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(TouchLayout, ButtonHoldsItsKeyInTheFrameOfThePressAlongsideTheStick) {
  ASSERT_TRUE(attack);
  input.PointerDown(0, 0, Centre(stick) + Vec2(0.f, -110.f));
  input.PointerDown(1, 0, Centre(attack));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
  EXPECT_FALSE(Input::GetMouseButton(0));  // both fingers are on controls
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  // Lifting finger 1 must not disturb finger 0, which still holds the stick forward.
  input.PointerUp(1, 0, Centre(attack));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
}

TEST_F(TouchLayout, SceneEatButtonEmitsKeyEAndSwitchingItOffReleases) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& eat = MakeWidget("Eat", canvas, Vec2(0.5f), Vec2(0.f), Vec2(100.f));
  eat.AddComponent<Image>();
  std::string error;
  // The key is set by field name from text, so this also checks that "E" is turned into a key
  // code.
  ASSERT_TRUE(SetField(eat.AddComponent<OnScreenButton>(), "key", "E", nullptr, &error)) << error;
  input.PointerDown(PointerEvent::kMouse, 0, {640.f, 360.f});
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
  // The mouse is still down, so the key up can come only from switching the object off.
  eat.SetActive(false);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
}

}  // namespace
}  // namespace prowl::test
