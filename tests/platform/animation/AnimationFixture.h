#pragma once
// A small creature for the animation tests: "Creature" with "Body", under it
// "Head" and "Tail", under "Tail" "Tip". Clips are made from JSON
// definitions, as content gives them.

#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl::test {

inline constexpr double kFrame = 1.0 / 64.0;  // exact in binary

inline std::shared_ptr<AnimationClip> MakeClip(const std::string& name, const Json& definition) {
  std::string error;
  auto clip = AnimationClip::FromContent(definition, error);
  EXPECT_TRUE(clip) << error;
  if (clip) clip->SetName(name);
  return clip;
}

// A clip that turns one bone linearly about y from 0 to `degrees` over `length` seconds.
inline std::shared_ptr<AnimationClip> TurnClip(const std::string& name, const std::string& bone, float degrees,
                                               float length = 1.f, bool loop = false) {
  Json track = {{"bone", bone},
                {"times", Json::array({0.0, length})},
                {"rotation", Json::array({Json::array({0, 0, 0}), Json::array({0, degrees, 0})})}};
  return MakeClip(name, {{"loop", loop}, {"tracks", Json::array({track})}});
}

// A clip that holds one bone at a fixed local x position.
inline std::shared_ptr<AnimationClip> HoldClip(const std::string& name, const std::string& bone, float x,
                                               float length = 1.f, bool loop = true) {
  Json track = {{"bone", bone}, {"times", Json::array({0.0})}, {"position", Json::array({Json::array({x, 0, 0})})}};
  return MakeClip(name, {{"loop", loop}, {"length", length}, {"tracks", Json::array({track})}});
}

class CreatureTest : public ::testing::Test {
 protected:
  CreatureTest()
      : creature(world.CreateObject("Creature")),
        body(world.CreateObject("Body", &creature.GetTransform())),
        head(world.CreateObject("Head", &body.GetTransform())),
        tail(world.CreateObject("Tail", &body.GetTransform())),
        tip(world.CreateObject("Tip", &tail.GetTransform())) {}

  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
  static float X(SceneObject& bone) { return bone.GetTransform().LocalPosition().x; }
  // Turn about y in degrees, -180..180.
  static float Yaw(SceneObject& bone) {
    const float y = bone.GetTransform().LocalEulerAngles().y;
    return y > 180.f ? y - 360.f : y;
  }

  World world;
  SceneObject& creature;
  SceneObject& body;
  SceneObject& head;
  SceneObject& tail;
  SceneObject& tip;
};

}  // namespace prowl::test
