/*
 * Gives each listed clip a mixing bone once, at the start, so that it animates only that bone and
 * those below it. Clips or bones assigned later are not picked up.
 */
#include "movement/UpperBodyAnimationMixC.h"

#include "game/CreatureStatus.h"
#include "platform/animation/Animation.h"
#include "platform/core/SceneObject.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(UpperBodyAnimationMixC);

void UpperBodyAnimationMixC::Start() {
  if (!mainModel) {
    if (const CreatureStatus* status = GetComponent<CreatureStatus>()) mainModel = status->MainModel();
  }
  Animation* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr;
  Transform* bone = upperBody.Get();
  // Without a bone not even the missing clips are added.
  if (!clips || !bone) return;
  for (const auto& clip : animationFile) {
    if (!clip) break;
    // The lookup by name keeps a clip the model already has from being added again.
    if (!clips->GetClip(clip.Name())) clips->AddClip(clip);
    if (AnimationState* state = clips->State(clip.Name())) state->AddMixingTransform(*bone);
  }
}

void UpperBodyAnimationMixC::Register(TypeBuilder<UpperBodyAnimationMixC>& t) {
  t.Field("mainModel", &UpperBodyAnimationMixC::mainModel)
      .Field("upperBody", &UpperBodyAnimationMixC::upperBody)
      .Field("animationFile", &UpperBodyAnimationMixC::animationFile);
}

}  // namespace prowl
