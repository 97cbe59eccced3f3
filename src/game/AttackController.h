#pragma once
// The player's attack controller (AttackTriggerC) as movement sees it: the
// input controller and the animation drivers read its state, each driver
// announces itself in useMecanim, and the aim-mode switch turns its aim and
// moves its camera.

#include "game/AimType.h"

namespace prowl {

class SceneObject;
class Transform;

class AttackController {
 public:
  static constexpr const char* kPartnerName = "attack controller";

  // A swing or a skill is in progress.
  virtual bool IsCasting() const = 0;
  // Reeling from a hit.
  virtual bool IsFlinching() const = 0;
  // Takes no input at all (no attack point, or the creature is in water).
  virtual bool IsFrozen() const = 0;
  // The water sets it while the creature swims and puts back what it found.
  virtual void SetFrozen(bool frozen) = 0;
  // True when the player's animation driver is the state-machine one; each
  // driver sets it when it starts.
  virtual bool UsesMecanim() const = 0;
  virtual void SetUseMecanim(bool useMecanim) = 0;
  // The model that plays the swings; null when none is set.
  virtual SceneObject* MainModel() const = 0;
  // The main camera's object, carrying the third-person camera; null before
  // the controller has one.
  virtual SceneObject* MainCamera() const = 0;
  // Where the camera looks in the aimed mode; null when none.
  virtual Transform* CameraZoomPoint() const = 0;
  virtual AimType Aiming() const = 0;
  virtual void SetAiming(AimType aiming) = 0;
  // The on-screen special-attack button; null when the content has none.
  virtual SceneObject* SpecialAttackButton() const = 0;

 protected:
  ~AttackController() = default;
};

}  // namespace prowl
