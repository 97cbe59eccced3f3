/*
 * Keeps one entry of a list of frogs active and aims the showcase camera at it. Start applies the
 * stored index through FrogSelect, so the scene opens in the state a button press would leave.
 * FrogSelect leaves the camera to the virtual PointCamera, where FrogSelectScript2 puts its own
 * kind of rig. The slider's path, JumpSpeedChanged to SetJumpSpeed, acts on the index held in
 * currentFrogNum.
 */
#include "movement/showcase/FrogSelectScript.h"

#include "movement/showcase/FrogCameraScript.h"
#include "movement/showcase/FrogCharacter2.h"
#include "movement/showcase/PoisonDartFrogCameraScript.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(FrogSelectScript);
PROWL_REGISTER_COMPONENT(FrogSelectScript2);

void FrogSelectScript::Start() { FrogSelect(currentFrogNum); }

void FrogSelectScript::FrogSelect(int frogNum) {
  // Tested before anything is stored, so a bad index leaves the frogs and the camera as they were;
  // with three frogs, -1 and 3 are both refused.
  if (frogNum < 0 || frogNum >= static_cast<int>(frogs.size())) return;
  currentFrogNum = frogNum;
  for (int i = 0; i < static_cast<int>(frogs.size()); ++i) {
    if (SceneObject* frog = frogs[i].Get()) frog->SetActive(i == frogNum);
  }
  if (SceneObject* frog = frogs[frogNum].Get()) PointCamera(*frog);
}

void FrogSelectScript::PointCamera(SceneObject& frog) {
  FrogCameraScript* camera = frogCamera ? frogCamera->GetComponent<FrogCameraScript>() : nullptr;
  if (!camera) return;
  Transform* point = frog.GetTransform().Find(kCameraPoint);
  camera->target = Ref<Transform>(point ? point : &frog.GetTransform());
}

void FrogSelectScript2::PointCamera(SceneObject& frog) {
  if (PoisonDartFrogCameraScript* camera =
          frogCamera ? frogCamera->GetComponent<PoisonDartFrogCameraScript>() : nullptr) {
    camera->TargetSet(Ref<SceneObject>(frog));
  }
}

void FrogSelectScript::SetJumpSpeed(float sp) {
  // currentFrogNum is also a registered field, so it can hold a value FrogSelect never checked.
  if (currentFrogNum < 0 || currentFrogNum >= static_cast<int>(frogs.size())) return;
  const SceneObject* frog = frogs[currentFrogNum].Get();
  if (FrogCharacter2* leaper = frog ? frog->GetComponent<FrogCharacter2>() : nullptr) leaper->jumpSpeed = sp;
}

void FrogSelectScript::JumpSpeedChanged() {
  if (const Slider* slider = jumpSpeedSlider.Get()) SetJumpSpeed(slider->value);
}

void FrogSelectScript::Register(TypeBuilder<FrogSelectScript>& t) {
  using F = FrogSelectScript;
  t.Field("frogCamera", &F::frogCamera)
      .Field("frogs", &F::frogs)
      .Field("currentFrogNum", &F::currentFrogNum)
      .Field("jumpSpeedSlider", &F::jumpSpeedSlider);
  t.Method("FrogSelect", &F::FrogSelect)
      .Method("SetJumpSpeed", &F::SetJumpSpeed)
      .Method("JumpSpeedChanged", &F::JumpSpeedChanged);
}

}  // namespace prowl
