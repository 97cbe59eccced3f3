// The aim-mode switch on the player spider: P turns its attack controller's
// aim and moves the camera's aim to the controller's zoom point at the aimed
// height; P again brings it back to the creature at the rig's own height.

#include "LevelFixture.h"
#include "game/AttackController.h"
#include "movement/ARPGcameraC.h"
#include "movement/SwitchAimModeC.h"

namespace prowl::test {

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

  AttackController* attack = spider->GetComponent<AttackController>();
  ASSERT_NE(attack, nullptr) << "the spider carries its attack controller";
  ASSERT_EQ(attack->MainCamera(), &camera->Object());
  const Transform* zoom = attack->CameraZoomPoint();
  ASSERT_NE(zoom, nullptr);
  const Vec3 up(0.f, 1.f, 0.f);

  PressP();
  EXPECT_EQ(attack->Aiming(), AimType::Raycast);
  EXPECT_TRUE(camera->lockOn);
  EXPECT_LT(Apart(AimedAt(), zoom->Position() + up * aim->targetHeightRayCast), 1e-3f);

  PressP();
  EXPECT_EQ(attack->Aiming(), AimType::Normal);
  EXPECT_FALSE(camera->lockOn);
  EXPECT_LT(Apart(AimedAt(), spider->GetTransform().Position() + up * rigHeight), 1e-3f);
}

}  // namespace
}  // namespace prowl::test
