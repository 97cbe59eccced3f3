// The player spider, built from its template, walking, running and
// sprinting onto steps and ramps that are colliders of their own beside a
// separate floor: a step up to its step offset (0.15 m) is climbed at every
// speed and it stands on top; a walkable ramp is entered from the floor and
// climbed; a taller step and a slope past the slope limit stop it.

#include <cmath>

#include "LevelFixture.h"
#include "combat/StatusC.h"
#include "movement/CharacterMotorC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "movement/PlayerRunMode.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace prowl::test {
namespace {

enum class Pace { Walk, Run, Sprint };

const char* Name(Pace pace) {
  switch (pace) {
    case Pace::Walk: return "walk";
    case Pace::Run: return "run";
    case Pace::Sprint: return "sprint";
  }
  return "";
}

class SpiderOnBoxes : public LevelTest {
 protected:
  void SetUp() override {
    Box("Floor", Vec3(0.f, -0.5f, 0.f), Quat(1.f, 0.f, 0.f, 0.f), Vec3(40.f, 1.f, 40.f));
    ContentError error;
    SceneObject* spiderTemplate = SceneManager::Of(world).Templates().Get("Spider", error);
    ASSERT_NE(spiderTemplate, nullptr) << error.Message();
    spider = &world.Instantiate(*spiderTemplate, Vec3(0.f, 0.05f, 0.f), Quat(1.f, 0.f, 0.f, 0.f));
    spider->GetTransform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));  // facing +x
    motor = spider->GetComponent<CharacterMotorC>();
    Step(20);
    ASSERT_TRUE(motor->grounded);
  }
  void TearDown() override {
    SetAxis("Vertical", 0.f);
    SetKey(KeyCode::LeftShift, false);
  }

  BoxCollider& Box(const std::string& name, const Vec3& center, const Quat& rotation, const Vec3& size) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(center);
    object.GetTransform().SetRotation(rotation);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  // A box step of `height` whose face is at x = 1, 10 m deep.
  void StepAt(float height) {
    Box("Step", Vec3(6.f, 0.5f * height, 0.f), Quat(1.f, 0.f, 0.f, 0.f), Vec3(10.f, height, 4.f));
  }
  // A 0.3 m thick box tilted to rise along +x at `degrees`, its top face
  // leaving the floor at x = 1.
  void RampAt(float degrees, float length = 12.f) {
    Quat tilt = glm::angleAxis(glm::radians(degrees), Vec3(0.f, 0.f, 1.f));
    if ((tilt * Vec3(1.f, 0.f, 0.f)).y < 0.f) tilt = glm::inverse(tilt);
    const Vec3 size(length, 0.3f, 4.f);
    const Vec3 lowerTopEdge(1.f, 0.f, 0.f);
    Box("Ramp", lowerTopEdge - tilt * Vec3(-0.5f * size.x, 0.5f * size.y, 0.f), tilt, size);
  }

  // Holds forward at the pace for `seconds`.
  void Go(Pace pace, double seconds) {
    PlayerRunMode::Of(world).isRunning = pace != Pace::Walk;
    SetAxis("Vertical", 1.f);
    if (pace == Pace::Sprint) {
      Step();
      SetKey(KeyCode::LeftShift, true);
    }
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      spider->GetComponent<StatusC>()->mana = 100.f;
      Step();
    }
  }
  Vec3 At() const { return spider->GetTransform().Position(); }

  SceneObject* spider = nullptr;
  CharacterMotorC* motor = nullptr;
};

struct StepCase {
  float height;
  Pace pace;
};

class SpiderSteps : public SpiderOnBoxes, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpiderSteps, ClimbsEveryStepUpToItsStepOffsetAndStandsOnTop) {
  const auto [height, pace] = GetParam();
  StepAt(height);
  Go(pace, pace == Pace::Walk ? 5.0 : 2.0);
  const Vec3 at = At();
  EXPECT_GT(at.x, 1.6f) << Name(pace) << " onto " << height << " m";
  EXPECT_NEAR(at.y, height + 0.021f, 0.01f) << Name(pace) << " onto " << height << " m";
  EXPECT_TRUE(motor->grounded);
  EXPECT_FALSE(motor->TooSteep()) << "ground normal y " << motor->groundNormal.y;
}

INSTANTIATE_TEST_SUITE_P(HeightsAndPaces, SpiderSteps,
                         ::testing::Values(StepCase{0.05f, Pace::Walk}, StepCase{0.10f, Pace::Walk},
                                           StepCase{0.14f, Pace::Walk}, StepCase{0.15f, Pace::Walk},
                                           StepCase{0.05f, Pace::Run}, StepCase{0.10f, Pace::Run},
                                           StepCase{0.14f, Pace::Run}, StepCase{0.15f, Pace::Run},
                                           StepCase{0.05f, Pace::Sprint}, StepCase{0.10f, Pace::Sprint},
                                           StepCase{0.15f, Pace::Sprint}));

TEST_F(SpiderOnBoxes, AStepTallerThanItsStepOffsetStopsItEvenSprinting) {
  StepAt(0.25f);
  Go(Pace::Sprint, 1.5);
  EXPECT_LT(At().x, 1.f);
  EXPECT_LT(At().y, 0.05f);
}

struct RampCase {
  float degrees;
  Pace pace;
};

class SpiderRamps : public SpiderOnBoxes, public ::testing::WithParamInterface<RampCase> {};

TEST_P(SpiderRamps, EntersAWalkableRampFromTheFloorAndClimbsIt) {
  const auto [degrees, pace] = GetParam();
  RampAt(degrees);
  const double seconds = pace == Pace::Walk ? 8.0 : 2.5;
  Go(pace, seconds);
  // At least a metre up the ramp, resting on it: the capsule's lower end
  // sphere touches the plane, its centre radius / cos above it.
  const Vec3 at = At();
  const float along = (at.x - 1.f) / std::cos(glm::radians(degrees));
  EXPECT_GT(along, 1.f) << Name(pace) << " up " << degrees << " deg";
  const auto* capsule = spider->GetComponent<CharacterController>();
  const float radius = capsule->radius + capsule->skinWidth;
  const float endCenter = capsule->center.y - 0.5f * capsule->height + capsule->radius;  // above the feet
  const float surface = (at.x - 1.f) * std::tan(glm::radians(degrees));
  EXPECT_NEAR(at.y, surface + radius / std::cos(glm::radians(degrees)) - endCenter, 0.01f)
      << Name(pace) << " up " << degrees << " deg";
  EXPECT_TRUE(motor->grounded);
}

INSTANTIATE_TEST_SUITE_P(AnglesAndPaces, SpiderRamps,
                         ::testing::Values(RampCase{10.f, Pace::Walk}, RampCase{25.f, Pace::Walk},
                                           RampCase{44.f, Pace::Walk}, RampCase{10.f, Pace::Run},
                                           RampCase{30.f, Pace::Run}, RampCase{44.f, Pace::Run},
                                           RampCase{20.f, Pace::Sprint}, RampCase{44.f, Pace::Sprint}));

TEST_F(SpiderOnBoxes, ASlopePastItsSlopeLimitIsNotClimbed) {
  RampAt(60.f, 3.f);
  Go(Pace::Run, 2.0);
  EXPECT_LT(At().y, 0.4f);
  EXPECT_LT(At().x, 1.3f);
}

}  // namespace
}  // namespace prowl::test
