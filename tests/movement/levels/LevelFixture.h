#pragma once
// A headless world on the game's content folder, with the preferences store
// in memory and the input layer fed by the test, for the level scenes and the
// movement lab.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "movement/PlayerMecanimAnimationC.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"

namespace prowl::test {

// 1/64 has an exact binary value, so adding up frames brings no rounding drift.
inline constexpr double kFrame = 1.0 / 64.0;

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() {
    for (const char* axisName : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
      SetAxis(axisName, 0.f);
    }
    for (const char* button : {"Jump", "Fire1", "Fire2"}) SetButton(button, false);
  }
  ~LevelTest() override { world.RemoveSceneObjects(); }

  void LoadScene(const std::string& scene) {
    ContentError error;
    // ASSERT returns only from this helper, so callers must check for a fatal failure themselves.
    ASSERT_TRUE(SceneManager::Of(world).LoadNow(scene, error)) << error.Message();
  }

  void SetAxis(const std::string& name, float value) {
    input.SetVirtualAxis(InputSystem::kTimelineSource, name, value);
  }
  void SetButton(const std::string& name, bool held) {
    input.SetVirtualButton(InputSystem::kTimelineSource, name, held);
  }
  void SetKey(KeyCode key, bool held) { input.SetVirtualKey(InputSystem::kTimelineSource, key, held); }
  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }

  World world{7};
  InputSystem& input = world.System<InputSystem>();
};

}  // namespace prowl::test
