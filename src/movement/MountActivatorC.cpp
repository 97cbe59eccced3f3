/*
 * Casts a ray from this object's position along its forward axis and turns a hit on a mount into a
 * prompt, a touch button and a boarding call. Update handles the F key first, then stores the
 * look-ahead's answer in showUi, which OnGUI reads to draw the prompt. Boarding goes through
 * MountControllerC::GetOn, and the freezePlayer flag that the mount then sets keeps F, the prompt
 * and the button off during the ride.
 */
#include "movement/MountActivatorC.h"

#include "game/SharedWorldValues.h"
#include "movement/MountControllerC.h"
#include "movement/UnderwaterControllerC.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Gui.h"
#include "platform/ui/TouchControls.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(MountActivatorC);

void MountActivatorC::Start() {
  // Resolved once at the start: boarding later parents the player under the mount, and a root
  // looked up then would belong to the mount's hierarchy.
  if (!player) player = Ref<Transform>(GetTransform().Root());
}

bool MountActivatorC::Swimming() const {
  const Transform* rider = player.Get();
  const UnderwaterControllerC* swimmer = rider ? rider->Object().GetComponent<UnderwaterControllerC>() : nullptr;
  return swimmer && swimmer->IsActiveAndEnabled();
}

void MountActivatorC::Update() {
  const bool frozen = SharedWorldValues::Of(GetWorld()).freezePlayer;
  if (!frozen && !Swimming() && Input::GetKeyDown(KeyCode::F)) ActivateMount();
  showUi = MountAhead() != nullptr;
  ShowRideButton(showUi && !frozen && !Swimming());
}

MountControllerC* MountActivatorC::MountAhead() const {
  RaycastHit hit;
  const Transform& self = GetTransform();
  const SceneObject* own = player ? &player->Root().Object() : nullptr;
  if (!Physics::Raycast(self.Position(), self.Forward(), hit, checkDistance, QueryTriggerInteraction::Ignore, own)) {
    return nullptr;
  }
  // The tag must be on the collider that was hit, while the controller may sit on an ancestor. A
  // tagged collider with no controller above it gives null, so no prompt.
  if (!hit.collider || !hit.collider->CompareTag("Mount")) return nullptr;
  return hit.collider->Object().GetComponentInParent<MountControllerC>();
}

// Casts again instead of relying on showUi, so a call by name needs no Update before it. The
// freeze and swimming tests are made in Update, not here.
void MountActivatorC::ActivateMount() {
  RaycastHit hit;
  const Transform& self = GetTransform();
  const SceneObject* own = player ? &player->Root().Object() : nullptr;
  if (!Physics::Raycast(self.Position(), self.Forward(), hit, checkDistance, QueryTriggerInteraction::Ignore, own)) {
    return;
  }
  if (!hit.collider) return;
  Log(hit.collider->Object().Name());
  if (!hit.collider->CompareTag("Mount")) return;
  MountControllerC* mount = hit.collider->Object().GetComponentInParent<MountControllerC>();
  if (!mount || !player) return;
  mount->GetOn(Ref<SceneObject>(player->Object()));
  showUi = false;
}

void MountActivatorC::OnGUI() {
  if (!showUi || SharedWorldValues::Of(GetWorld()).freezePlayer) return;
  // Centred, ending 15 above the lower edge: at 1920 by 1080, x is 960 - 250 = 710 and y is 1080 -
  // 65 = 1015, so the label ends at 1065.
  const Rect place{static_cast<float>(Screen::Width() / 2) - 250.f, static_cast<float>(Screen::Height()) - 65.f, 500.f,
                   50.f};
  GUI::Label(place, kPrompt, textStyle);
}

// The touch layout is built again by every scene that has one, so the button
// is looked up once per load.
void MountActivatorC::ShowRideButton(bool shown) {
  const int load = SceneManager::Of(GetWorld()).LoadsDone();
  if (load != rideButtonLoad_) {
    // Stored before the search, so a scene without a layout or button leaves rideButton_ empty and
    // is not searched again until the next load.
    rideButtonLoad_ = load;
    rideButton_ = nullptr;
    if (const TouchControls* layout = GetWorld().FindFirstComponent<TouchControls>()) {
      if (Transform* button = layout->GetTransform().Find(kRideButton))
        rideButton_ = Ref<SceneObject>(button->Object());
    }
  }
  if (SceneObject* button = rideButton_.Get(); button && button->ActiveSelf() != shown) button->SetActive(shown);
}

void MountActivatorC::Register(TypeBuilder<MountActivatorC>& t) {
  t.Field("checkDistance", &MountActivatorC::checkDistance)
      .Field("player", &MountActivatorC::player)
      .Field("showUi", &MountActivatorC::showUi)
      .Field("textStyle", &MountActivatorC::textStyle);
  t.Method("ActivateMount", &MountActivatorC::ActivateMount);
}

}  // namespace prowl
