/*
 * Keeps one fill value that grows while isEating is set and travels to and from the touched
 * carcass. OnTriggerEnter loads it from the carcass's Eatable, Update raises it, and stopEating
 * and OnTriggerExit write it back. Because the one value serves whichever carcass is current, it
 * must be stored before objectBiengEaten changes.
 */
#include "missions/Player.h"

#include <algorithm>

#include "missions/Eatable.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

namespace prowl {

namespace {
constexpr float kEatRate = 0.1f;  // (fill per second held)
}  // namespace

void Player::Start() {
  ShowButton(false);
  if (drinkBtn) drinkBtn->SetActive(false);
  if (!anim) anim = Ref<Animator>(Object().GetComponentInChildren<Animator>());
  if (eatBtn && eatBtn->GetTransform().ChildCount() > 0) {
    // A button with a child replaces an eatBtnImage that was set beforehand. This comes before the
    // SetFill below, so that the ring found here starts empty.
    eatBtnImage = Ref<Image>(eatBtn->GetTransform().Child(0)->Object().GetComponent<Image>());
  }
  SetFill(0.f);
}

void Player::Update() {
  if (!isEating) return;
  SetAnimatorEating(true);
  SetFill(Fill() + kEatRate * static_cast<float>(Time().DeltaTime()));
  // SetFill clamps at 1, so full is tested by reaching 1, with a little slack for rounding. A
  // frame of 0.02 s adds 0.002, which makes 500 such frames from empty to full.
  if (Fill() + 1e-6f < 1.f) return;
  ShowButton(false);
  isEating = false;
  SetAnimatorEating(false);
  if (objectBiengEaten) GetWorld().Destroy(*objectBiengEaten);
  Log("other stuff that should happen after eating");
}

// A second carcass entering keeps the first one's fill before the ring
// switches to the newcomer's.
void Player::OnTriggerEnter(Collider& other) {
  SceneObject& carcass = other.Object();
  if (!carcass.CompareTag("dead") || objectBiengEaten.Get() == &carcass) return;
  StoreFill();
  ShowButton(true);
  objectBiengEaten = Ref<SceneObject>(&carcass);
  const Eatable* eatable = carcass.GetComponent<Eatable>();
  // A carcass without an Eatable starts at 0, and StoreFill has nowhere to keep its progress, so a
  // meal on it begins again after contact is lost.
  SetFill(eatable ? eatable->eatDone : 0.f);
}

// Only the carcass the ring shows hides it; it keeps its fill.
void Player::OnTriggerExit(Collider& other) {
  if (objectBiengEaten.Get() != &other.Object()) return;
  StoreFill();
  ShowButton(false);
  objectBiengEaten = Ref<SceneObject>();
}

void Player::setIsEating(bool) { isEating = true; }

void Player::stopEating() {
  // Cleared together with the animator flag, since Update sets that flag again on each frame in
  // which isEating is true.
  isEating = false;
  SetAnimatorEating(false);
  StoreFill();
  Log("gain hp/xp/mp/pp/bb/cp/tptp based on eaten");
}

void Player::eatDeadbody() {
  if (anim) anim->Play("Eating", 0, 0.f);
}

void Player::SetFill(float fill) {
  // fill_ is the value the meal is judged by; the image only mirrors it.
  fill_ = std::clamp(fill, 0.f, 1.f);
  if (eatBtnImage) eatBtnImage->fillAmount = fill_;
}

void Player::StoreFill() const {
  if (!objectBiengEaten) return;
  if (auto* eatable = objectBiengEaten->GetComponent<Eatable>()) eatable->eatDone = Fill();
}

void Player::ShowButton(bool shown) const {
  if (eatBtn) eatBtn->SetActive(shown);
}

void Player::SetAnimatorEating(bool eating) const {
  if (anim) anim->SetBool("isEating", eating);
}

void Player::Register(TypeBuilder<Player>& t) {
  t.Field("eatBtn", &Player::eatBtn)
      .Field("drinkBtn", &Player::drinkBtn)
      .Field("eatBtnImage", &Player::eatBtnImage)
      .Field("anim", &Player::anim)
      .Field("isEating", &Player::isEating)
      .Field("objectBiengEaten", &Player::objectBiengEaten);
  t.Method("setIsEating", &Player::setIsEating)
      .Method("stopEating", &Player::stopEating)
      .Method("eatDeadbody", &Player::eatDeadbody);
}

PROWL_REGISTER_COMPONENT(Player);

}  // namespace prowl
