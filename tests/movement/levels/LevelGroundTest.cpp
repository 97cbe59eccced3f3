// The level scenes as the player meets them: the creature, the start points
// and every mission's carcasses, allies and marks stand on the terrain, clear
// of trees and rocks; the camera following the creature anywhere in the play
// area, at any heading and zoom, stays above the ground; and from the den the
// creature runs off onto the hills with the camera behind it; the mouse pointer is free for
// the panels and locked for looking around in play.

#include <cmath>

#include "LevelFixture.h"
#include "missions/QuestManager.h"
#include "movement/ARPGcameraC.h"
#include "movement/CharacterMotorC.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace prowl::test {
namespace {

class LevelGround : public LevelTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadScene(GetParam()));
    terrain = world.Find("Terrain");
    ASSERT_NE(terrain, nullptr);
  }
  // (m) height of the terrain's surface under (x, z).
  float GroundAt(float x, float z) {
    for (const RaycastHit& hit : Physics::RaycastAll(Vec3(x, 200.f, z), Vec3(0.f, -1.f, 0.f), 400.f)) {
      if (&hit.Object() == terrain) return hit.point.y;
    }
    ADD_FAILURE() << "no terrain under " << x << ", " << z;
    return 0.f;
  }
  // On the ground, and not inside a tree or a rock (scenery tagged "Wall").
  void ExpectOnClearGround(const Transform& placed) {
    const Vec3 at = placed.Position();
    EXPECT_NEAR(at.y, GroundAt(at.x, at.z), 0.05f) << placed.Object().Path() << " at " << at.x << ", " << at.z;
    for (const Collider* near : Physics::OverlapSphere(at + Vec3(0.f, 0.3f, 0.f), 0.8f)) {
      EXPECT_FALSE(near->CompareTag("Wall")) << placed.Object().Path() << " stands in " << near->Object().Path();
    }
  }

  SceneObject* terrain = nullptr;
};

TEST_P(LevelGround, TheCreatureStartPointsAndMissionContentStandOnClearGround) {
  Step();  // the scenery is scattered when it starts
  SceneObject* spider = world.FindWithTag("Player");
  ASSERT_NE(spider, nullptr);
  ExpectOnClearGround(spider->GetTransform());
  for (const char* group : {"StartPoints", "Allies"}) {
    for (const Transform* child : world.Find(group)->GetTransform().Children()) ExpectOnClearGround(*child);
  }
  for (const Transform* mission : world.Find("Missions")->GetTransform().Children()) {
    for (const Transform* placed : mission->Children()) ExpectOnClearGround(*placed);
  }
}

// Downhill the ground behind the creature rises toward the camera; only
// scenery tagged "Wall" pulls the camera in, so the terrain must stay gentle
// enough for the camera's height over the creature.
TEST_P(LevelGround, TheFollowingCameraStaysAboveTheGroundEverywhereInThePlayArea) {
  const ARPGcameraC* camera = world.FindFirstComponent<ARPGcameraC>();
  ASSERT_NE(camera, nullptr);
  constexpr float kClearance = 0.2f;  // (m) the near plane and a margin
  float worst = 1e9f;
  Vec3 worstAt(0.f);
  for (float x = -60.f; x <= 60.f; x += 3.f) {
    for (float z = -50.f; z <= 70.f; z += 3.f) {
      const Vec3 aimed(x, GroundAt(x, z) + camera->targetHeight, z);
      for (float yaw = 0.f; yaw < 360.f; yaw += 30.f) {
        const Quat rotation = EulerToQuat(Vec3(camera->rotationValue.x, yaw, 0.f));
        for (float distance : {camera->distance, camera->maxDistance}) {
          const Vec3 at = aimed - rotation * Vec3(0.f, 0.f, 1.f) * distance;
          const float clearance = at.y - GroundAt(at.x, at.z);
          if (clearance < worst) {
            worst = clearance;
            worstAt = Vec3(x, yaw, distance);
          }
        }
      }
    }
  }
  EXPECT_GT(worst, kClearance) << "following at " << worstAt.x << ", heading " << worstAt.y << ", " << worstAt.z
                               << " m back";
}

TEST_P(LevelGround, FromTheDenTheCreatureWalksOffWithTheCameraBehindIt) {
  SceneObject* spider = world.FindWithTag("Player");
  const ARPGcameraC* camera = world.FindFirstComponent<ARPGcameraC>();
  ASSERT_TRUE(spider && camera);
  Step(30);
  auto* motor = spider->GetComponent<CharacterMotorC>();
  EXPECT_TRUE(motor->grounded);
  const Vec3 start = spider->GetTransform().Position();
  // Running, well past the den's 14 m of level ground onto the hills.
  SetKey(KeyCode::R, true);
  Step();
  SetKey(KeyCode::R, false);
  SetAxis("Vertical", 1.f);
  world.StepSeconds(16.0, kFrame);
  const Vec3 walked = spider->GetTransform().Position() - start;
  EXPECT_GT(walked.z, 0.9f * 16.f * 1.5f);
  EXPECT_NEAR(walked.x, 0.f, 0.05f);
  const Vec3 toCamera = camera->GetTransform().Position() - spider->GetTransform().Position();
  EXPECT_LT(toCamera.z, -1.5f);
  EXPECT_GT(toCamera.y, 0.5f);
}

// A desktop player clicks the briefing's START and the outcome panels'
// buttons with the mouse, and looks around with it in play; Escape pauses.
TEST_P(LevelGround, ThePointerIsFreeWhileAPanelIsUpAndEscapePausesAndResumes) {
  QuestManager* director = world.FindFirstComponent<QuestManager>();
  ASSERT_NE(director, nullptr);
  Step();
  EXPECT_EQ(input.lockState, CursorLockMode::None);
  EXPECT_TRUE(input.cursorVisible);
  director->StartGame();
  Step();
  EXPECT_EQ(input.lockState, CursorLockMode::Locked);
  // Escape pauses and resumes, through the pause panel's buttons.
  SetKey(KeyCode::Escape, true);
  Step();
  EXPECT_EQ(world.time.timeScale, 0.0);
  EXPECT_EQ(input.lockState, CursorLockMode::None);
  SetKey(KeyCode::Escape, false);
  Step();
  SetKey(KeyCode::Escape, true);
  Step();
  EXPECT_EQ(world.time.timeScale, 1.0);
  EXPECT_EQ(input.lockState, CursorLockMode::Locked);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelGround, ::testing::Values("Jungle", "Desert"));

}  // namespace
}  // namespace prowl::test
