// The companion's AI on a headless world at 1/64 s frames, draws queued:
// its states and leash, the combo's timing and stamps, hits, targets,
// eating and the freezes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AiFixture.h"
#include "ai/AIfriendC.h"
#include "game/SharedWorldValues.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace prowl::test {
namespace {

// Builds a companion, its master point and its enemies for each test. Tests that loop over cases
// clear the scene between them and reset `spit`, so that the next Ally call makes a fresh
// template.
class AllyTest : public AiTest {
 protected:
  void SetUp() override { SharedWorldValues::Of(world).freezeAll = false; }

  // A companion at `position` facing +z whose master is a point at `masterAt`
  // (none when `withMaster` is false), with `clips` legacy attack clips and
  // a carrier template "Spit".
  AIfriendC& Ally(const Vec3& position, const Vec3& masterAt, int clips = 3, bool withMaster = true) {
    // The point is created even without `withMaster`; only the assignment below is left out.
    SceneObject& point = world.CreateObject("Master");
    point.GetTransform().SetPosition(masterAt);
    SceneObject& ally = world.CreateObject("Ally");
    ally.GetTransform().SetPosition(position);
    status = &ally.AddComponent<StatusC>();
    status->maxHealth = status->health = 100;
    status->atk = 10;
    status->matk = 4;
    auto& controller = ally.AddComponent<CharacterController>();
    controller.radius = 0.4f;
    controller.center = Vec3(0.f, 1.f, 0.f);
    ally.AddComponent<Animation>();
    world.CreateObject("Body", &ally.GetTransform());  // the bone the fixture's clips pose
    AIfriendC& ai = ally.AddComponent<AIfriendC>();
    if (withMaster) ai.master = Ref<Transform>(point.GetTransform());
    // Drops the default empty slot, which would otherwise count as one more hit in the combo.
    ai.attackAnimation.clear();
    for (int i = 0; i < clips; ++i) ai.attackAnimation.push_back(Clip("bite" + std::to_string(i)));
    ai.movingAnimation = Clip("run");
    ai.idleAnimation = Clip("idle");
    ai.eatAnimation = Clip("eat");
    // A second ally in the same scene shares this template, so Appearances and Live count the hits
    // of both under one name.
    if (!spit) spit = &world.CreateTemplate("Spit");
    if (!spit->GetComponent<BulletStatusC>()) spit->AddComponent<BulletStatusC>();
    ai.attackPrefab = Ref<SceneObject>(*spit);
    return ai;
  }
  // Full health and the "Enemy" tag make it a live target from its first frame.
  SceneObject& Enemy(const Vec3& position, const std::string& name = "Enemy") {
    SceneObject& enemy = world.CreateObject(name);
    enemy.SetTag("Enemy");
    enemy.GetTransform().SetPosition(position);
    enemy.AddComponent<StatusC>().maxHealth = 100;
    enemy.GetComponent<StatusC>()->health = 100;
    return enemy;
  }
  // Steps until the ally first pauses (its combo starts that frame); its time.
  double UntilCombo(const AIfriendC& ai) {
    EXPECT_TRUE(StepUntil([&] { return ai.followState == AIStatef::Pausing; }));
    return Now();
  }
  // Frames of 1/64 s add up without rounding in binary, so the tests can compare these differences
  // exactly.
  static std::vector<double> Since(double start, const std::vector<double>& times) {
    std::vector<double> out;
    for (double t : times) out.push_back(t - start);
    return out;
  }
  // The key is down for a single frame and released afterwards, so one call gives one press.
  void PressE() {
    world.System<InputSystem>().SetKey(KeyCode::E, true);
    Frames(1);
    world.System<InputSystem>().SetKey(KeyCode::E, false);
  }

  // Belongs to the ally made last; a test with two allies reaches the earlier record through its
  // object.
  StatusC* status = nullptr;
  SceneObject* spit = nullptr;
};

// The enemy starts 32 units off, outside the attack range of 30, and is first ignored for its
// height alone: lowering it from 1.5 to 1 is the only change before the ally moves. Walking 2
// units at 4 units/s takes about 0.5 s, and the seven frames before add about 0.11 s, which stays
// under the 0.7 checked.
TEST_F(AllyTest, FromItsMasterItIdlesThenEngagesAnEnemyAtItsHeightAndPausesToAttackInRange) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  SceneObject& enemy = Enemy(Vec3(0.f, 1.5f, 32.f));
  Frames(1);
  EXPECT_EQ(ai.followState, AIStatef::Idle) << "within 1 of its master";
  Frames(5);
  EXPECT_EQ(ai.followState, AIStatef::Idle) << "1.5 above: not engaged";
  enemy.GetTransform().SetPosition(Vec3(0.f, 1.f, 32.f));
  Frames(1);
  EXPECT_EQ(ai.followState, AIStatef::Moving);
  const double start = UntilCombo(ai);
  EXPECT_LE(glm::length(enemy.GetTransform().Position() - ai.GetTransform().Position()), 30.f);
  EXPECT_LT(start, 0.7) << "about 2 units at 4 units/s";
  EXPECT_TRUE(ai.freeze) << "the combo started";
}

TEST_F(AllyTest, EachStateGoesBackToTheMasterPastItsOwnDistance) {
  struct Case {
    AIStatef state;
    float masterAt;  // along -z, horizontally
    bool follows;
  };
  const Case cases[] = {{AIStatef::Moving, 101.65f, true}, {AIStatef::Moving, 101.35f, false},
                        {AIStatef::Pausing, 5.1f, true},   {AIStatef::Pausing, 4.9f, false},
                        {AIStatef::Idle, 4.1f, true},      {AIStatef::Idle, 3.9f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " at " << c.masterAt);
    AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
    // Moving keeps a target out of range, Pausing one in range, Idle one out of sight.
    const float enemyAt = c.state == AIStatef::Moving ? 60.f : c.state == AIStatef::Pausing ? 20.f : 150.f;
    Enemy(Vec3(0.f, 0.f, enemyAt));
    Frames(1);
    // The master is moved only after the first frame, so the ally has started normally before the
    // state under test is forced on it.
    ai.master->SetPosition(Vec3(0.f, 0.f, -c.masterAt));
    ai.followState = c.state;
    // Clears any hold from the first frame, since a held ally would not follow.
    ai.freeze = false;
    Frames(1);
    EXPECT_EQ(ai.followState == AIStatef::FollowMaster, c.follows);
    world.RemoveSceneObjects();
    spit = nullptr;
  }
}

// Calls CheckDistance directly with an enemy in range, so the distance to the master alone
// decides: 101.1 sends the ally back, 100.9 starts a combo, seen by `freeze`.
TEST_F(AllyTest, AfterACombo101UnitsFromTheMasterSendBackAndLessAttacksAgain) {
  for (float away : {101.1f, 100.9f}) {
    SCOPED_TRACE(away);
    AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
    Enemy(Vec3(0.f, 0.f, 20.f));
    Frames(1);
    ai.master->SetPosition(Vec3(0.f, 0.f, -away));
    ai.followState = AIStatef::Pausing;
    ai.CheckDistance();
    EXPECT_EQ(ai.followState == AIStatef::FollowMaster, away > 101.f);
    EXPECT_EQ(ai.freeze, away < 101.f) << "a combo starts";
    world.RemoveSceneObjects();
    spit = nullptr;
  }
}

// At 6 units the frame covers 8/64 = 0.125, twice the 4/64 = 0.0625 of plain walking, because the
// pull is added to the walk. At 5 only the walk is left, and a held ally gets neither.
TEST_F(AllyTest, BeyondFiveUnitsTheMasterPullsEveryFrameUnlessTheAllyIsHeld) {
  struct Case {
    float masterAt;
    bool held;
    float perFrame;  // units along +z in FollowMaster
  };
  const Case cases[] = {{6.f, false, 8.f / 64.f}, {5.f, false, 4.f / 64.f}, {6.f, true, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.masterAt << (c.held ? " held" : ""));
    AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f, 0.f, c.masterAt));
    Frames(1);
    ai.followState = AIStatef::FollowMaster;
    ai.freeze = c.held;
    const float before = ai.GetTransform().Position().z;
    Frames(1);
    EXPECT_NEAR(ai.GetTransform().Position().z - before, c.perFrame, 1e-3f);
    world.RemoveSceneObjects();
    spit = nullptr;
  }
}

// Expected times follow from a 0.5 s wind-up and 0.8125 s after each hit: 0.5, then 0.5 + 1.3125 =
// 1.8125, then 3.125. The combo ends at 3.9375, the queued draw adds a 0.75 s pause, and the next
// wind-up brings the fourth hit at 5.1875.
TEST_F(AllyTest, AComboHitsOnceAClipStampedWithTheRecordThenPausesAndStartsAgain) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  Enemy(Vec3(0.f, 0.f, 10.f));
  Frames(1);
  // Changed after the first frame, so a carrier stamped with 10 would show that values read at the
  // start were reused.
  status->atk = 25;  // read again when the combo starts
  status->matk = 9;
  world.random.QueueFloatDraws({0.75f});
  const double start = UntilCombo(ai);
  // The window of 5.3 s closes just after the fourth hit.
  const std::vector<double> hits = Appearances("Spit", 5.3);
  EXPECT_EQ(Since(start, hits), (std::vector<double>{0.5, 1.8125, 3.125, 5.1875}));
  for (SceneObject* object : world.Objects()) {
    const BulletStatusC* carrier =
        object->Name() == "Spit" && !object->IsRemovalPending() ? object->GetComponent<BulletStatusC>() : nullptr;
    if (!carrier) continue;
    EXPECT_EQ(carrier->playerAttack, 25);
    // The carrier bears the player's tag although its shooter is the ally.
    EXPECT_EQ(carrier->shooterTag, "Player");
    EXPECT_EQ(carrier->shooter.Get(), &ai.Object());
  }
  EXPECT_EQ(ai.mag, 9);
}

// No clips means no hits at all, while a single empty slot still gives one hit per combo, so two
// combos fit into the 4 s. The dash part is measured separately, with a shorter approach distance.
TEST_F(AllyTest, TheComboHasAsManyHitsAsClipsAndTheDashLungesAUnitEach) {
  for (int clips : {0, 1}) {
    SCOPED_TRACE(clips);
    AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f), clips);
    if (clips == 1) ai.attackAnimation[0] = {};  // the default: one empty slot
    Enemy(Vec3(0.f, 0.f, 10.f));
    const double start = UntilCombo(ai);
    EXPECT_EQ(Appearances("Spit", 4.0).size(), static_cast<size_t>(clips == 0 ? 0 : 2)) << "since " << start;
    world.RemoveSceneObjects();
    spit = nullptr;
  }
  // The master stands at z = 1, so that walking up to the enemy at z = 3 and lunging stay well
  // inside the leash.
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 1);
  ai.attackType = AIatkType::MeleeDash;
  ai.approachDistance = 2.f;
  Enemy(Vec3(0.f, 0.f, 3.f));
  UntilCombo(ai);
  const float before = ai.GetTransform().Position().z;
  // 20 frames are 0.3125 s, so the lunge is measured within the wind-up of 0.5 s.
  Frames(20);
  EXPECT_NEAR(ai.GetTransform().Position().z - before, 1.0f, 0.05f);
}

// The first hit comes 10 frames (0.16 s) into the wind-up. After 30 more, 0.625 s have passed, so
// the carrier due at 0.5 s would be visible. The second hit finds the ally unheld, and only that
// one pushes it back.
TEST_F(AllyTest, AHitInTheWindUpEndsTheComboUnspentAndAHitWhileUnheldBacksTheAllyOff) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  Enemy(Vec3(0.f, 0.f, 10.f));
  UntilCombo(ai);
  Frames(10);
  ai.Object().SendMessage("Flinch", Vec3(0.f, 0.f, 1.f));
  EXPECT_EQ(ai.followState, AIStatef::Moving);
  const float before = ai.GetTransform().Position().z;
  Frames(30);
  EXPECT_EQ(Live("Spit"), 0);
  EXPECT_FALSE(ai.freeze) << "the pause runs unheld";
  EXPECT_EQ(ai.GetTransform().Position().z, before) << "held through the wind-up";
  ai.Object().SendMessage("Flinch", Vec3(0.f, 0.f, 1.f));
  Frames(20);
  EXPECT_NEAR(before - ai.GetTransform().Position().z, 0.1f, 0.02f) << "backed off";
}

// A stable ally keeps its 0.5 s hit despite the flinch. The second half turns stability off and
// combines a flinch with a status freeze, where the hit due at 1.8125 s still comes but the third,
// due at 3.125 s, does not.
TEST_F(AllyTest, AStableAllyIgnoresHitsAndAStatusFreezeAtTheWindUpsEndStillSpawnsThenEnds) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  ai.stability = true;
  Enemy(Vec3(0.f, 0.f, 10.f));
  const double start = UntilCombo(ai);
  ai.Object().SendMessage("Flinch", Vec3(0.f));
  EXPECT_EQ(Since(start, Appearances("Spit", 0.6)), (std::vector<double>{0.5}));

  ai.stability = false;
  Frames(48);  // into the second wind-up, 1.3125 .. 1.8125 s
  ai.Object().SendMessage("Flinch", Vec3(0.f));
  status->freeze = true;
  EXPECT_EQ(Appearances("Spit", 0.6).size(), 1u) << "frozen at the wind-up's end: the hit comes";
  status->freeze = false;
  // This window reaches past 3.125 s, so a combo that had gone on would show here.
  EXPECT_EQ(Appearances("Spit", 1.5).size(), 0u) << "and the combo ended";
}

// Twenty seconds with a flinch each 64 frames. Hits of one combo lie 1.3125 s apart, so any gap
// below 1.3 s would mean two combos running at once.
TEST_F(AllyTest, AFlinchEverySecondNeverStacksCombos) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  Enemy(Vec3(0.f, 0.f, 10.f));
  UntilCombo(ai);
  std::vector<double> hits;
  int seen = 0;
  for (int frame = 1; frame <= 20 * 64; ++frame) {
    if (frame % 64 == 0) ai.Object().SendMessage("Flinch", Vec3(0.f));
    world.Step(kFrame);
    // A rise in the live count marks new hits; the count is then taken over as it is, so that
    // carriers that have gone do not hide later ones.
    for (int now = Live("Spit"); seen < now; ++seen) hits.push_back(Now());
    seen = Live("Spit");
  }
  ASSERT_GE(hits.size(), 2u);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 1.3 - 1e-9) << "hit " << i;
}

// The source starts with another clip, so finding "yelp" on it shows that the reaction replaced
// the clip instead of playing what was there.
TEST_F(AllyTest, TheHurtReactionPlaysTheHurtVoiceItself) {
  auto voice = [](const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(name);
    return AssetRef<AudioClip>(clip);
  };
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  AudioSource& source = ai.Object().AddComponent<AudioSource>();
  source.clip = voice("footstep");
  ai.hurtVoice = voice("yelp");
  Frames(1);
  ai.Object().SendMessage("Flinch", Vec3(0.f));
  EXPECT_EQ(source.clip.Name(), "yelp");
}

// The inactive enemy at 5 units is nearest but skipped, and "Far" at 60 loses to the two at 20. Of
// those equals the one created first is taken.
TEST_F(AllyTest, TheTargetIsTheNearestLiveEnemyElseThePlayersCreature) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f, 0.f, -3.f));
  Enemy(Vec3(0.f, 0.f, 60.f), "Far");
  SceneObject& first = Enemy(Vec3(20.f, 0.f, 0.f), "First");
  Enemy(Vec3(-20.f, 0.f, 0.f), "Second");
  Enemy(Vec3(0.f, 0.f, 5.f), "Inactive").SetActive(false);
  Frames(1);
  EXPECT_EQ(ai.followTarget.Get(), &first.GetTransform());

  ai.followState = AIStatef::Idle;
  // The master is 3 units away, inside the limit of Idle, so the return to it comes from the death
  // and not from the distance.
  first.GetComponent<StatusC>()->dead = true;  // dying, not yet removed
  Frames(1);
  EXPECT_EQ(ai.followState, AIStatef::FollowMaster) << "the frame of the kill";
}

// The creature stands 1 unit beyond the range of 30, so the ally closes in and pauses as it would
// for an enemy. No hit may follow in 5 s, nor when CheckDistance is called directly.
TEST_F(AllyTest, WithoutEnemiesItTrailsThePlayersCreatureToThirtyAndNeverAttacksIt) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  SceneObject& player = Player(Vec3(0.f, 0.f, 31.f));
  Frames(3);
  EXPECT_EQ(ai.followTarget.Get(), &player.GetTransform());
  EXPECT_TRUE(StepUntil([&] { return ai.followState == AIStatef::Pausing; }, 100));
  EXPECT_EQ(Appearances("Spit", 5.0).size(), 0u);
  EXPECT_FALSE(ai.freeze);
  ai.CheckDistance();
  EXPECT_FALSE(ai.freeze) << "no combo at the player's creature";

  world.Destroy(player);
  Frames(5);  // the player gone: no target at all
  EXPECT_EQ(ai.followState, AIStatef::Idle);
}

// The player's creature is 8 units away, within attack range, and becomes the target when the
// enemy goes. A pause that ended without looking at the target again would start a combo on it.
TEST_F(AllyTest, AnEnemyLostInACancelledCombosPauseLeavesNoComboAtThePlayersCreature) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  Player(Vec3(0.f, 0.f, 8.f));
  SceneObject& enemy = Enemy(Vec3(0.f, 0.f, 10.f));
  UntilCombo(ai);
  Frames(5);
  ai.Object().SendMessage("Flinch", Vec3(0.f));
  Frames(40);  // cancelled; in the pause
  world.Destroy(enemy);
  // 120 frames are 1.875 s, time for the pause to run out.
  Frames(120);
  EXPECT_FALSE(ai.freeze);
  EXPECT_EQ(Live("Spit"), 0);
}

// The ally already pauses beside the player's creature with no combo. One frame after the enemy
// appears it must be attacking, so it may not wait for a pause to end.
TEST_F(AllyTest, AnEnemyComingWithinRangeOfAPausingAllyIsAttackedTheNextFrame) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  SceneObject& player = Player(Vec3(0.f, 0.f, 20.f));
  ASSERT_TRUE(StepUntil([&] { return ai.followState == AIStatef::Pausing; }, 100));
  Frames(10);
  EXPECT_FALSE(ai.freeze);
  (void)player;
  Enemy(Vec3(0.f, 0.f, 10.f));
  Frames(1);
  EXPECT_TRUE(ai.freeze) << "a combo started";
}

// Two allies see the same key press and differ only in `freeze`: the free one turns to +x, towards
// the creature, and eats, while the held one keeps facing +z.
TEST_F(AllyTest, EPlaysTheMealFacingThePlayersCreatureUnlessHeld) {
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
  Player(Vec3(5.f, 0.f, 0.f));
  AIfriendC& held = Ally(Vec3(0.f, 0.f, 2.f), Vec3(0.f, 0.f, 2.f));
  Frames(1);
  held.freeze = true;
  ASSERT_TRUE(StepUntil([&] { return ai.followState == AIStatef::Pausing; }, 100));
  // Trailing the creature may already have turned the ally, so it is set to +z to make the turn
  // checked below the work of the key press.
  ai.GetTransform().SetForward(Vec3(0.f, 0.f, 1.f));
  PressE();
  EXPECT_NEAR(ai.GetTransform().Forward().x, 1.f, 1e-3f);
  EXPECT_TRUE(ai.Object().GetComponent<Animation>()->IsPlaying("eat"));
  EXPECT_NEAR(held.GetTransform().Forward().z, 1.f, 1e-3f);
  EXPECT_FALSE(held.Object().GetComponent<Animation>()->IsPlaying("eat"));
}

// In 2 s an undisturbed combo hits at 0.5 and 1.8125 s, which is the 2 expected under the world
// freeze. The status freeze lets the first hit come and ends the combo there.
TEST_F(AllyTest, TheWorldFreezeAndAStatusFreezeStopTheUpdateButNotARunningCombo) {
  for (bool worldWide : {true, false}) {
    SCOPED_TRACE(worldWide);
    AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f));
    Enemy(Vec3(0.f, 0.f, 10.f));
    const double start = UntilCombo(ai);
    if (worldWide) SharedWorldValues::Of(world).freezeAll = true;
    else status->freeze = true;
    const Vec3 at = ai.GetTransform().Position();
    const size_t hits = Appearances("Spit", 2.0).size();
    EXPECT_EQ(ai.GetTransform().Position(), at) << "no leash, no move";
    EXPECT_EQ(hits, worldWide ? 2u : 1u) << "since " << start << "; a stunned ally's combo ends after its hit";
    // The freeze lives in the world, so removing the scene objects would not lift it for the next
    // round; the status freeze goes with its ally.
    SharedWorldValues::Of(world).freezeAll = false;
    world.RemoveSceneObjects();
    spit = nullptr;
  }
}

// A hundred frames with one log entry show that the message is not repeated on each update.
TEST_F(AllyTest, WithoutAMasterItLogsOnceAndStandsStill) {
  // Created before the ally, so that a message from its start is captured too.
  LogCapture log;
  AIfriendC& ai = Ally(Vec3(0.f), Vec3(0.f), 3, false);
  Enemy(Vec3(0.f, 0.f, 10.f));
  Frames(100);
  EXPECT_EQ(log.Count("Please Assign It's Master first"), 1);
  EXPECT_EQ(ai.GetTransform().Position(), Vec3(0.f));
  EXPECT_EQ(Live("Spit"), 0);
  // Ally() sets a name but no tag, so the tag comes from the component, even without a master.
  EXPECT_EQ(ai.Object().Tag(), "Ally");
}

}  // namespace
}  // namespace prowl::test
