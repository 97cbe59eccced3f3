// The movement content: the player spider's model, clips and controller load,
// and in the movement lab the creature walks, runs, jumps and is followed by
// the camera under scripted input.

#include "LevelFixture.h"
#include "movement/ARPGcameraC.h"
#include "movement/CharacterMotorC.h"
#include "movement/PlayerAnimationC.h"
#include "movement/PlayerInputControllerC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"

namespace prowl::test {
namespace {

// Loads each asset straight from a registry on the content folder, with no world or scene, so a
// broken asset is reported here by kind and name and not as a failed scene load.
TEST(MovementContent, ThePlayerSpidersAssetsLoad) {
  AssetRegistry registry(std::filesystem::path(PROWL_SOURCE_DIR) / "content");
  for (const auto& [kind, name] : std::vector<std::pair<std::string, std::string>>{{"model", "Spider"},
                                                                                   {"material", "SpiderSkin"},
                                                                                   {"controller", "player-spider"},
                                                                                   {"clip", "player-spider-idle"},
                                                                                   {"clip", "player-spider-walk"},
                                                                                   {"clip", "player-spider-run"},
                                                                                   {"clip", "player-spider-strafe"},
                                                                                   {"clip", "player-spider-jump"},
                                                                                   {"clip", "player-spider-hurt"},
                                                                                   {"clip", "player-spider-eat"},
                                                                                   {"clip", "player-spider-pick"},
                                                                                   {"mesh", "LabTerrain"}}) {
    std::string error;
    // EXPECT rather than ASSERT, so one run lists every asset that fails.
    EXPECT_TRUE(registry.Load(kind, name, error)) << kind << " " << name << ": " << error;
  }
}

class MovementLabTest : public LevelTest {
 protected:
  // An ASSERT in here only returns from Load, not from the test that called it. Tests therefore
  // wrap the call in ASSERT_NO_FATAL_FAILURE; without that they would run on with null pointers.
  void Load(const std::string& scene) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(scene));
    player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    camera = world.FindFirstComponent<ARPGcameraC>();
    ASSERT_NE(camera, nullptr);
    Step(30);  // settle on the terrain
  }
  Vec3 PlayerAt() { return player->GetTransform().Position(); }

  // Both are null until Load has run, and point at objects that belong to the world.
  SceneObject* player = nullptr;
  ARPGcameraC* camera = nullptr;
};

TEST_F(MovementLabTest, TheSpiderWalksRunsAndJumpsWithTheCameraBehind) {
  ASSERT_NO_FATAL_FAILURE(Load("MovementLab"));
  auto* motor = player->GetComponent<CharacterMotorC>();
  ASSERT_TRUE(motor->grounded);
  const Vec3 start = PlayerAt();

  SetAxis("Vertical", 1.f);
  world.StepSeconds(2.0, kFrame);
  const Vec3 walked = PlayerAt() - start;
  // 2 s at 0.5 m/s is 1 m; the 0.2 m margin leaves room for getting up to speed.
  EXPECT_NEAR(walked.z, 2.f * 0.5f, 0.2f);  // the run mode's walk
  auto* animator = player->GetComponentInChildren<Animator>();
  ASSERT_NE(animator, nullptr);
  // The parameter reads 1 at a walk of about 0.5 m/s, so it follows the input axis and not the
  // speed.
  EXPECT_FLOAT_EQ(animator->GetFloat("vertical"), 1.f);

  // Behind and above, looking at the creature.
  const Vec3 toCamera = camera->GetTransform().Position() - PlayerAt();
  EXPECT_LT(toCamera.z, -1.f);
  EXPECT_GT(toCamera.y, 0.3f);
  // The distance is measured from the aim point, targetHeight above the creature's position, so
  // that height comes off the offset first.
  EXPECT_NEAR(glm::length(toCamera - Vec3(0.f, camera->targetHeight, 0.f)), camera->distance, 0.05f);

  // One press switches the run on and it lasts after the release. The forward axis is still held
  // from the walk, so the next second measures running alone.
  SetKey(KeyCode::R, true);  // run
  Step();
  SetKey(KeyCode::R, false);
  const float before = PlayerAt().z;
  world.StepSeconds(1.0, kFrame);
  EXPECT_NEAR(PlayerAt().z - before, 1.5f, 0.25f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

  // Stop first, so that the jump goes straight up and the apex is measured over the ground it
  // left.
  SetAxis("Vertical", 0.f);
  Step(20);
  const float ground = PlayerAt().y;
  SetButton("Jump", true);
  float apex = ground;
  // The button stays held for 40 frames, 0.625 s. The top comes after about 0.2 s of held rise and
  // 3 / 10 = 0.3 s of slowing, near frame 32, so the loop sees it.
  for (int i = 0; i < 40; ++i) {
    Step();
    apex = std::max(apex, PlayerAt().y);
  }
  SetButton("Jump", false);
  // The template's 0.45 m jump and 0.6 m more while held: gravity is held off
  // for 0.6 / sqrt(2 * 0.45 * 10) = 0.2 s at the take-off speed of 3 m/s.
  EXPECT_NEAR(apex - ground, 1.05f, 0.04f);
}

TEST_F(MovementLabTest, TheCameraStaysOutOfTheRockWall) {
  ASSERT_NO_FATAL_FAILURE(Load("MovementLab"));
  // Turn the creature so the wall (x 56.7..57.3) lies between it and the camera.
  player->GetTransform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));
  // Facing +x puts the camera on the -x side, and the move brings the creature 1.6 m closer to the
  // wall there. The 3 s that follow let the camera swing round behind it.
  player->GetComponent<CharacterController>()->Move(Vec3(-1.6f, 0.f, 2.f));
  world.StepSeconds(3.0, kFrame);
  const Vec3 cameraAt = camera->GetTransform().Position();
  EXPECT_GT(cameraAt.x, 57.3f);  // on the creature's side of the wall
}

// This scene's creature is driven through an Animation component, so the clips are checked by name
// instead of by animator state.
TEST_F(MovementLabTest, TheLegacyVariantCrossFadesItsClips) {
  ASSERT_NO_FATAL_FAILURE(Load("MovementLabLegacy"));
  auto* clips = player->GetComponentInChildren<Animation>();
  ASSERT_NE(clips, nullptr);
  EXPECT_TRUE(clips->IsPlaying("player-spider-idle"));
  SetAxis("Vertical", 1.f);
  Step(20);
  EXPECT_TRUE(clips->IsPlaying("player-spider-walk"));
  // Forward is released before the sideways input, leaving strafing as the only movement asked
  // for. Each check comes 20 frames, about 0.31 s, after the change and looks only at the new
  // clip, not at whether the old one has faded out.
  SetAxis("Vertical", 0.f);
  SetAxis("Horizontal", -1.f);
  Step(20);
  EXPECT_TRUE(clips->IsPlaying("player-spider-strafe"));
}

}  // namespace
}  // namespace prowl::test
