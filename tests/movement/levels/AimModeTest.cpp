// The aim-mode switch on the player spider: P turns the attack controller's
// aim and moves the camera's aim to the zoom point at the aimed height; P
// again brings it back to the creature at the rig's own height.

#include "LevelFixture.h"
#include "game/AttackController.h"
#include "movement/ARPGcameraC.h"
#include "movement/SwitchAimModeC.h"

namespace prowl::test {

// Stands in for the attack controller: the aim and the camera it holds.
class AimStandIn : public Component, public AttackController {
  PROWL_COMPONENT(AimStandIn, Component)
 public:
  AimType aiming = AimType::Normal;
  Ref<Transform> Maincam;  // the main camera's transform
  Ref<Transform> cameraZoomPoint;

  bool IsCasting() const override { return false; }
  bool IsFlinching() const override { return false; }
  bool IsFrozen() const override { return false; }
  bool UsesMecanim() const override { return true; }
  void SetUseMecanim(bool) override {}
  SceneObject* MainModel() const override { return nullptr; }
  SceneObject* MainCamera() const override { return Maincam ? &Maincam->Object() : nullptr; }
  Transform* CameraZoomPoint() const override { return cameraZoomPoint.Get(); }
  AimType Aiming() const override { return aiming; }
  void SetAiming(AimType value) override { aiming = value; }
  SceneObject* SpecialAttackButton() const override { return nullptr; }
  static void Register(TypeBuilder<AimStandIn>&) {}
};

namespace {

class AimModeTest : public LevelTest {
 protected:
  // The point the camera aims at: it stands `distance` behind it along its view.
  Vec3 AimedAt() const {
    const Transform& view = camera->GetTransform();
    return view.Position() + view.Rotation() * axis::kForward * camera->distance;
  }
  static float Apart(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
  void PressP() {
    SetKey(KeyCode::P, true);
    Step();
    SetKey(KeyCode::P, false);
    Step();
  }

  ARPGcameraC* camera = nullptr;
};

TEST_F(AimModeTest, PMovesTheCameraToTheZoomPointAndBack) {
  ASSERT_NO_FATAL_FAILURE(LoadScene("MovementLab"));
  Step(30);
  SceneObject* spider = world.FindWithTag("Player");
  ASSERT_NE(spider, nullptr);
  camera = world.FindFirstComponent<ARPGcameraC>();
  ASSERT_NE(camera, nullptr);
  const SwitchAimModeC* aim = spider->GetComponent<SwitchAimModeC>();
  ASSERT_NE(aim, nullptr) << "the spider carries the aim-mode switch";
  const float rigHeight = camera->targetHeight;
  EXPECT_FLOAT_EQ(aim->targetHeightNormal, rigHeight) << "the normal mode keeps the rig's aim height";
  EXPECT_GT(aim->targetHeightRayCast, 0.f);
  EXPECT_LT(aim->targetHeightRayCast, rigHeight);

  SceneObject& zoom = world.CreateObject("ZoomPoint", &spider->GetTransform());
  zoom.GetTransform().SetLocalPosition({0.35f, 0.f, 0.f});  // over the right shoulder
  AimStandIn& attack = spider->AddComponent<AimStandIn>();
  attack.Maincam = Ref<Transform>(camera->GetTransform());
  attack.cameraZoomPoint = Ref<Transform>(zoom.GetTransform());
  const Vec3 up(0.f, 1.f, 0.f);

  PressP();
  EXPECT_EQ(attack.aiming, AimType::Raycast);
  EXPECT_TRUE(camera->lockOn);
  EXPECT_LT(Apart(AimedAt(), zoom.GetTransform().Position() + up * aim->targetHeightRayCast), 1e-3f);

  PressP();
  EXPECT_EQ(attack.aiming, AimType::Normal);
  EXPECT_FALSE(camera->lockOn);
  EXPECT_LT(Apart(AimedAt(), spider->GetTransform().Position() + up * rigHeight), 1e-3f);
}

}  // namespace
}  // namespace prowl::test
