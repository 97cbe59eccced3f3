/*
 * Moves a tagged player and feeds input axes to check where the follow camera ends up, which way
 * it looks and when it turns the player's body. The fixture creates the player before the camera
 * and takes one step, in which the camera finds its target by tag. Most expected numbers are
 * worked out for the 0.02 s frame that Step() uses; the frame-rate test sets its own lengths.
 * Later tests cover aim mode, the swing aside during a meal, the minimap camera and the locking of
 * the pointer.
 */
#include "movement/ARPGcameraC.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "MovementFixture.h"
#include "game/AimType.h"
#include "game/MealView.h"
#include "movement/LockMouseC.h"
#include "movement/MinimapCameraC.h"
#include "movement/SwitchAimModeC.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace prowl::test {

namespace {

class CameraTest : public MovementTest {
 protected:
  CameraTest() {
    player = &world.CreateObject("Player");
    player->SetTag("Player");
    SceneObject& rig = world.CreateObject("Camera");
    rig.SetTag("MainCamera");
    camera = &rig.AddComponent<ARPGcameraC>();
    Step();
  }
  Transform& Cam() { return camera->GetTransform(); }
  // Computed afresh on every call, since tests move and replace the player and aim mode changes
  // targetHeight.
  Vec3 AimPoint() { return player->GetTransform().Position() + Vec3(0.f, camera->targetHeight, 0.f); }
  // Brings the angle from 0..360 to -180..180, so that 350 reads as -10 and can be compared with
  // the camera's signed yaw.
  float Yaw(const Transform& t) {
    const float yaw = t.EulerAngles().y;
    return yaw > 180.f ? yaw - 360.f : yaw;
  }

  SceneObject* player = nullptr;
  ARPGcameraC* camera = nullptr;
};

TEST_F(CameraTest, FindsThePlayerAndFollowsFromBehind) {
  EXPECT_EQ(camera->target.Get(), &player->GetTransform());
  EXPECT_EQ(camera->targetBody.Get(), &player->GetTransform());
  // The player faces +Z, so 4 m behind is 4 m towards -Z.
  ExpectNear(Cam().Position(), AimPoint() - Vec3(0.f, 0.f, 4.f));
  player->GetTransform().SetPosition(Vec3(3.f, 1.f, 2.f));
  Step();
  ExpectNear(Cam().Position(), AimPoint() - Vec3(0.f, 0.f, 4.f));
}

TEST_F(CameraTest, PicksUpACreaturePlacedAfterItStarted) {
  // The camera must drop a target that has gone without failing, then look for the tag again on
  // later frames.
  world.Destroy(*player);
  Step();
  EXPECT_FALSE(camera->target);
  SceneObject& later = world.CreateObject("Later");
  later.SetTag("Player");
  later.GetTransform().SetPosition(Vec3(5.f, 0.f, 5.f));
  Step();
  EXPECT_EQ(camera->target.Get(), &later.GetTransform());
  // The new player stands at (5, 0, 5): 1.2 up and 4 back gives (5, 1.2, 1).
  ExpectNear(Cam().Position(), Vec3(5.f, 1.2f, 1.f));
}

TEST_F(CameraTest, PullsInBeforeAWallOnlyForWallTags) {
  for (const auto& [tag, expected] : std::vector<std::pair<std::string, float>>{{"Wall", 1.72f}, {"Rock", 4.f}}) {
    // Throws away the fixture's objects, so player and camera have to be created again on each
    // pass before anything uses them.
    world.RemoveSceneObjects();
    player = &world.CreateObject("Player");
    player->SetTag("Player");
    camera = &world.CreateObject("Camera").AddComponent<ARPGcameraC>();
    BoxCollider& wall = Box("Obstacle", Vec3(0.f, 1.2f, -2.5f), Vec3(6.f, 6.f, 1.f));  // face 2 m behind the aim point
    // Only the tag differs between the passes. The wall's face is 2 m away and the camera stops
    // 0.28 m short of it, at 1.72; the rock is ignored and the camera stays at its full 4 m.
    wall.Object().SetTag(tag);
    Step(2);
    EXPECT_NEAR(glm::length(Cam().Position() - AimPoint()), expected, 1e-3f) << tag;
    ExpectNear(SafeNormalize(Cam().Position() - AimPoint()), Vec3(0.f, 0.f, -1.f));
  }
}

TEST_F(CameraTest, ZoomIsProportionalToDistanceAndStaysInItsLimits) {
  SetAxis("Mouse ScrollWheel", 0.1f);
  Step();
  // One frame scales the distance by 1 - 0.1 × 0.02 × 80 = 0.84, so 4 becomes 3.36. Because it is
  // a factor, the steps get smaller as the camera comes closer.
  EXPECT_NEAR(camera->distance, 4.f * (1.f - 0.1f * 0.02f * 80.f), 1e-4f);
  Step(100);
  EXPECT_FLOAT_EQ(camera->distance, 1.f);
  SetAxis("Mouse ScrollWheel", -1.f);
  Step(100);
  EXPECT_FLOAT_EQ(camera->distance, 6.f);
}

TEST_F(CameraTest, AimPitchStaysInItsLimitsEightDegreesAbove) {
  SetAxis("Mouse Y", -1.f);  // pulling down raises the pitch, 2.4 degrees a frame
  Step();
  EXPECT_NEAR(camera->y, 2.4f, 1e-4f);
  // With the first frame this makes 31 × 2.4 = 74.4 degrees, past the limit of 70.
  Step(30);
  EXPECT_FLOAT_EQ(camera->y, 70.f);
  // The aim is 8 degrees below the pitch: 70 - 8 = 62.
  EXPECT_NEAR(QuatToEuler(camera->aim).x, 62.f, 1e-3f);
  SetAxis("Mouse Y", 1.f);
  // From 70 down to -10 is 80 degrees, and 40 frames could cover 96, so the lower limit is
  // reached.
  Step(40);
  EXPECT_FLOAT_EQ(camera->y, -10.f);
}

TEST(ClampAngle, WrapsOnceThenClamps) {
  EXPECT_FLOAT_EQ(ARPGcameraC::ClampAngle(-370.f, -20.f, 20.f), -10.f);
  EXPECT_FLOAT_EQ(ARPGcameraC::ClampAngle(400.f, 0.f, 360.f), 40.f);
  EXPECT_FLOAT_EQ(ARPGcameraC::ClampAngle(80.f, -10.f, 70.f), 70.f);
  // The limits are wide enough not to interfere, which shows that 360 is added once and no more:
  // -800 becomes -440, not -80.
  EXPECT_FLOAT_EQ(ARPGcameraC::ClampAngle(-800.f, -1000.f, 1000.f), -440.f);
}

TEST_F(CameraTest, BodyTurnsToTheSteeringYawOnlyWithMovementAttackOrLockOn) {
  const float startYaw = camera->x;
  SetAxis("Mouse X", 1.f);  // 0.8 degrees a frame
  Step(5);
  SetAxis("Mouse X", 0.f);
  EXPECT_NEAR(camera->x - startYaw, 4.f, 1e-3f);
  EXPECT_NEAR(Yaw(player->GetTransform()), 0.f, 1e-3f);  // idle: only the yaw moved

  SetAxis("Vertical", 0.5f);
  Step();
  // The 4 degrees gathered while idle are applied in one frame, not eased in.
  EXPECT_NEAR(Yaw(player->GetTransform()), camera->x, 1e-3f);  // snaps to the accumulated yaw
  SetAxis("Vertical", 0.f);

  SetAxis("Horizontal", 1.f);
  const float before = camera->x;
  Step();
  EXPECT_NEAR(camera->x - before, 3.f * 0.02f * 60.f, 1e-4f);  // 3 degrees per 1/60 s at full stick
  SetAxis("Horizontal", 0.f);

  SetAxis("Mouse X", 1.f);
  Step(3);
  SetAxis("Mouse X", 0.f);
  // Makes sure there is a gap to close, three idle frames of 0.8 degrees, or the check after the
  // attack would prove nothing.
  EXPECT_GT(std::abs(camera->x - Yaw(player->GetTransform())), 1.f);
  SetButton("Fire1", true);
  Step();
  EXPECT_NEAR(Yaw(player->GetTransform()), camera->x, 1e-3f);
  SetButton("Fire1", false);

  // No stick and no attack button from here on, so lock-on alone has to turn the body.
  camera->lockOn = true;
  SetAxis("Mouse X", 1.f);
  Step();
  EXPECT_NEAR(Yaw(player->GetTransform()), camera->x, 1e-3f);
}

// Half a second of full stick turns 90 degrees, whatever the frame rate.
TEST_F(CameraTest, TheStickTurnsAtTheSameRateAtEveryFrameLength) {
  for (const int framesPerSecond : {30, 60, 250}) {
    SCOPED_TRACE(framesPerSecond);
    SetAxis("Horizontal", 1.f);
    const float before = camera->x;
    // Steps the world directly to choose the frame length. All three rates are even, so each run
    // lasts exactly half a second: at 250 frames a second, 125 frames of 0.72 degrees make 90.
    world.StepFrames(framesPerSecond / 2, 1.0 / framesPerSecond);
    EXPECT_NEAR(camera->x - before, 90.f, 0.01f);
  }
}

TEST_F(CameraTest, CameraYawTrailsTheTargetsYawWithDamping) {
  player->GetTransform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));
  Step();
  // The camera closes 3 × 0.02 = 6% of the gap in a frame, so the first frame gives 5.4 degrees.
  // After 200 more the gap is far below the 0.01 allowed.
  EXPECT_NEAR(Yaw(Cam()), 90.f * 3.f * 0.02f, 1e-3f);
  Step(200);
  EXPECT_NEAR(Yaw(Cam()), 90.f, 0.01f);
  ExpectNear(Cam().Position(), AimPoint() - Vec3(4.f, 0.f, 0.f), 1e-2f);
}

TEST_F(CameraTest, PausedNothingMoves) {
  world.time.timeScale = 0.0;
  const Vec3 before = Cam().Position();
  const float yaw = camera->x;
  SetAxis("Horizontal", 1.f);
  SetAxis("Mouse ScrollWheel", 1.f);
  // The player is moved by hand, so a camera that still followed while paused would show it.
  player->GetTransform().SetPosition(Vec3(5.f, 0.f, 0.f));
  Step(5);
  ExpectNear(Cam().Position(), before);
  EXPECT_FLOAT_EQ(camera->x, yaw);
  EXPECT_FLOAT_EQ(camera->distance, 4.f);
  EXPECT_NEAR(Yaw(player->GetTransform()), 0.f, 1e-4f);
}

TEST_F(CameraTest, AimModeMovesTheTargetToTheZoomPointAndBack) {
  AttackStandIn& attack = player->AddComponent<AttackStandIn>();
  SwitchAimModeC& aim = player->AddComponent<SwitchAimModeC>();
  SceneObject& zoom = world.CreateObject("ZoomPoint", &player->GetTransform());
  // Both references have to be in place before the switch, which moves the camera's target to the
  // zoom point and back.
  attack.Maincam = Ref<Transform>(camera->GetTransform());
  attack.cameraZoomPoint = Ref<Transform>(zoom.GetTransform());

  SetKey(KeyCode::P, true);
  Step();
  // Released at once, so that later frames do not see the key as pressed.
  SetKey(KeyCode::P, false);
  EXPECT_EQ(attack.aimingType, AimType::Raycast);
  EXPECT_EQ(camera->target.Get(), &zoom.GetTransform());
  EXPECT_FLOAT_EQ(camera->targetHeight, 1.2f);
  EXPECT_TRUE(camera->lockOn);

  aim.SwitchMode();
  EXPECT_EQ(attack.aimingType, AimType::Normal);
  EXPECT_EQ(camera->target.Get(), &player->GetTransform());
  // Leaving aim mode sets 1.6, not the 1.2 that the camera started with, so the view is not
  // restored exactly.
  EXPECT_FLOAT_EQ(camera->targetHeight, 1.6f);
  EXPECT_FALSE(camera->lockOn);
}

// Stands in for the creature's mission actions: a meal at `carcass` while set.
class MealStandIn : public Component, public MealView {
  PROWL_COMPONENT(MealStandIn, Component)
 public:
  std::optional<Vec3> carcass;
  std::optional<Vec3> MealPosition() const override { return carcass; }
  static void Register(TypeBuilder<MealStandIn>&) {}
};

// How far the straight line of sight from the camera to the carcass passes
// from the creature's centre: small means the body hides the meal.
float SightClearance(const Vec3& camera, const Vec3& carcass, const Vec3& creature) {
  // Finds the point of the sight line nearest to the creature and returns its distance. The clamp
  // keeps that point between camera and carcass. With the camera at (0, 0, -4), the carcass at (0,
  // 0, 1) and the creature at (1, 0, 0), along is 20 / 25 = 0.8, the point is the origin and the
  // result is 1. Camera and carcass must differ, or the division is by zero.
  const Vec3 ray = carcass - camera;
  const float along = std::clamp(glm::dot(creature - camera, ray) / glm::dot(ray, ray), 0.f, 1.f);
  return glm::length(camera + along * ray - creature);
}

TEST_F(CameraTest, WhileEatingTheCameraSwingsAsideSoTheCarcassStaysInView) {
  auto& meal = player->AddComponent<MealStandIn>();
  const Vec3 creature = player->GetTransform().Position() + Vec3(0.f, 0.3f, 0.f);
  const Vec3 carcass(0.f, 0.f, 0.8f);  // just in front of the creature, which faces it
  Step(30);
  // From 4 m behind and 1.2 m up, the line passes about 0.1 from the creature's centre. This is
  // the state that the swing has to improve.
  EXPECT_LT(SightClearance(Cam().Position(), carcass, creature), 0.25f) << "from behind, the body is in the way";

  meal.carcass = carcass;
  Step(120);
  EXPECT_GT(SightClearance(Cam().Position(), carcass, creature), 0.6f);
  // The player's own yaw is 0, so the camera's yaw is the swing itself.
  EXPECT_NEAR(Yaw(Cam()), camera->mealSwing, 2.f);
  const Vec3 toMeal = glm::normalize(carcass - Cam().Position());
  EXPECT_GT(glm::dot(Cam().Forward(), toMeal), 0.9f) << "the carcass is near the middle of the view";

  meal.carcass.reset();
  Step(120);
  EXPECT_NEAR(Yaw(Cam()), 0.f, 2.f) << "back behind the creature after the meal";
}

TEST_F(CameraTest, MinimapCameraKeepsItsHeightOverTheTarget) {
  SceneObject& map = world.CreateObject("MiniMapCamera");
  map.GetTransform().SetPosition(Vec3(0.f, 40.f, 0.f));
  MinimapCameraC& minimap = map.AddComponent<MinimapCameraC>();
  player->GetTransform().SetPosition(Vec3(7.f, 3.f, -2.f));
  Step();
  // The player has moved, yet the map camera stays put until FindTarget is called.
  ExpectNear(map.GetTransform().Position(), Vec3(0.f, 40.f, 0.f));  // no target yet
  minimap.FindTarget();
  Step();
  // Takes x and z from the target but keeps its own height of 40, not 3 + 40.
  ExpectNear(map.GetTransform().Position(), Vec3(7.f, 40.f, -2.f));
}

TEST_F(CameraTest, LockMouseLocksAndHidesThePointer) {
  world.CreateObject("Lock").AddComponent<LockMouseC>();
  Step();
  EXPECT_EQ(inputLayer.lockState, CursorLockMode::Locked);
  EXPECT_FALSE(inputLayer.cursorVisible);
}

TEST_F(CameraTest, ThePointerIsFreeWhileAListedPanelIsShownAndOnlyAChangeTouchesIt) {
  SceneObject& briefing = world.CreateObject("Briefing");
  SceneObject& pause = world.CreateObject("Pause");
  // Hidden before the lock's first frame, so that the briefing alone keeps the pointer free.
  pause.SetActive(false);
  auto& lock = world.CreateObject("Lock").AddComponent<LockMouseC>();
  lock.freeWhileShown = {&briefing, &pause};
  Step();
  EXPECT_EQ(inputLayer.lockState, CursorLockMode::None);  // the briefing is up from the start
  EXPECT_TRUE(inputLayer.cursorVisible);

  briefing.SetActive(false);
  Step();
  EXPECT_EQ(inputLayer.lockState, CursorLockMode::Locked);
  EXPECT_FALSE(inputLayer.cursorVisible);

  // Someone else frees the pointer (the creature's death): no panel changed, so it stays free.
  Cursor::SetLockState(CursorLockMode::None);
  Step();
  EXPECT_EQ(inputLayer.lockState, CursorLockMode::None);

  pause.SetActive(true);
  Step();
  EXPECT_TRUE(inputLayer.cursorVisible);
  world.Destroy(pause);
  // Two steps leave room for the removal to take effect before the lock is expected to notice it.
  Step();
  Step();
  EXPECT_EQ(inputLayer.lockState, CursorLockMode::Locked);  // a removed panel counts as hidden
}

}  // namespace
}  // namespace prowl::test
