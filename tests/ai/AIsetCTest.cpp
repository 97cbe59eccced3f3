/*
 * Steps a headless world and reads the hunter's public state to check how it notices, chases,
 * bites and casts. A test places the player and the hunter, changes settings, then steps; a Flinch
 * message acts at once, while field changes are picked up by the next frames. Bites and skills are
 * observed as newly spawned objects named after their carrier template. A frame is 1/64 s, a
 * binary fraction, so whole-frame times add up exactly and can be compared without a tolerance.
 */
#include "ai/AIsetC.h"

#include <set>

#include "AiFixture.h"
#include "game/SharedWorldValues.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"

namespace prowl::test {
namespace {

// Being targeted and giving chase are separate outcomes: in fiveAbove the player becomes the
// target while the hunter stays Idle.
struct EngageCase {
  const char* name;
  Vec3 player;
  int health;
  bool targeted;
  AIState state;
};

class EngageTest : public AiTest, public ::testing::WithParamInterface<EngageCase> {};

TEST_P(EngageTest, NoticesByRangeHeightAndHurt) {
  const EngageCase& c = GetParam();
  SceneObject& player = Player(c.player);
  AIsetC& ai = Hunter(Vec3(0.f), c.health);
  Frames(1);
  EXPECT_EQ(ai.followTarget.Get(), c.targeted ? &player.GetTransform() : nullptr);
  EXPECT_EQ(ai.followState, c.state);
  EXPECT_EQ(ai.Object().Tag(), "Enemy");
}

// At full health a rise of 4 is chased and a rise of 5 isn't, but a single lost point of health
// (99 of 100) lifts that height limit. Being hurt doesn't make sight endless: at 99 health a
// player 119 away stays unnoticed.
INSTANTIATE_TEST_SUITE_P(Offsets, EngageTest,
                         ::testing::Values(EngageCase{"flat", Vec3(10, 0, 0), 100, true, AIState::Moving},
                                           EngageCase{"fourAbove", Vec3(10, 4, 0), 100, true, AIState::Moving},
                                           EngageCase{"fiveAbove", Vec3(10, 5, 0), 100, true, AIState::Idle},
                                           EngageCase{"fiveAboveHurt", Vec3(10, 5, 0), 99, true, AIState::Moving},
                                           EngageCase{"outOfRange", Vec3(16, 0, 0), 100, false, AIState::Idle},
                                           EngageCase{"hurtFarBeyondSight", Vec3(119, 0, 0), 99, false, AIState::Idle}),
                         [](const auto& test) { return std::string(test.param.name); });

// The target at 110 is found on the first frame and dropped within two more. Giving up restores
// health from 60 to 100, and the exact position match shows that no step was taken in between.
TEST_F(AiTest, HurtHunterFindsItsFarTargetAndGivesUpHealedWithoutMoving) {
  SceneObject& player = Player(Vec3(110, 0, 0));
  AIsetC& ai = Hunter(Vec3(0.f), 60);
  Frames(1);
  EXPECT_EQ(ai.followTarget.Get(), &player.GetTransform());
  Frames(2);
  EXPECT_EQ(ai.Object().GetComponent<StatusC>()->health, 100);
  EXPECT_EQ(ai.followState, AIState::Idle);
  EXPECT_EQ(ai.GetTransform().Position(), Vec3(0.f));
}

TEST_F(AiTest, WithoutStatusTheAiSwitchesOffWithALogLine) {
  LogCapture log;
  SceneObject& lone = world.CreateObject("Lone");
  lone.AddComponent<CharacterController>();
  AIsetC& ai = lone.AddComponent<AIsetC>();
  Frames(2);
  EXPECT_FALSE(ai.Enabled());
  EXPECT_EQ(log.Count("needs a StatusC"), 1);
}

TEST_F(AiTest, ChasesAtItsSpeedFacingTheTargetAndGivesUpAtLostSight) {
  SceneObject& player = Player(Vec3(10, 0, 0));
  AIsetC& ai = Hunter(Vec3(0.f), 50);
  Frames(2);  // notices, then turns after its first step
  const Vec3 before = ai.GetTransform().Position();
  Frames(1);
  // A step of 0.0625 in 1/64 s is a speed of 4 per second. Length and x part agree only if the
  // whole step goes along +x, toward the player, although the hunter was built facing +z.
  EXPECT_NEAR(glm::length(ai.GetTransform().Position() - before), 0.0625f, 1e-4f);
  EXPECT_NEAR(ai.GetTransform().Position().x - before.x, 0.0625f, 1e-4f);

  player.GetTransform().SetPosition(Vec3(ai.GetTransform().Position().x + 100.f, 0.f, 0.f));
  Frames(1);
  EXPECT_EQ(ai.followState, AIState::Idle);
  EXPECT_EQ(ai.Object().GetComponent<StatusC>()->health, 100);
}

TEST_F(AiTest, FreezeAllSendsAChaserIdle) {
  Player(Vec3(10, 0, 0));
  AIsetC& ai = Hunter(Vec3(0.f));
  Frames(2);
  ASSERT_EQ(ai.followState, AIState::Moving);
  SharedWorldValues::Of(world).freezeAll = true;
  // Taken after the flag is set but before a frame runs, so even the first frozen frame may not
  // move the hunter.
  const Vec3 held = ai.GetTransform().Position();
  Frames(3);
  EXPECT_EQ(ai.followState, AIState::Idle);
  EXPECT_EQ(ai.GetTransform().Position(), held);
}

// A hunter 1.5 from the player with a carrier template: it bites at once.
class AttackTest : public AiTest {
 public:
  SceneObject& player = Player(Vec3(1.5f, 0, 0));
  AIsetC& ai = Hunter(Vec3(0.f));
  double attackStart = 0.0;

  void SetUp() override { ai.bulletPrefab = Ref<SceneObject>(&CarrierTemplate("Bite")); }
  // Steps until the first attack starts; its frame time is attackStart.
  void UntilAttack() {
    ASSERT_TRUE(StepUntil([&] { return ai.attacking; }));
    attackStart = Now();
  }
  // The window opens at the call, but the times count from attackStart. Called with 0.5 after 10
  // frames, it covers 0.15625 to 0.65625 on that scale and leaves out earlier bites.
  std::vector<double> BitesSinceStart(double seconds) {
    std::vector<double> times = Appearances("Bite", seconds);
    for (double& t : times) t -= attackStart;
    return times;
  }
};

// Bites fall at 0.3125, 1.125 and 1.9375, so 2 seconds hold three; a fourth would come at 2.75.
// The wind-up takes 20 frames and the whole loop 52.
TEST_F(AttackTest, BitesAfterTheWindUpThenPacedByTheRecovery) {
  UntilAttack();
  EXPECT_EQ(ai.followState, AIState::Pausing);
  const std::vector<double> bites = BitesSinceStart(2.0);
  ASSERT_EQ(bites.size(), 3u);
  EXPECT_DOUBLE_EQ(bites[0], 0.3125);
  EXPECT_DOUBLE_EQ(bites[1], 0.3125 + 0.8125);
  EXPECT_DOUBLE_EQ(bites[2], 0.3125 + 2 * 0.8125);
}

TEST_F(AttackTest, ACastEffectShowsForHalfASecondAndLengthensTheLoop) {
  SceneObject& effect = world.CreateObject("Cast", &ai.GetTransform());
  effect.SetActive(false);
  ai.CastEffect = Ref<Transform>(&effect.GetTransform());
  UntilAttack();
  const std::vector<double> bites = BitesSinceStart(2.0);
  ASSERT_EQ(bites.size(), 2u);
  // The loop grows by the half second, from 52 frames to 84, so the window that held three bites
  // now holds two.
  EXPECT_DOUBLE_EQ(bites[1] - bites[0], 1.3125);
}

TEST_F(AttackTest, EveryCarrierOfTheBiteIsStampedAsTheHuntersOwn) {
  UntilAttack();
  Appearances("Bite", 0.35);
  SceneObject* bite = world.Find("Bite");
  ASSERT_NE(bite, nullptr);
  // The template has a carrier on its root and one on a child. Both must name the hunter and its
  // atk of 5, so stamping just the root would fail on the second pass.
  for (const BulletStatusC* carrier :
       {bite->GetComponent<BulletStatusC>(), bite->GetTransform().Child(0)->Object().GetComponent<BulletStatusC>()}) {
    EXPECT_EQ(carrier->shooterTag, "Enemy");
    EXPECT_EQ(carrier->shooter.Get(), &ai.Object());
    EXPECT_EQ(carrier->playerAttack, 5);
  }
}

TEST_F(AttackTest, AttackClipsRangeOverTheWholeList) {
  SceneObject& body = world.CreateObject("Body", &ai.GetTransform());
  (void)body;
  auto& clips = ai.Object().AddComponent<Animation>();
  const char* names[] = {"BiteA", "BiteB", "BiteC"};
  for (const char* name : names) ai.attackAnimation.push_back(Clip(name));
  std::set<std::string> played;
  // If the three clips are equally likely, twenty bites leave one out with a chance of about
  // 0.0009. Looking at every frame catches a clip that plays for only part of a loop.
  for (int frame = 0; frame < 20 * 52; ++frame) {  // twenty bites
    Frames(1);
    for (const char* name : names) {
      if (clips.IsPlaying(name)) played.insert(name);
    }
  }
  EXPECT_EQ(played.size(), 3u);
}

TEST_F(AttackTest, AHitInTheWindUpCancelsTheBiteAndSendsTheHunterChasing) {
  UntilAttack();
  Frames(10);
  ai.Object().SendMessage("Flinch", Vec3(1, 0, 0));
  EXPECT_EQ(ai.followState, AIState::Moving);
  const std::vector<double> bites = BitesSinceStart(0.5);
  // The hit lands 10 frames into the 20-frame wind-up. A new attack may follow it, so a later bite
  // is allowed; the cancelled one at 0.3125 is not, and the 1e-9 keeps that very time from
  // passing.
  EXPECT_TRUE(bites.empty() || bites[0] > 0.3125 + 1e-9);
}

TEST_F(AttackTest, AHitInTheRecoveryKeepsItsLength) {
  UntilAttack();
  Appearances("Bite", 0.5);  // past the first bite, inside the recovery
  ai.Object().SendMessage("Flinch", Vec3(1, 0, 0));
  const std::vector<double> bites = BitesSinceStart(1.0);
  ASSERT_FALSE(bites.empty());
  // The hit at 0.5 neither restarts nor shortens the pause: the second bite still comes at 1.125,
  // as in the undisturbed rhythm.
  EXPECT_DOUBLE_EQ(bites[0], 0.3125 + 0.8125);
}

TEST_F(AttackTest, StabilityIgnoresHitsInTheWindUp) {
  SceneObject& body = world.CreateObject("Body", &ai.GetTransform());
  (void)body;
  auto& clips = ai.Object().AddComponent<Animation>();
  // A hurt clip is assigned so that its not playing proves the hit was ignored, not that there was
  // nothing to play.
  ai.hurtAnimation = Clip("Hurt");
  ai.stability = true;
  UntilAttack();
  Frames(10);
  ai.Object().SendMessage("Flinch", Vec3(1, 0, 0));
  EXPECT_FALSE(clips.IsPlaying("Hurt"));
  EXPECT_EQ(ai.followState, AIState::Pausing);
  const std::vector<double> bites = BitesSinceStart(0.3);
  ASSERT_EQ(bites.size(), 1u);
  EXPECT_DOUBLE_EQ(bites[0], 0.3125);
}

// The same life on a state-machine controller: bools for the locomotion and
// the hurt flag, attack, hurt and skill states played by name.
TEST_F(AttackTest, OnAStateMachineTheAiDrivesItsBoolsAndPlaysItsStatesByName) {
  Animator& animator = StateMachine(ai.Object(), {"Idle", "BiteA", "Hurt", "Slam"});
  ai.attackAnimation.push_back(Clip("BiteA"));
  ai.hurtAnimation = Clip("Hurt");
  player.GetTransform().SetPosition(Vec3(6.f, 0.f, 0.f));
  Frames(2);
  ASSERT_EQ(ai.followState, AIState::Moving);
  EXPECT_TRUE(animator.GetBool("run"));

  player.GetTransform().SetPosition(ai.GetTransform().Position() + Vec3(1.5f, 0.f, 0.f));
  UntilAttack();
  EXPECT_TRUE(InState(animator, "BiteA"));
  // The message itself cuts the wind-up short: the Hurt state and the run bool are checked before
  // another frame steps.
  ai.Object().SendMessage("Flinch", Vec3(1, 0, 0));
  EXPECT_TRUE(InState(animator, "Hurt"));
  EXPECT_TRUE(animator.GetBool("run"));

  ai.flinch = true;
  Frames(1);
  EXPECT_TRUE(animator.GetBool("hurt"));
  ai.flinch = false;
  Frames(1);
  EXPECT_FALSE(animator.GetBool("hurt"));

  ASSERT_TRUE(StepUntil([&] { return !ai.attacking; }, 200));
  ai.ActivateSkill(nullptr, 0.f, 0.f, "Slam", 0.f, 5.f);
  EXPECT_TRUE(InState(animator, "Slam"));

  SharedWorldValues::Of(world).freezeAll = true;
  ASSERT_TRUE(StepUntil([&] { return ai.followState == AIState::Idle; }, 200));
  EXPECT_FALSE(animator.GetBool("run"));
  EXPECT_FALSE(animator.GetBool("walk"));
}

TEST_F(AttackTest, AHoldOverTheRecoverysEndDelaysTheNextBiteInsteadOfStoppingIt) {
  StatusC& status = *ai.Object().GetComponent<StatusC>();
  UntilAttack();
  Appearances("Bite", 0.5);
  status.freeze = true;  // a stun or web over the end of the recovery
  Appearances("Bite", 1.0);
  // The recovery would have ended at 0.8125, inside the hold from 0.5 to 1.5. The hunter must wait
  // in Pausing with no attack begun, ready to start a full wind-up once released.
  EXPECT_EQ(ai.followState, AIState::Pausing);
  EXPECT_FALSE(ai.attacking);
  status.freeze = false;
  const double released = Now() + kFrame;  // the first frame that sees it clear
  const std::vector<double> bites = Appearances("Bite", 1.0);
  ASSERT_FALSE(bites.empty());
  EXPECT_DOUBLE_EQ(bites[0] - released, 0.3125);
}

struct SkillCase {
  const char* name;
  float playerX;
  float minDist;
  float maxDist;
  bool silence;
  bool frozen;
  bool casting;
  bool noTarget;
  bool spawns;
};

class SkillTest : public AiTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillTest, CastsOnlyWhenFreeAndInsideTheWindow) {
  const SkillCase& c = GetParam();
  SceneObject& player = Player(Vec3(c.playerX, 0, 0));
  AIsetC& ai = Hunter(Vec3(0.f));
  // Standing still keeps the distance at playerX, and an approach distance of 0.5 keeps bites out
  // of a test about skills.
  ai.speed = 0.f;
  ai.approachDistance = 0.5f;
  SceneObject& skill = CarrierTemplate("Spit");
  // The hunter takes its target in this frame; the conditions are set afterwards so that they meet
  // the request, not the search.
  Frames(1);
  if (c.noTarget) {
    ai.Agressive = false;  // keeps it from picking the player again
    ai.followTarget = Ref<Transform>();
  }
  StatusC& status = *ai.Object().GetComponent<StatusC>();
  status.silence = c.silence;
  status.freeze = c.frozen;
  ai.castSkill = c.casting;
  ai.ActivateSkill(&skill, 9.f, 9.f, "Cast", c.minDist, c.maxDist);
  const std::vector<double> spits = Appearances("Spit", 1.5);
  ASSERT_EQ(spits.size(), c.spawns ? 1u : 0u);
  if (!c.spawns) return;
  SceneObject* spit = world.Find("Spit");
  EXPECT_EQ(spit->GetComponent<BulletStatusC>()->shooterTag, "Enemy");
  // Unlike a bite, a skill stamps the root carrier alone; the child is still tagged for the
  // player's side.
  EXPECT_EQ(spit->GetTransform().Child(0)->Object().GetComponent<BulletStatusC>()->shooterTag, "Player");
  EXPECT_FALSE(ai.castSkill);
  (void)player;
}

// Each refusal changes one thing against inWindow: 9 lies past the maximum of 8, 5 lies short of a
// minimum of 6, and the other rows turn on a single flag.
INSTANTIATE_TEST_SUITE_P(Refusals, SkillTest,
                         ::testing::Values(SkillCase{"inWindow", 5, 0, 8, false, false, false, false, true},
                                           SkillCase{"noTarget", 5, 0, 8, false, false, false, true, false},
                                           SkillCase{"beyondMax", 9, 0, 8, false, false, false, false, false},
                                           SkillCase{"insideMin", 5, 6, 8, false, false, false, false, false},
                                           SkillCase{"silenced", 5, 0, 8, true, false, false, false, false},
                                           SkillCase{"frozen", 5, 0, 8, false, true, false, false, false},
                                           SkillCase{"alreadyCasting", 5, 0, 8, false, false, true, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace prowl::test
