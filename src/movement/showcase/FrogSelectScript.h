#pragma once
// The showcase's frog picker, for on-screen buttons and a slider: FrogSelect
// shows one frog of `frogs` (hiding the others) and points frogCamera at it
// (a FrogCameraScript follows its "CameraPoint" child, or the frog itself);
// SetJumpSpeed sets the shown frog's leap (FrogCharacter2 / 3), and
// JumpSpeedChanged passes it the value of jumpSpeedSlider. A number outside
// the list is ignored. FrogSelectScript2 points a PoisonDartFrogCameraScript
// instead.

#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class Slider;

class FrogSelectScript : public Component {
  PROWL_COMPONENT(FrogSelectScript, Component)
 public:
  static constexpr const char* kCameraPoint = "CameraPoint";

  Ref<SceneObject> frogCamera;
  std::vector<Ref<SceneObject>> frogs;
  int currentFrogNum = 0;
  Ref<Slider> jumpSpeedSlider;

  void FrogSelect(int frogNum);
  void SetJumpSpeed(float sp);
  void JumpSpeedChanged();

  void Start() override;

  static void Register(TypeBuilder<FrogSelectScript>& t);

 protected:
  virtual void PointCamera(SceneObject& frog);
};

class FrogSelectScript2 : public FrogSelectScript {
  PROWL_COMPONENT(FrogSelectScript2, FrogSelectScript)
 public:
  static void Register(TypeBuilder<FrogSelectScript2>&) {}

 protected:
  void PointCamera(SceneObject& frog) override;
};

}  // namespace prowl
