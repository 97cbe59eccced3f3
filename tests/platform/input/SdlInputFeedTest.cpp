// The window's devices as SDL reports them, fed to the input layer: the
// names the game reads, and pointer positions in canvas units on a screen of
// 1.5 device pixels per unit (no SDL window: points are pixels).

#include "platform/input/SdlInputFeed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"

namespace prowl {
namespace {

// Builds raw SDL events by hand and feeds them to the input system of a real world. What is fed
// becomes visible to Input after the next Step, so each test feeds, steps and then asserts.
class SdlFeed : public ::testing::Test {
 protected:
  SdlFeed() : input(world.System<InputSystem>()) {
    // The screen size is global, not part of the world. With 1920 pixels across 1280 canvas units,
    // each unit is 1.5 pixels.
    Screen::SetPixelSize(1920, 1080);
    std::string error;
    InputBindings bindings;
    EXPECT_TRUE(InputBindings::Load(InputBindings::DefaultFile(), bindings, error)) << error;
    input.SetBindings(bindings);
  }
  // Puts the shared screen size back, so tests that run later in the same process don't inherit
  // 1920x1080.
  ~SdlFeed() override { Screen::SetPixelSize(1280, 720); }

  void Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    feed.Feed(event, input);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so motion and button events must fill different members; writing the
    // wrong one would put the coordinates elsewhere.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
      event.motion.which = which;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
      event.button.which = which;
    }
    feed.Feed(event, input);
  }
  // Finger positions are fractions of the window from 0 to 1, unlike the mouse's pixels.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    feed.Feed(event, input);
  }
  void Pad(Uint32 type, Uint8 what, Sint16 value = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
      event.caxis.axis = what;
      event.caxis.value = value;
    } else {
      event.cbutton.button = what;
    }
    feed.Feed(event, input);
  }
  void Step() { world.Step(1.0 / 64.0); }

  World world;
  // Refers into world, which is declared first and so is built before it and destroyed after it.
  InputSystem& input;
  SdlInputFeed feed;
};

TEST_F(SdlFeed, KeysGoDownOnceAndRepeatsAreNotNewPresses) {
  Key(SDLK_e, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
  Key(SDLK_e, true, true);  // the keyboard's auto-repeat
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::E));
  // The repeat event must not raise the down flag again, or holding a key would act like pressing
  // it many times.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
  Key(SDLK_e, false);
  Key(SDLK_SPACE, true);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Key(SDLK_AC_BACK, true);  // a phone's back key
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(SdlFeed, MouseAndFingersLandInCanvasUnitsAndTouchMiceAreIgnored) {
  Mouse(SDL_MOUSEMOTION, 960, 540);
  Step();
  // 960 / 1.5 = 640 and 540 / 1.5 = 360.
  EXPECT_EQ(Input::PointerInCanvas(), Vec2(640.f, 360.f));
  Mouse(SDL_MOUSEBUTTONDOWN, 960, 540);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Mouse(SDL_MOUSEBUTTONUP, 960, 540);
  Step();
  // A finger: normalised to the window; SDL's mouse copy of it is dropped.
  Finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f);
  // 480 is 0.25 of 1920, the same spot as the finger. The touch mouse id marks it as SDL's copy;
  // counting both would turn one touch into two presses.
  Mouse(SDL_MOUSEBUTTONDOWN, 480, 540, SDL_TOUCH_MOUSEID);
  Step();
  ASSERT_EQ(input.PointerEvents().size(), 1u);
  EXPECT_EQ(input.PointerEvents()[0].pointerId, 3);
  // 0.25 of 1280 units is 320, and 0.5 of 720 is 360.
  EXPECT_EQ(input.PointerEvents()[0].position, Vec2(320.f, 360.f));
  Finger(SDL_FINGERUP, 3, 0.25f, 0.5f);
  Step();
}

TEST_F(SdlFeed, GamepadButtonsAndSticksReachTheirNames) {
  Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL's stick Y grows towards the player, so the most negative value has to come out as +1 on
  // Vertical. The range is lopsided, -32768 to 32767, yet both ends must give exactly 1.
  Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: forward
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
  Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  // 3000 / 32767 is about 0.09 of full travel, which must read as exactly 0 so that a resting
  // stick causes no drift.
  Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  Step();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
}

TEST_F(SdlFeed, TypedTextArrivesAsUtf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event holds a fixed char array, so the copy is bounded by its size. The text is three
  // letters but four bytes, as ë takes two in UTF-8.
  std::snprintf(event.text.text, sizeof event.text.text, "%s", "Zoë");
  feed.Feed(event, input);
  Step();
  EXPECT_EQ(input.TypedText(), "Zoë");
}

}  // namespace
}  // namespace prowl
