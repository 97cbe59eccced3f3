/*
 * Checks the way of the player's settings from the store to the fields and on to the running game.
 * One test writes single floats under the settings' own keys and reads them through Load; the
 * other goes the full round of Store, Load and Apply, then asks the audio listener and the input
 * system what they received.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/PlayerSettings.h"

namespace prowl {
namespace {

TEST(PlayerSettings, StoredValuesOutsideTheirRangeReadAsTheNearestEndAndNanAsTheDefault) {
  struct Case {
    const char* key;
    float stored;
    // A pointer to member lets one table check a different field in each row.
    float PlayerSettings::*field;
    float expected;
  };
  // NaN compares false with both ends of a range, so a clamp by comparison cannot be relied on to
  // catch it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {PlayerSettings::kMasterVolume, 1.7f, &PlayerSettings::masterVolume, 1.f},
      {PlayerSettings::kMusicVolume, -0.5f, &PlayerSettings::musicVolume, 0.f},
      {PlayerSettings::kEffectsVolume, nan, &PlayerSettings::effectsVolume, 1.f},
      {PlayerSettings::kLookSensitivity, 40.f, &PlayerSettings::lookSensitivity, PlayerSettings::kMaxLookSensitivity},
      {PlayerSettings::kTouchSize, 0.f, &PlayerSettings::touchSize, PlayerSettings::kMinTouchSize},
      {PlayerSettings::kTouchOpacity, 0.5f, &PlayerSettings::touchOpacity, 0.5f},
  };
  for (const Case& c : cases) {
    // A fresh store for each row, so no value carries over from the row before.
    Prefs prefs;
    prefs.SetFloat(c.key, c.stored);
    EXPECT_EQ(PlayerSettings::Load(prefs).*c.field, c.expected) << c.key << " = " << c.stored;
  }
}

TEST(PlayerSettings, StoredInOneBatchAndAppliedToSoundAndTheLookAxes) {
  Prefs prefs;
  PlayerSettings chosen;
  chosen.masterVolume = 0.4f;
  chosen.musicVolume = 0.2f;
  chosen.effectsVolume = 0.9f;
  chosen.lookSensitivity = 2.f;
  chosen.invertLook = true;
  chosen.vsync = false;
  ASSERT_TRUE(chosen.Store(prefs));
  const PlayerSettings read = PlayerSettings::Load(prefs);
  EXPECT_EQ(read.masterVolume, 0.4f);
  EXPECT_FALSE(read.vsync);
  EXPECT_TRUE(read.invertLook);

  World world;
  read.Apply(world);
  EXPECT_EQ(AudioListener::Volume(), 0.4f);
  EXPECT_EQ(AudioListener::GroupVolume(AudioGroup::Music), 0.2f);
  EXPECT_EQ(AudioListener::GroupVolume(AudioGroup::Effects), 0.9f);
  const InputSystem& input = world.System<InputSystem>();
  EXPECT_EQ(input.AxisScale("Mouse X"), 2.f);
  EXPECT_EQ(input.AxisScale("Mouse Y"), -2.f) << "inverted: up looks down";
  // A second Apply on the same world replaces the scales and does not multiply them: -2 becomes 1.
  // It also puts back the master volume, which is read through a static call and not through the
  // world.
  PlayerSettings().Apply(world);
  EXPECT_EQ(input.AxisScale("Mouse Y"), 1.f);
  EXPECT_EQ(AudioListener::Volume(), 1.f) << "the defaults: full volume, as bound";
}

}  // namespace
}  // namespace prowl
