#pragma once
// The hold-to-eat button on a creature: touching a carcass ("dead") shows
// it; holding it fills its ring by 0.1 a second (a whole carcass in 10 s),
// which removes the carcass when full. Each carcass remembers its fill
// (Eatable), so a meal resumes where it was left. It counts no meal and heals
// nothing: the mission's meals are eaten through GamePlay.

#include "platform/core/Component.h"

namespace prowl {

class Animator;
class Image;

class Player : public Component {
  PROWL_COMPONENT(Player, Component)
 public:
  Ref<SceneObject> eatBtn;            // its first child holds the ring (a progress image)
  Ref<SceneObject> drinkBtn;          // hidden at start, not used otherwise
  Ref<Image> eatBtnImage;             // the ring, fill 0..1
  Ref<Animator> anim;                 // the creature's own
  bool isEating = false;              // the button is held
  Ref<SceneObject> objectBiengEaten;  // the carcass in contact, or none

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Bound to the button: press, release and click. The press starts eating
  // whatever its argument says.
  void setIsEating(bool toSet);
  void stopEating();
  void eatDeadbody();

  static void Register(TypeBuilder<Player>& t);

 private:
  float Fill() const { return fill_; }
  void SetFill(float fill);
  void StoreFill() const;
  void ShowButton(bool shown) const;
  void SetAnimatorEating(bool eating) const;

  float fill_ = 0.f;  // the ring's fill, also without a ring image
};

}  // namespace prowl
