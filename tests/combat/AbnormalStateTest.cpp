// Abnormal states and buffs on a headless world at 1/64 s frames, draws
// queued: the resistance and chance tests, poison ticks, the held states and
// their visuals, the world gate, buffs, and the healing skill.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include "CombatFixture.h"
#include "combat/AbnormalStatAttackC.h"
#include "combat/HealingSkillC.h"
#include "game/AnimationDriver.h"
#include "game/DamagePopUp.h"
#include "game/SharedWorldValues.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"

namespace prowl::test {

// A pop-up copy that keeps the text it was given.
class PopUpText : public Component, public DamagePopUp {
  PROWL_COMPONENT(PopUpText, Component)
 public:
  std::string text;
  void SetDamage(std::string shown) override { text = std::move(shown); }
  // The interface demands it, but no test looks at the colour.
  void SetTextColor(const Color&) override {}
  static void Register(TypeBuilder<PopUpText>&) {}
};

// The player's state-machine driver: notes the states played by name.
class PlayedStates : public Component, public AnimationDriver {
  PROWL_COMPONENT(PlayedStates, Component)
 public:
  std::vector<std::string> played;
  void PlayAnim(std::string anim) override { played.push_back(std::move(anim)); }
  static void Register(TypeBuilder<PlayedStates>&) {}
};

namespace {

// The values are the ids passed to ApplyAbnormalStat, so they cannot be renumbered freely.
enum State { kPoison = 0, kSilence = 1, kStun = 2, kWeb = 3 };

class AbnormalStates : public CombatTest {
 protected:
  // States are refused while this flag is set, so nearly every test here depends on it being
  // cleared.
  void SetUp() override { SharedWorldValues::Of(world).freezePlayer = false; }

  // A started enemy with this maximum health and these resistances.
  StatusC& Target(int maxHealth = 1000, Resist resist = {}) {
    // Resistances are set before the frame that starts the character.
    StatusC& status = Character("Wolf", "Enemy", Vec3(0.f), maxHealth);
    status.statusResist = resist;
    Frames(1);
    return status;
  }
  // Spends whole frames until `seconds` of game time have passed.
  void For(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
  // Gives the template a rotation of its own, so a copy's yaw tells whether it followed the
  // template or the character.
  SceneObject& Effect(const std::string& name, const Vec3& euler) {
    SceneObject& effect = Template(name);
    effect.GetTransform().SetEulerAngles(euler);
    return effect;
  }
  // Returns a reference so that one loop can cover the four states. Any id other than the first
  // three falls through to web.
  static bool& Flag(StatusC& s, int state) {
    switch (state) {
      case kPoison: return s.poison;
      case kSilence: return s.silence;
      case kStun: return s.stun;
      default: return s.web;
    }
  }
  static int& Resistance(Resist& r, int state) {
    switch (state) {
      case kPoison: return r.poisonResist;
      case kSilence: return r.silenceResist;
      case kStun: return r.stunResist;
      default: return r.webResist;
    }
  }
};

TEST_F(AbnormalStates, ResistanceLetsAStateHoldWhenTheDrawIsAtMostOneHundredLessIt) {
  struct Case {
    int resist;
    int draw;  // -1: no draw may happen
    bool holds;
  };
  // At resistance 50 a draw of 50 holds and 51 fails, and at 99 the limit is 1. From 100 upward
  // the state is refused outright, although a draw of 0 would still meet the rule.
  const Case cases[] = {{0, 99, true}, {1, 99, true},  {50, 50, true},   {50, 51, false},
                        {99, 1, true}, {99, 2, false}, {100, -1, false}, {150, -1, false}};
  for (int state : {kPoison, kSilence, kStun, kWeb}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "state " << state << ", resistance " << c.resist << ", draw " << c.draw);
      Resist resist;
      Resistance(resist, state) = c.resist;
      StatusC& status = Target(1000, resist);
      if (c.draw >= 0) world.random.QueueDraws({c.draw});
      status.ApplyAbnormalStat(state, 5.f);
      EXPECT_EQ(Flag(status, state), c.holds);
      // An empty queue shows that the draw supplied for this case was used.
      EXPECT_EQ(world.random.QueuedDraws(), 0u);
      world.Destroy(status.Object());
      // Steps once so the destroyed character is gone before the next case. The loop after it
      // throws away unused draws, so one failing case cannot upset the following ones.
      Frames(1);
      while (world.random.QueuedDraws() > 0) world.random.Range(0, 100);
    }
  }
}

TEST_F(AbnormalStates, ARunningStateIsNeitherRefreshedNorDrawnForAgain) {
  StatusC& status = Target();
  world.random.QueueDraws({0});
  status.ApplyAbnormalStat(kSilence, 1.f);
  For(0.5);
  // This draw of 0 would let the state hold if it were used. It must still be queued afterwards,
  // which shows that a running state returns before drawing.
  world.random.QueueDraws({0});
  status.ApplyAbnormalStat(kSilence, 5.f);
  EXPECT_EQ(world.random.QueuedDraws(), 1u);
  For(0.5);
  EXPECT_FALSE(status.silence) << "the first silence ends on time";
}

TEST_F(AbnormalStates, PoisonTicksTwoPercentOfMaximumHealthEveryFortyFiveFramesAndNeverKills) {
  struct Case {
    int maxHealth;
    int health;
    int afterOneTick;
  };
  // Two percent is cut to a whole number: 49 gives 0 and 50 gives 1. A tick of 10 leaves 5 health
  // at 1, and a character already at 0 ends at 1 too, because the result is never below 1.
  const Case cases[] = {{49, 49, 49}, {50, 50, 49}, {500, 500, 490}, {500, 5, 1}, {500, 1, 1}, {100, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.maxHealth << ", health " << c.health);
    StatusC& status = Target(c.maxHealth);
    status.health = c.health;
    status.ApplyAbnormalStat(kPoison, 1.f);
    // A duration of 1 means one tick here, not one second. It falls on frame 45, about 0.7 s in,
    // and the flag clears in the same frame.
    Frames(44);
    EXPECT_EQ(status.health, c.health);
    Frames(1);
    EXPECT_EQ(status.health, c.afterOneTick);
    EXPECT_FALSE(status.poison);
    world.Destroy(status.Object());
    Frames(1);
  }
}

TEST_F(AbnormalStates, FivePointFiveGivesFiveTicksEachWithAFreshPuffThenANewPoisonCanLand) {
  SceneObject& puff = Effect("PoisonPuff", Vec3(0.f, 90.f, 0.f));
  StatusC& status = Target(500);
  status.poisonEffect = Ref<SceneObject>(puff);
  // The character faces 30 and the puff template 90, so the yaw check below can tell the two
  // apart.
  status.GetTransform().SetEulerAngles(Vec3(0.f, 30.f, 0.f));
  status.ApplyAbnormalStat(kPoison, 5.5f);
  std::vector<int> tickFrames;
  // Collects serials rather than counting objects, because each puff shares its name with the one
  // before.
  std::set<uint64_t> puffs;
  int health = status.health;
  // Runs past frame 225 far enough for a sixth tick, due at 270, to show up if the half in 5.5
  // were counted. Copies are looked at before each step, so the first puff must be there as soon
  // as the poison lands.
  for (int frame = 1; frame <= 300; ++frame) {
    for (const SceneObject* copy : LiveObjects("PoisonPuff")) {
      puffs.insert(copy->Serial());
      EXPECT_EQ(copy->GetTransform().Parent(), &status.GetTransform());
      EXPECT_NEAR(copy->GetTransform().EulerAngles().y, 90.f, 0.01f) << "the template's own rotation";
    }
    EXPECT_LE(Live("PoisonPuff"), 1);
    Frames(1);
    if (status.health != health) tickFrames.push_back(frame);
    health = status.health;
  }
  EXPECT_EQ(tickFrames, (std::vector<int>{45, 90, 135, 180, 225}));
  // Five ticks of 10, two percent of 500, take 50 in all.
  EXPECT_EQ(status.health, 450);
  EXPECT_EQ(puffs.size(), 5u);
  EXPECT_FALSE(status.poison);
  status.ApplyAbnormalStat(kPoison, 1.f);
  EXPECT_TRUE(status.poison);
}

TEST_F(AbnormalStates, APoisonWithoutAWholeTickClearsItsFlagAtOnce) {
  // None of these durations holds one whole tick. The flag is read without stepping a frame, so it
  // has to be cleared inside the call. A flag left standing would block later poison, since a
  // running state is not applied again.
  for (float duration : {0.9f, 0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    StatusC& status = Target();
    status.ApplyAbnormalStat(kPoison, duration);
    EXPECT_FALSE(status.poison);
    status.ApplyAbnormalStat(kPoison, 1.f);
    EXPECT_TRUE(status.poison) << "a later poisoning still lands";
    world.Destroy(status.Object());
    Frames(1);
  }
}

TEST_F(AbnormalStates, SilenceStunAndWebHoldTheirFlagsForTheirDurationStunAndWebFreeze) {
  for (int state : {kSilence, kStun, kWeb}) {
    SCOPED_TRACE(state);
    StatusC& status = Target();
    status.ApplyAbnormalStat(state, 1.f);
    EXPECT_TRUE(Flag(status, state));
    // Silence leaves the character free to move, while stun and web also set the freeze flag.
    EXPECT_EQ(status.freeze, state != kSilence);
    // One second is 64 frames: the state lasts through frame 63 and ends on frame 64.
    Frames(63);
    EXPECT_TRUE(Flag(status, state));
    Frames(1);
    EXPECT_FALSE(Flag(status, state));
    EXPECT_FALSE(status.freeze);
    world.Destroy(status.Object());
    Frames(1);
  }
}

TEST_F(AbnormalStates, AStunEndingUnderAWebReleasesTheFreezeTheyShare) {
  StatusC& status = Target();
  status.ApplyAbnormalStat(kWeb, 3.f);
  status.ApplyAbnormalStat(kStun, 1.f);
  For(1.0);
  EXPECT_FALSE(status.stun);
  EXPECT_TRUE(status.web);
  // Freeze is a single flag and not a count of holders, so the state that ends first clears it for
  // both, even with 2 s of web left.
  EXPECT_FALSE(status.freeze);
}

TEST_F(AbnormalStates, EffectsAttachWithTheirRotationAndGoWithTheState) {
  struct Case {
    int state;
    // A pointer to the member lets one loop fill a different effect slot in each case.
    Ref<SceneObject> StatusC::*effect;
    float expectedYaw;  // the template turned 90, the character 30
  };
  // Silence and web visuals take the character's yaw of 30, while the stun visual keeps the
  // template's 90.
  const Case cases[] = {{kSilence, &StatusC::silenceEffect, 30.f},
                        {kStun, &StatusC::stunEffect, 90.f},
                        {kWeb, &StatusC::webbedUpEffect, 30.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SceneObject& effect = Effect("Visual", Vec3(0.f, 90.f, 0.f));
    StatusC& status = Target();
    status.GetTransform().SetEulerAngles(Vec3(0.f, 30.f, 0.f));
    status.*c.effect = Ref<SceneObject>(effect);
    status.ApplyAbnormalStat(c.state, 0.5f);
    // Read before any frame is stepped, so the visual must be attached within the call itself.
    const std::vector<const SceneObject*> shown = LiveObjects("Visual");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetTransform().Parent(), &status.GetTransform());
    EXPECT_NEAR(shown[0]->GetTransform().EulerAngles().y, c.expectedYaw, 0.01f);
    For(0.5);
    EXPECT_EQ(Live("Visual"), 0);
    world.Destroy(status.Object());
    Frames(1);
  }
}

TEST_F(AbnormalStates, HeldStatesPlayTheirClipOnLayerTwentyFiveThenStopItOrAskTheDriver) {
  auto stunned = std::make_shared<AnimationClip>();
  stunned->SetName("stunned");
  // The looping 2 s clip would still be playing after the 1 s stun, so its silence at the end
  // proves it was stopped.
  stunned->length = 2.f;
  stunned->isLooping = true;
  StatusC& status = Target();
  SceneObject& model = Place("Model", Vec3(0.f));
  model.GetTransform().SetParent(&status.GetTransform());
  Animation& clips = model.AddComponent<Animation>();
  status.mainModel = Ref<SceneObject>(model);
  status.stunAnimation = AssetRef<AnimationClip>(stunned);
  status.ApplyAbnormalStat(kStun, 1.f);
  ASSERT_TRUE(clips.IsPlaying("stunned"));
  EXPECT_EQ(clips.State("stunned")->layer, 25);
  For(1.0);
  EXPECT_FALSE(clips.IsPlaying("stunned"));

  // From here the clip is not played directly. The driver is asked by the clip's name, which is
  // "stunned" because the same clip is reused for the web.
  PlayedStates& driver = status.Object().AddComponent<PlayedStates>();
  status.useMecanim = true;
  status.webbedUpAnimation = AssetRef<AnimationClip>(stunned);
  status.ApplyAbnormalStat(kWeb, 1.f);
  EXPECT_EQ(driver.played, (std::vector<std::string>{"stunned"}));
}

TEST_F(AbnormalStates, TheWorldFreezeOfThePlayerBlocksEveryStateButNoBuffAndStrayIdsDoNothing) {
  StatusC& status = Target();
  SharedWorldValues::Of(world).freezePlayer = true;
  for (int state : {kPoison, kSilence, kStun, kWeb}) status.ApplyAbnormalStat(state, 5.f);
  status.ApplyBuff(1, 5.f, 30);
  EXPECT_FALSE(status.poison || status.silence || status.stun || status.web || status.freeze);
  EXPECT_TRUE(status.barrier);
  SharedWorldValues::Of(world).freezePlayer = false;

  // State ids run from 0 to 3 and buff ids from 1 to 4, so these are the nearest values outside
  // each range.
  status.ApplyAbnormalStat(-1, 5.f);
  status.ApplyAbnormalStat(4, 5.f);
  status.ApplyBuff(0, 5.f, 30);
  status.ApplyBuff(5, 5.f, 30);
  EXPECT_FALSE(status.poison || status.silence || status.stun || status.web);
  EXPECT_FALSE(status.brave || status.mbarrier || status.faith);
  // buffDef is left out of the sum because the barrier given above is still running with its 30.
  EXPECT_EQ(status.buffAtk + status.buffMdef + status.buffMatk, 0);
}

TEST_F(AbnormalStates, EachBuffRaisesItsFieldForItsDurationAndARecastChangesNothing) {
  struct Case {
    int id;
    bool StatusC::*flag;
    int StatusC::*bonus;
  };
  // Ties each buff id to the flag and the bonus field it must change.
  const Case cases[] = {{1, &StatusC::barrier, &StatusC::buffDef},
                        {2, &StatusC::mbarrier, &StatusC::buffMdef},
                        {3, &StatusC::brave, &StatusC::buffAtk},
                        {4, &StatusC::faith, &StatusC::buffMatk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    StatusC& status = Target();
    // Different base values keep the two totals apart: brave turns 10 into 60 and faith turns 7
    // into 57, while the other total stays as it was.
    status.atk = 10;
    status.matk = 7;
    status.ApplyBuff(c.id, 5.5f, 50);
    EXPECT_TRUE(status.*c.flag);
    EXPECT_EQ(status.*c.bonus, 50);
    EXPECT_EQ(status.addAtk, c.id == 3 ? 60 : 10) << "the totals are recomputed at once";
    EXPECT_EQ(status.addMatk, c.id == 4 ? 57 : 7);
    For(3.0);
    // A longer and stronger recast must change neither the amount nor the end time, which the
    // frame counts below pin down.
    status.ApplyBuff(c.id, 10.f, 80);
    EXPECT_EQ(status.*c.bonus, 50);
    // With the 192 frames of the first 3 s this makes 351, one short of the end.
    Frames(159);  // 5.5 s = 352 frames in all
    EXPECT_EQ(status.*c.bonus, 50);
    Frames(1);
    EXPECT_FALSE(status.*c.flag);
    EXPECT_EQ(status.*c.bonus, 0);
    EXPECT_EQ(status.addAtk, 10);
    EXPECT_EQ(status.addMatk, 7);
    world.Destroy(status.Object());
    Frames(1);
  }
}

TEST_F(AbnormalStates, ABarrierTakesItsAmountOffAPhysicalHit) {
  StatusC& status = Target();
  status.ApplyBuff(1, 5.f, 50);
  // A barrier of 50 leaves 30 of the 80. The magic hit passes it in full, because a separate buff
  // covers magic.
  EXPECT_EQ(status.OnDamage(80, 0), "30");
  EXPECT_EQ(status.OnMagicDamage(80, 0), "80");
}

// The carrier's abnormal-state attack: chance, order of draws, sides.
class StateAttacks : public AbnormalStates {
 protected:
  AbnormalStatAttackC& Attack(const std::string& shooterTag, int chance, AbnormalStatAttackC::AbStat state) {
    // The carrier is placed 50 units away from the target, so only the direct call in a test can
    // inflict the state.
    BulletStatusC& carrier = Carrier(Vec3(0.f, 0.f, 50.f), shooterTag, 10);
    AbnormalStatAttackC& attack = carrier.Object().AddComponent<AbnormalStatAttackC>();
    attack.chance = chance;
    attack.inflictStatus = state;
    attack.statusDuration = 2.f;
    // The attack copies the shooter's tag from the carrier when it starts, so a frame must pass
    // before it is used.
    Frames(1);
    return attack;
  }
};

TEST_F(StateAttacks, TheChanceIsDrawnBeforeTheResistance) {
  struct Case {
    int chance;
    // Consumed front to back, so the order of the list is the order in which the code has to draw.
    std::vector<int> draws;  // chance draw, then resistance draw (resistance 50)
    bool holds;
    size_t left;
  };
  // A chance of 1 passes on draws 0 and 1 and fails on 2, leaving the resistance draw unused. With
  // a chance of 0 or below nothing is drawn, so the single queued value remains.
  const Case cases[] = {{0, {0}, false, 1},      {1, {0, 0}, true, 0},     {1, {1, 0}, true, 0}, {1, {2, 0}, false, 1},
                        {100, {99, 0}, true, 0}, {100, {0, 51}, false, 0}, {-5, {0}, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chance " << c.chance << ", first draw " << c.draws[0]);
    Resist resist;
    resist.stunResist = 50;
    StatusC& target = Target(1000, resist);
    AbnormalStatAttackC& attack = Attack("Player", c.chance, AbnormalStatAttackC::AbStat::Stun);
    for (int draw : c.draws) world.random.QueueDraws({draw});
    attack.InflictAbnormalStats(target.Object());
    EXPECT_EQ(target.stun, c.holds);
    EXPECT_EQ(world.random.QueuedDraws(), c.left);
    world.Destroy(target.Object());
    world.Destroy(attack.Object());
    Frames(1);
    while (world.random.QueuedDraws() > 0) world.random.Range(0, 100);
  }
}

TEST_F(StateAttacks, EachSideActsOnTheOtherOnlyAndATargetWithoutARecordIsSkipped) {
  struct Case {
    std::string shooter;
    std::string target;
    bool holds;
  };
  // The sides are not mirror images: a player's carrier affects enemies only, while an enemy's
  // affects both players and allies.
  const Case cases[] = {{"Player", "Enemy", true}, {"Player", "Ally", false}, {"Player", "Player", false},
                        {"Enemy", "Player", true}, {"Enemy", "Ally", true},   {"Enemy", "Enemy", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shooter + " on " + c.target);
    StatusC& target = Target();
    // Target() tags everything as an enemy, so the case's own tag replaces it before the attack is
    // made.
    target.Object().SetTag(c.target);
    AbnormalStatAttackC& attack = Attack(c.shooter, 100, AbnormalStatAttackC::AbStat::Silence);
    EXPECT_EQ(attack.shooterTag, c.shooter) << "taken from the carrier at start";
    attack.InflictAbnormalStats(target.Object());
    EXPECT_EQ(target.silence, c.holds);
    world.Destroy(target.Object());
    world.Destroy(attack.Object());
    Frames(1);
  }
  AbnormalStatAttackC& attack = Attack("Player", 100, AbnormalStatAttackC::AbStat::Silence);
  // The rock has the right tag but no StatusC. There is nothing to compare afterwards: the test
  // passes if the call simply returns.
  attack.InflictAbnormalStats(Place("Rock", Vec3(0.f), "Enemy"));
}

TEST_F(StateAttacks, ACarrierHitInflictsItsStateEvenWhenTheHitIsEvaded) {
  StatusC& target = Target();
  target.dodge = true;
  SceneObject& shooter = Character("Spider", "Player", Vec3(0.f, 0.f, -30.f)).Object();
  BulletStatusC& carrier = Carrier(Vec3(0.f, 1.f, 0.f), "Player", 10, &shooter);
  carrier.Object().AddComponent<AbnormalStatAttackC>().inflictStatus = AbnormalStatAttackC::AbStat::Poison;
  // Only two frames pass and the first poison tick needs 45, so full health here shows that the
  // hit was evaded and not that the poison did nothing.
  Frames(2);
  EXPECT_EQ(Live("Carrier"), 0) << "the carrier hit";
  EXPECT_EQ(target.health, 1000);
  EXPECT_TRUE(target.poison);
}

class HealingSkills : public AbnormalStates {
 protected:
  void SetUp() override {
    AbnormalStates::SetUp();
    popup = &Template("HealPopup");
    popup->AddComponent<PopUpText>();
  }
  // Casts `count` heals at once from a caster of health 1 out of a great many.
  StatusC& Cast(int hpRestore, int variance, int count = 1, HealingSkillC::buff buff = HealingSkillC::buff::None) {
    // The huge maximum keeps the heals from being capped, so the health gained equals the sum of
    // the amounts shown.
    StatusC& caster = Character("Spider", "Player", Vec3(0.f), std::numeric_limits<int>::max());
    caster.health = 1;
    for (int i = 0; i < count; ++i) {
      SceneObject& carrier = Place("Heal", Vec3(0.f, 5.f, 0.f));
      // The shooter passed here is the character that receives the heal and the buff.
      carrier.AddComponent<BulletStatusC>().Setting(10, 10, "Player", &caster.Object());
      HealingSkillC& heal = carrier.AddComponent<HealingSkillC>();
      heal.hpRestore = hpRestore;
      heal.variance = variance;
      heal.Popup = Ref<SceneObject>(*popup);
      heal.buffs = buff;
      heal.statusAmount = 25;
    }
    // The heals happen in this frame, so every field of the carriers has to be set before it.
    Frames(1);
    return caster;
  }
  // The set is sorted, so its first and last elements are the smallest and largest heal shown.
  std::set<int> Shown() const {
    std::set<int> amounts;
    for (const SceneObject* copy : LiveObjects("HealPopup"))
      amounts.insert(std::stoi(copy->GetComponent<PopUpText>()->text));
    return amounts;
  }
  // The world owns the template. SetUp creates it anew for each test.
  SceneObject* popup = nullptr;
};

TEST_F(HealingSkills, TheHealIsSpreadByTheClampedVarianceAndShownInAPopUp) {
  struct Case {
    int variance;
    int lowest;
    int highest;
  };
  // The upper end is exclusive: a variance of 15 gives 85 to 114 percent. A variance of 0 still
  // spreads over 99 and 100, as 1 would, and 150 acts as 100 and gives 0 to 199.
  const Case cases[] = {{15, 85, 114}, {0, 99, 100}, {150, 0, 199}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variance);
    // The widest case has 200 possible amounts, so 1500 evenly spread heals hit each about 7
    // times, enough to expect both ends to appear.
    StatusC& caster = Cast(100, c.variance, 1500);
    const std::set<int> shown = Shown();
    EXPECT_EQ(*shown.begin(), c.lowest);
    EXPECT_EQ(*shown.rbegin(), c.highest);
    EXPECT_EQ(Live("Heal"), 0) << "each carrier removes itself";
    // Starts at 1, the health the caster had before the heals.
    int total = 1;
    for (const SceneObject* copy : LiveObjects("HealPopup")) total += std::stoi(copy->GetComponent<PopUpText>()->text);
    EXPECT_EQ(caster.health, total);
    // The pop-ups outlive their carriers and would be counted in the next case. The list hands out
    // const pointers, hence the cast.
    for (const SceneObject* copy : LiveObjects("HealPopup")) world.Destroy(*const_cast<SceneObject*>(copy));
    world.Destroy(caster.Object());
    Frames(1);
  }
}

TEST_F(HealingSkills, TheHealIsCappedAndTheBuffGoesToTheCaster) {
  StatusC& caster = Cast(100, 15, 1, HealingSkillC::buff::MagicBarrier);
  EXPECT_TRUE(caster.mbarrier);
  EXPECT_EQ(caster.buffMdef, 25);
  // Leaves room for only 10 points, far less than the heal of 100, so the result must stop at the
  // maximum.
  caster.maxHealth = 50;
  caster.health = 40;
  SceneObject& carrier = Place("Heal", Vec3(0.f));
  carrier.AddComponent<BulletStatusC>().Setting(10, 10, "Player", &caster.Object());
  carrier.AddComponent<HealingSkillC>().hpRestore = 100;
  Frames(1);
  EXPECT_EQ(caster.health, 50);
}

TEST_F(HealingSkills, WithoutALiveCasterTheCarrierIsRemovedWithALogLine) {
  LogCapture log;
  SceneObject& carrier = Place("Heal", Vec3(0.f));
  // Setting is not called, so the carrier has no shooter to heal. It still has to remove itself
  // within the frame, and without a pop-up.
  carrier.AddComponent<BulletStatusC>();
  carrier.AddComponent<HealingSkillC>().hpRestore = 100;
  Frames(1);
  EXPECT_TRUE(log.Contains("HealingSkillC: no target"));
  EXPECT_EQ(Live("Heal"), 0);
  EXPECT_EQ(Live("HealPopup"), 0);
}

}  // namespace
}  // namespace prowl::test
