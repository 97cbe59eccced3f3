// The level terrains under the player creature alone (scenery, mission
// content and the director switched off, so nothing but the ground can stop
// it): with the forward input held and the run on, it keeps moving wherever
// the ground is within its slope limit. From the den in 16 directions, along
// paths that cross the terrain's 2.5 m grid at shallow angles and turn, and
// on a seeded ten-minute random walk with jumps. The den's level ground meets
// the hills 12.5-15 m out, where the creature used to stop dead.

#include <cmath>
#include <deque>
#include <random>
#include <sstream>

#include "LevelFixture.h"
#include "combat/StatusC.h"
#include "movement/CharacterMotorC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "movement/PlayerRunMode.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace prowl::test {
namespace {

constexpr float kRunSpeed = 1.5f;       // (m/s) the run mode's forward speed
constexpr double kWindow = 0.5;         // (s) progress is measured over this long
constexpr float kLeastProgress = 0.3f;  // share of the run speed a window must make along the heading
constexpr float kTurnRate = 90.f;       // (deg/s) how fast the walker swings to a new heading
constexpr float kPlayRadius = 80.f;     // (m) from the den; past it the random walk turns back
constexpr float kBelowGround = 0.05f;   // (m) the feet may be this far under the surface, never more

class TerrainWalk : public LevelTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadScene(GetParam()));
    for (SceneObject* object : world.Objects()) {
      if (object->GetTransform().Parent() == nullptr && object->Name() != "Terrain" && object->Name() != "Spider") {
        object->SetActive(false);
      }
    }
    spider = world.Find("Spider");
    terrain = world.Find("Terrain");
    ASSERT_TRUE(spider && terrain);
    motor = spider->GetComponent<CharacterMotorC>();
    status = spider->GetComponent<StatusC>();
    slopeLimit = spider->GetComponent<CharacterController>()->slopeLimit;
    den = spider->GetTransform().Position();
    Step(10);  // settle on the ground
    ASSERT_TRUE(motor->grounded);
  }
  void TearDown() override { SetAxis("Vertical", 0.f); }

  void FaceYaw(float yaw) { spider->GetTransform().SetEulerAngles(Vec3(0.f, yaw, 0.f)); }
  float Yaw() const { return spider->GetTransform().EulerAngles().y; }
  Vec3 At() const { return spider->GetTransform().Position(); }

  void StartFrom(const Vec3& at, float yaw) {
    spider->GetTransform().SetPosition(at);
    motor->movement.velocity = Vec3(0.f);
    FaceYaw(yaw);
    Step(10);
    PlayerRunMode::Of(world).isRunning = true;
    SetAxis("Vertical", 1.f);
  }

  // One frame with the input held, turning toward `targetYaw`; false (with a
  // failure naming the place) once the last half second made too little way
  // along the heading on ground the creature may walk.
  bool RunFrame(float targetYaw, const std::string& leg) {
    float turn = std::remainder(targetYaw - Yaw(), 360.f);
    const float most = kTurnRate * static_cast<float>(kFrame);
    FaceYaw(Yaw() + std::clamp(turn, -most, most));
    status->mana = static_cast<float>(status->maxMana);  // the run mode spends it; keep running
    PlayerRunMode::Of(world).isRunning = true;
    Step();
    RaycastHit ground;
    if (!TerrainUnder(At(), ground) || At().y < ground.point.y - kBelowGround) {
      ADD_FAILURE() << leg << ": left the terrain at " << At().x << ", " << At().y << ", " << At().z;
      return false;
    }
    trail.push_back({At(), spider->GetTransform().TransformDirection(Vec3(0.f, 0.f, 1.f))});
    const size_t frames = static_cast<size_t>(std::lround(kWindow / kFrame));
    if (trail.size() <= frames) return true;
    trail.pop_front();
    const Vec3 moved = trail.back().at - trail.front().at;
    const float along = glm::dot(Vec3(moved.x, 0.f, moved.z), trail.front().heading);
    if (along >= kLeastProgress * kRunSpeed * static_cast<float>(kWindow) ||
        ground.normal.y < std::cos(glm::radians(slopeLimit))) {
      return true;
    }
    std::ostringstream where;
    const Vec3 p = At();
    where << leg << ": stopped at " << p.x << ", " << p.y << ", " << p.z << " heading " << Yaw() << " (made " << along
          << " m in " << kWindow << " s; grounded " << motor->grounded << ", collision flags "
          << motor->movement.collisionFlags << ")";
    ADD_FAILURE() << where.str();
    return false;
  }

  // Runs for `seconds` toward `yaw`; false where it stopped.
  bool Run(float yaw, double seconds, const std::string& leg) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      if (!RunFrame(yaw, leg)) return false;
    }
    return true;
  }

  bool TerrainUnder(const Vec3& at, RaycastHit& ground) {
    for (const RaycastHit& hit : Physics::RaycastAll(at + Vec3(0.f, 50.f, 0.f), Vec3(0.f, -1.f, 0.f), 100.f)) {
      if (&hit.Object() != terrain) continue;
      ground = hit;
      return true;
    }
    return false;
  }

  struct Sample {
    Vec3 at;
    Vec3 heading;
  };
  std::deque<Sample> trail;
  SceneObject* spider = nullptr;
  SceneObject* terrain = nullptr;
  CharacterMotorC* motor = nullptr;
  StatusC* status = nullptr;
  float slopeLimit = 45.f;
  Vec3 den{0.f};
};

TEST_P(TerrainWalk, FromTheDenSixtyMetresInSixteenDirections) {
  constexpr double kSeconds = 60.0 / kRunSpeed;
  for (int i = 0; i < 16; ++i) {
    const float yaw = 22.5f * static_cast<float>(i);
    trail.clear();
    StartFrom(den, yaw);
    const Vec3 start = At();
    if (!Run(yaw, kSeconds, "heading " + std::to_string(yaw))) continue;
    const Vec3 walked = At() - start;
    EXPECT_GT(std::hypot(walked.x, walked.z), 0.9f * 60.f) << "heading " << yaw;
  }
}

// Shallow angles to the grid lines, and turns on the hills' feet.
TEST_P(TerrainWalk, AlongAngledPathsThatTurn) {
  const std::vector<std::vector<std::pair<float, double>>> paths = {
      {{11.f, 12.0}, {40.f, 12.0}, {-20.f, 16.0}},
      {{100.f, 10.0}, {170.f, 14.0}, {260.f, 16.0}},
      {{-78.f, 9.0}, {-140.f, 15.0}, {-200.f, 8.0}, {-95.f, 8.0}},
  };
  for (size_t p = 0; p < paths.size(); ++p) {
    trail.clear();
    StartFrom(den, paths[p].front().first);
    for (const auto& [yaw, seconds] : paths[p]) {
      if (!Run(yaw, seconds, "path " + std::to_string(p) + " toward " + std::to_string(yaw))) break;
    }
  }
}

TEST_P(TerrainWalk, TenMinutesOfSeededRandomWalkingAndJumping) {
  std::mt19937 random(2027);
  std::uniform_real_distribution<float> anyYaw(0.f, 360.f);
  std::uniform_real_distribution<double> legSeconds(2.0, 12.0);
  StartFrom(den, 0.f);
  double elapsed = 0.0;
  int leg = 0;
  while (elapsed < 600.0) {
    float yaw = anyYaw(random);
    const Vec3 fromDen = At() - den;
    if (std::hypot(fromDen.x, fromDen.z) > kPlayRadius) yaw = glm::degrees(std::atan2(-fromDen.x, -fromDen.z));
    const double seconds = legSeconds(random);
    const std::string name = "leg " + std::to_string(leg++) + " toward " + std::to_string(yaw);
    if (!Run(yaw, seconds * 0.5, name)) return;
    // A jump half-way: landing on a crease has no step to lift the creature over it.
    SetButton("Jump", true);
    const bool ran = Run(yaw, 0.1, name);
    SetButton("Jump", false);
    if (!ran || !Run(yaw, seconds * 0.5, name)) return;
    elapsed += seconds + 0.1;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, TerrainWalk, ::testing::Values("Jungle", "Desert"));

}  // namespace
}  // namespace prowl::test
