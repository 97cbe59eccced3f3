/*
 * Times the skill caster against the AI it drives. After a start-up of 1.5 s the timer wait runs
 * up to the delay; when it restarts, an attempt begins, which picks a skill and asks the AI to
 * cast it. The AI may refuse, and the glow and the carrier appear only if it accepts. Record
 * samples the public fields once a frame and notes when they change, and most tests compare those
 * times. Freezing the creature skips the cast, while freezing the world holds the timer.
 */
#include "ai/MonsterSkillC.h"

#include <map>

#include "AiFixture.h"
#include "combat/DestroyObjectC.h"
#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace prowl::test {
namespace {

// A caster 3.5 from a "Player" that takes hits: the AI stands (speed 0), has
// no attack strength of its own, and casts one skill whose carrier deals 7
// to whatever stands within 4.5 of it.
class SkillTest : public AiTest {
 public:
  SceneObject& ground = Ground();
  StatusC& player = Target(Vec3(0.f));
  // The reference above can't tell whether the player still exists, so code that may run after its
  // destruction asks this Ref first.
  Ref<StatusC> playerRef{&player};
  AIsetC& ai = Hunter(Vec3(0.f, 0.f, 3.5f));
  StatusC& status = *ai.Object().GetComponent<StatusC>();
  MonsterSkillC& skills = ai.Object().AddComponent<MonsterSkillC>();

  void SetUp() override {
    ai.speed = 0.f;
    // The caster's strengths are zeroed, and the carrier below has equal damage bounds and no
    // variance, so a hit costs exactly 7: health goes from 100 to 93, then 86.
    status.atk = 0;
    status.matk = 0;
    skills.skillSet[0].skillPrefab = Ref<SceneObject>(&SkillCarrier("TestBite"));
    skills.skillSet[0].castEffect = Ref<SceneObject>(&world.CreateTemplate("TestGlow"));
  }
  SceneObject& SkillCarrier(const std::string& name) {
    SceneObject& carrier = world.CreateTemplate(name);
    auto& body = carrier.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& sphere = carrier.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 4.5f;
    auto& bullet = carrier.AddComponent<BulletStatusC>();
    bullet.damage = 7;
    bullet.damageMax = 7;
    bullet.variance = 0;
    carrier.AddComponent<DestroyObjectC>().duration = 0.1f;
    return carrier;
  }
  // Glows on the caster right now.
  int Glows(const std::string& name = "TestGlow") const {
    int n = 0;
    // A glow already marked for removal is left out, so its end is noted in the frame it is
    // destroyed.
    for (Transform* child : ai.GetTransform().Children()) {
      n += child->Object().Name() == name && !child->Object().IsRemovalPending();
    }
    return n;
  }

  // What happened over a stretch of frames, by game time.
  struct Trace {
    std::vector<double> attempts;                // the timer restarted: an attempt began
    std::vector<double> skillStarts, skillEnds;  // onSkill rose, fell
    std::vector<double> castStarts, castEnds;    // the AI's castSkill rose, fell
    std::vector<double> glowStarts, glowEnds;
    std::vector<double> carriers;
    std::map<double, int> health;  // the player's, where it changed
    double begun = -1.0;
  };
  Trace Record(double seconds) {
    Trace trace;
    // The values from before the first step are the baseline: a cast or glow already under way
    // gives no start, only its end.
    float lastWait = skills.wait;
    bool onSkill = skills.onSkill, casting = ai.castSkill, glowing = Glows() > 0;
    int carriers = Live("TestBite"), health = playerRef ? player.health : 0;
    const double end = Now() + seconds;
    while (Now() + 1e-9 < end) {
      Frames(1);
      const double t = Now();
      if (skills.begin && trace.begun < 0.0) trace.begun = t;
      // The timer falls only when it restarts, so a drop marks an attempt even if the AI then
      // refuses it.
      if (skills.wait < lastWait) trace.attempts.push_back(t);
      lastWait = skills.wait;
      if (skills.onSkill != onSkill) (skills.onSkill ? trace.skillStarts : trace.skillEnds).push_back(t);
      onSkill = skills.onSkill;
      if (ai.castSkill != casting) (ai.castSkill ? trace.castStarts : trace.castEnds).push_back(t);
      casting = ai.castSkill;
      if ((Glows() > 0) != glowing) (Glows() > 0 ? trace.glowStarts : trace.glowEnds).push_back(t);
      glowing = Glows() > 0;
      for (const int now = Live("TestBite"); carriers < now; ++carriers) trace.carriers.push_back(t);
      carriers = Live("TestBite");
      if (playerRef && player.health != health) trace.health[t] = health = player.health;
    }
    return trace;
  }
};

constexpr double kFrameTime = AiTest::kFrame;

TEST_F(SkillTest, CastsEveryFourSecondsAfterTheStartUpWithAGlowAndAStampedCarrier) {
  LogCapture log;
  const Trace trace = Record(14.0);
  // Start-up 1.5 plus the delay of 2 puts the first attempt at 3.5. The others follow about 4
  // apart, near 7.5 and 11.5, and a fourth near 15.5 falls outside the 14 seconds. The tolerances
  // allow for a timer that is seen to run out only at the next frame.
  EXPECT_NEAR(trace.begun, 1.5, kFrameTime + 1e-9);
  ASSERT_EQ(trace.attempts.size(), 3u);
  EXPECT_GE(trace.attempts[0], 3.5 - 1e-9);
  EXPECT_LE(trace.attempts[0], 3.5 + 2 * kFrameTime);
  for (size_t k = 1; k < trace.attempts.size(); ++k) {
    EXPECT_GE(trace.attempts[k] - trace.attempts[k - 1], 4.0 - 1e-9);
    EXPECT_LE(trace.attempts[k] - trace.attempts[k - 1], 4.0 + kFrameTime + 1e-9);
  }
  ASSERT_EQ(trace.skillStarts.size(), 3u);
  ASSERT_EQ(trace.castStarts.size(), 3u);
  ASSERT_EQ(trace.glowStarts.size(), 3u);
  ASSERT_EQ(trace.carriers.size(), 3u);
  ASSERT_EQ(trace.skillEnds.size(), 3u);
  ASSERT_EQ(trace.glowEnds.size(), 3u);
  ASSERT_EQ(trace.castEnds.size(), 3u);
  // Within an attempt the glow lasts 0.5 and onSkill 2. The AI's own castSkill lasts 0.8125 with
  // the carrier spawning 0.3125 in, the same wind-up and length as a bite.
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(trace.skillStarts[k], trace.attempts[k]);
    EXPECT_NEAR(trace.skillEnds[k] - trace.skillStarts[k], 2.0, kFrameTime + 1e-9);
    EXPECT_DOUBLE_EQ(trace.glowStarts[k], trace.attempts[k]);
    EXPECT_NEAR(trace.glowEnds[k] - trace.glowStarts[k], 0.5, kFrameTime + 1e-9);
    EXPECT_DOUBLE_EQ(trace.castEnds[k] - trace.castStarts[k], 0.8125);
    EXPECT_DOUBLE_EQ(trace.carriers[k] - trace.castStarts[k], 0.3125);
  }
  EXPECT_EQ(log.Count("attack after: 0.5"), 3);
  std::vector<int> health;
  for (const auto& [t, h] : trace.health) health.push_back(h);
  EXPECT_EQ(health, (std::vector<int>{93, 86, 79}));
}

TEST_F(SkillTest, TheCarrierIsTheCastersOwnOnTheEnemySide) {
  ASSERT_TRUE(StepUntil([&] { return Live("TestBite") > 0; }, 400));
  const BulletStatusC& carrier = *world.Find("TestBite")->GetComponent<BulletStatusC>();
  EXPECT_EQ(carrier.shooterTag, "Enemy");
  EXPECT_EQ(carrier.shooter.Get(), &ai.Object());
}

struct RefusalCase {
  const char* name;
  float targetDistance;  // < 0: no player at all
  bool silenced;
  bool hits;
};

class SkillRefusalTest : public SkillTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused request shows no glow and spawns nothing, yet the attempt keeps
// its pacing: the next one comes castTime + delayTime + delay later.
TEST_P(SkillRefusalTest, TheSkillReachIsTheWindowAndARefusalShowsNoEffect) {
  const RefusalCase& c = GetParam();
  if (c.targetDistance < 0.f) {
    world.Destroy(player.Object());
  } else {
    // The reach is a straight line: the player stands level with the caster
    // once its controller has settled on the ground.
    Frames(2);
    player.GetTransform().SetPosition(ai.GetTransform().Position() - Vec3(0.f, 0.f, c.targetDistance));
  }
  status.silence = c.silenced;
  const Trace trace = Record(8.0);
  // Eight seconds hold the attempts near 3.5 and 7.5. onSkill rises in both even when the AI
  // refuses; two accepted casts cost 7 each, hence 86.
  ASSERT_EQ(trace.attempts.size(), 2u);
  EXPECT_NEAR(trace.attempts[1] - trace.attempts[0], 4.0, kFrameTime + 1e-9);
  EXPECT_EQ(trace.skillStarts.size(), 2u);
  EXPECT_EQ(trace.carriers.size(), c.hits ? 2u : 0u);
  EXPECT_EQ(trace.glowStarts.size(), c.hits ? 2u : 0u);
  if (playerRef) {
    EXPECT_EQ(player.health, c.hits ? 86 : 100);
  }
}

// The reach includes its limit: 4.5 casts and 4.6 doesn't. The silenced row stands well inside at
// 3.5, so the refusal can come from the silence alone.
INSTANTIATE_TEST_SUITE_P(Requests, SkillRefusalTest,
                         ::testing::Values(RefusalCase{"atTheReach", 4.5f, false, true},
                                           RefusalCase{"justBeyond", 4.6f, false, false},
                                           RefusalCase{"noTarget", -1.f, false, false},
                                           RefusalCase{"silenced", 3.5f, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SkillTest, AFrozenCreatureMakesNoAttemptAndTriesAgainAfterTheDelay) {
  status.freeze = true;
  const Trace trace = Record(6.0);
  ASSERT_EQ(trace.attempts.size(), 2u);
  // A frozen creature has no cast or recovery time to wait out, so just the delay of 2 separates
  // its attempts, where a refused request still costs 4.
  EXPECT_NEAR(trace.attempts[1] - trace.attempts[0], 2.0, kFrameTime + 1e-9);
  EXPECT_TRUE(trace.skillStarts.empty());
  EXPECT_TRUE(trace.castStarts.empty());
}

TEST_F(SkillTest, AFrozenWorldHoldsTheTimer) {
  Record(2.0);
  const float held = skills.wait;
  SharedWorldValues::Of(world).freezeAll = true;
  Record(1.0);
  EXPECT_EQ(skills.wait, held);
  SharedWorldValues::Of(world).freezeAll = false;
  const Trace trace = Record(3.0);
  ASSERT_EQ(trace.attempts.size(), 1u);
  // After 2 seconds the timer has run 0.5 of its 2. Held for 1 second, it needs another 1.5, so
  // the attempt comes at 4.5 in place of 3.5.
  EXPECT_NEAR(trace.attempts[0], 4.5, 2 * kFrameTime);
}

TEST_F(SkillTest, EachOfFourSkillsIsPickedAboutAsOftenAndOneIsAlwaysThatOne) {
  // Short casts, no pause: an attempt about every 0.6 s.
  player.immortal = true;
  ai.attackCast = 0.f;
  skills.delay = 0.f;
  skills.skillSet.resize(4);
  for (int k = 0; k < 4; ++k) {
    MonsterSkillC::SkillSetting& skill = skills.skillSet[static_cast<size_t>(k)];
    skill = skills.skillSet[0];
    skill.castEffect = Ref<SceneObject>(&world.CreateTemplate("Glow" + std::to_string(k)));
    skill.castTime = 0.5f;
    // This pause leaves a few frames without a glow between casts. The count below needs them: it
    // adds a cast where a glow follows none, and two touching glows would count as one.
    skill.delayTime = 0.0625f;
  }
  // Which glow each cast showed, over this many seconds.
  const auto picks = [&](double seconds) {
    std::map<std::string, int> shown;
    std::string last;
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      Frames(1);
      std::string now;
      for (int k = 0; k < 4; ++k) {
        if (Glows("Glow" + std::to_string(k)) > 0) now = "Glow" + std::to_string(k);
      }
      if (!now.empty() && last.empty()) ++shown[now];
      last = now;
    }
    return shown;
  };
  const std::map<std::string, int> four = picks(130.0);
  int total = 0;
  for (const auto& [name, count] : four) total += count;
  // At about 0.6 s an attempt, 130 s give some 210 casts. Each share then scatters around 0.25 by
  // about 0.03, so 0.08 leaves room for chance but not for a skill picked twice as often as the
  // others.
  ASSERT_GE(total, 180);
  ASSERT_EQ(four.size(), 4u);
  for (const auto& [name, count] : four) {
    EXPECT_NEAR(static_cast<double>(count) / total, 0.25, 0.08) << name;
  }

  // Dropping the first two and cutting to one leaves the entry with Glow2, so a pick tied to the
  // old size or order would show here.
  skills.skillSet.erase(skills.skillSet.begin(), skills.skillSet.begin() + 2);
  skills.skillSet.resize(1);
  const std::map<std::string, int> one = picks(10.0);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.begin()->first, "Glow2");
  EXPECT_GE(one.begin()->second, 12);
}

TEST_F(SkillTest, WithoutSkillsNothingIsAttemptedAndOneLineSaysSo) {
  LogCapture log;
  skills.skillSet.clear();
  const Trace trace = Record(9.0);
  // With no skill to cast, attempts come 2 apart, near 3.5, 5.5 and 7.5, and the log line must
  // still appear just once.
  EXPECT_GE(trace.attempts.size(), 3u);
  EXPECT_TRUE(trace.skillStarts.empty());
  EXPECT_TRUE(trace.castStarts.empty());
  EXPECT_EQ(log.Count("has no skills"), 1);
}

TEST_F(SkillTest, AnAcceptedSkillWithoutACarrierRunsItsTimesAndSpawnsNothing) {
  LogCapture log;
  skills.skillSet[0].skillPrefab = Ref<SceneObject>();
  const Trace trace = Record(8.0);
  ASSERT_EQ(trace.castStarts.size(), 2u);
  EXPECT_DOUBLE_EQ(trace.castEnds[0] - trace.castStarts[0], 0.8125);
  EXPECT_EQ(trace.glowStarts.size(), 2u);
  EXPECT_EQ(player.health, 100);
  EXPECT_EQ(log.Count("without a skillPrefab"), 1);
}

// A hit cancels a bite in its wind-up; a skill request the AI refuses in the
// same wind-up must not bring the bite back.
TEST_F(SkillTest, ARefusedSkillDoesNotReviveABiteAHitCancelled) {
  // An approach distance of 4 puts the player at 3.5 within biting range, so an attack starts long
  // before the skill timer runs out.
  ai.approachDistance = 4.f;
  ai.bulletPrefab = Ref<SceneObject>(&CarrierTemplate("Bite"));
  status.silence = true;
  ASSERT_TRUE(StepUntil([&] { return ai.attacking; }, 10));
  ai.Object().SendMessage("Flinch", Vec3(0.f, 0.f, 1.f));
  // Started by hand, because the timer's first attempt is seconds away and the request must fall
  // in the same wind-up. The count covers only attackCast seconds, by when the cancelled bite
  // would have spawned; a fresh attack would bite later.
  skills.StartRoutine("UseSkill");
  EXPECT_EQ(Appearances("Bite", ai.attackCast).size(), 0u);
}

TEST_F(AiTest, EachAddOnWithoutItsPartnersSwitchesOffWithALogLine) {
  LogCapture log;
  SceneObject& bare = world.CreateObject("Bare");
  bare.AddComponent<CharacterController>();
  auto& skills = bare.AddComponent<MonsterSkillC>();
  Frames(2);
  EXPECT_FALSE(skills.Enabled());
  EXPECT_EQ(log.Count("MonsterSkillC needs an AIsetC and a StatusC"), 1);
}

}  // namespace
}  // namespace prowl::test
