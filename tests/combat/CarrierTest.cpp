// Damage carriers on a headless world: the damage roll, sides, life drain,
// spent carriers, webs, areas, volleys and the companions' motion and lifetime.

#include <gtest/gtest.h>

#include <climits>

#include "CombatFixture.h"
#include "combat/AreaDamageSkillC.h"
#include "combat/BulletMultipleSpawnC.h"
#include "combat/BulletSetParentC.h"
#include "combat/BulletShotC.h"
#include "combat/DamageAreaC.h"
#include "combat/DestroyObjectC.h"
#include "game/AbnormalStatAttack.h"
#include "game/EnemyHealthDisplay.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

namespace prowl::test {

// Moves its object by `step` at every fixed step: a character walking in
// between the physics steps of one long frame.
class StepMover : public Component {
  PROWL_COMPONENT(StepMover, Component)
 public:
  Vec3 step{0.f};
  // Moving in the fixed step, not once a frame, lets the object travel several times within one
  // long frame.
  void FixedUpdate() override { GetTransform().SetPosition(GetTransform().Position() + step); }
  static void Register(TypeBuilder<StepMover>&) {}
};

// Notes each target an abnormal-state attack is asked to inflict.
class InflictLog : public Component, public AbnormalStatAttack {
  PROWL_COMPONENT(InflictLog, Component)
 public:
  std::vector<std::string> targets;
  void InflictAbnormalStats(SceneObject& target) override { targets.push_back(target.Name()); }
  static void Register(TypeBuilder<InflictLog>&) {}
};

// Notes each call of the last-enemy panel.
class PanelLog : public Component, public EnemyHealthDisplay {
  PROWL_COMPONENT(PanelLog, Component)
 public:
  struct Shown {
    int maxHealth;
    std::string object, name;
  };
  std::vector<Shown> shown;
  // Names are stored as copies, so a record can still be read after the enemy is gone.
  void GetHP(int maxHealth, SceneObject& enemy, std::string enemyName) override {
    shown.push_back({maxHealth, enemy.Name(), std::move(enemyName)});
  }
  static void Register(TypeBuilder<PanelLog>&) {}
};

PROWL_REGISTER_COMPONENT(InflictLog);
PROWL_REGISTER_COMPONENT(PanelLog);

namespace {

struct RollCase {
  const char* what;
  int str, mag;
  AtkType type;
  int damage, damageMax, variance;
  bool started;  // the carrier's start ran before the roll
  // Both bounds are inclusive and hold for totalDamage, after the spread.
  int low, high;
};

class Carriers : public CombatTest {};

TEST_F(Carriers, SettingRollsFromTheAttackTheOwnRangeAndTheSpread) {
  // In the first case 30 plus an own roll of 10 to 19 gives 40 to 49, as the upper bound is left
  // out. The spread then takes 85 to 114 percent: 40 * 85 / 100 is 34 and 49 * 114 / 100 is 55. In
  // the last case the product stops at INT_MAX before the division by 100, which leaves 21474836.
  const RollCase cases[] = {
      {"attack 30, own 10..20, spread 15", 30, 0, AtkType::Physic, 10, 20, 15, false, 34, 55},
      {"spread 0 before start: no spread", 30, 0, AtkType::Physic, 10, 11, 0, false, 40, 40},
      {"spread 0 is 1 once started", 30, 0, AtkType::Physic, 10, 11, 0, true, 39, 40},
      {"magic carriers take the magic attack", 30, 50, AtkType::Magic, 10, 11, 0, false, 60, 60},
      {"an own range upside down rolls its lower bound", 30, 0, AtkType::Physic, 10, 5, 0, false, 40, 40},
      {"a huge attack saturates", INT_MAX, 0, AtkType::Physic, 10, 11, 0, false, INT_MAX / 100, INT_MAX / 100},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.what);
    int lowest = INT_MAX, highest = INT_MIN;
    for (int shot = 0; shot < 200; ++shot) {
      BulletStatusC& carrier = Carrier(Vec3(50.f), "Player", 0);
      carrier.damage = c.damage;
      carrier.damageMax = c.damageMax;
      carrier.variance = c.variance;
      carrier.AttackType = c.type;
      // The start turns a spread of 0 into 1, so the frame has to run after the fields are written
      // and before Setting rolls.
      if (c.started) Frames(1);
      // Setting also replaces the side: the carrier was made for "Player" and must report "Enemy"
      // afterwards.
      carrier.Setting(c.str, c.mag, "Enemy", nullptr);
      lowest = std::min(lowest, carrier.totalDamage);
      highest = std::max(highest, carrier.totalDamage);
      EXPECT_EQ(carrier.shooterTag, "Enemy");
      world.Destroy(carrier.Object());
    }
    EXPECT_GE(lowest, c.low);
    EXPECT_LE(highest, c.high);
    // The rolls must also fill the range, not just stay in it. For 34 to 55 a quarter is 5, so 200
    // shots have to reach 39 or less and 50 or more. For 39 to 40 the quarter is 0 and both values
    // must turn up.
    EXPECT_LE(lowest, c.low + (c.high - c.low) / 4);
    EXPECT_GE(highest, c.high - (c.high - c.low) / 4);
  }
}

struct SideCase {
  const char* shooterTag;
  const char* targetTag;
  bool hurts;
};

TEST_F(Carriers, EachSideHurtsOnlyTheOther) {
  const SideCase cases[] = {{"Player", "Enemy", true},    {"Enemy", "Player", true}, {"Enemy", "Ally", true},
                            {"Player", "Player", false},  {"Player", "Ally", false}, {"Enemy", "Enemy", false},
                            {"Player", "Untagged", false}};
  for (const SideCase& c : cases) {
    SCOPED_TRACE(std::string(c.shooterTag) + " against " + c.targetTag);
    StatusC& target = Character("Target", c.targetTag, Vec3(0.f));
    const Ref<SceneObject> carrier = Handle(Carrier(Vec3(0.f, 1.f, 0.f), c.shooterTag, 10));
    // A fixed step is 0.02 s and a frame 1/64 s, so a single frame may pass without physics. Two
    // frames, 0.031 s, contain at least one step.
    Frames(2);
    EXPECT_EQ(target.health, c.hurts ? 990 : 1000);
    // Only a hit uses the carrier up; one that meets its own side or an untagged object stays.
    EXPECT_EQ(Gone(carrier), c.hurts);
    world.Destroy(target.Object());
    // A carrier that hurt nobody is still at the same place and would touch the next case's
    // target.
    if (carrier) world.Destroy(*carrier);
    Frames(1);
  }
}

TEST_F(Carriers, PopUpsStandAtTheEnemyHitOrAtTheCarrierAndTheTargetFlinchesAway) {
  SceneObject& popup = Template("Pop");
  StatusC& enemy = Character("Wolf", "Enemy", Vec3(0.f));
  auto& flinches = enemy.Object().AddComponent<FlinchLog>();
  BulletStatusC& bite = Carrier(Vec3(0.f, 1.f, -0.5f), "Player", 10);
  bite.Popup = Ref<SceneObject>(popup);
  bite.flinch = true;
  // The hit destroys the carrier, so the plain reference must not be used afterwards; the handle
  // can still be asked whether it is gone.
  const Ref<BulletStatusC> biteRef(bite);
  StatusC& player = Character("Spider", "Player", Vec3(10.f, 0.f, 0.f));
  BulletStatusC& sting = Carrier(Vec3(10.f, 1.f, 0.5f), "Enemy", 10);
  sting.Popup = Ref<SceneObject>(popup);
  Frames(2);
  const auto pops = LiveObjects("Pop");
  ASSERT_EQ(pops.size(), 2u);
  // The enemy's pop-up stands at its own origin, the player's at the carrier that hit it.
  EXPECT_EQ(pops[0]->GetTransform().Position(), Vec3(0.f));
  EXPECT_EQ(pops[1]->GetTransform().Position(), Vec3(10.f, 1.f, 0.5f));
  ASSERT_EQ(flinches.directions.size(), 1u);
  // The direction runs from the carrier to the target: (0, 0, 0) less (0, 1, -0.5) is (0, -1,
  // 0.5), normalized.
  EXPECT_NEAR(glm::length(flinches.directions[0] - SafeNormalize(Vec3(0.f, -1.f, 0.5f))), 0.f, 1e-5f);
  EXPECT_EQ(player.health, 990);
  EXPECT_FALSE(biteRef);
}

TEST_F(Carriers, CarriersNeverReactToTheirShooterOrItsChildren) {
  SceneObject& web = Template("Web");
  StatusC& spider = Character("Spider", "Enemy", Vec3(0.f));
  SceneObject& leg = Place("Leg", Vec3(0.f, 0.5f, 1.f));
  leg.GetTransform().SetParent(&spider.GetTransform());
  leg.AddComponent<SphereCollider>().radius = 0.3f;
  BulletStatusC& shot = Carrier(Vec3(0.f, 0.8f, 0.6f), "Enemy", 10, &spider.Object());
  // Shooter and shot are on the same side, so missing damage would prove little. A web lands on
  // whatever the shot touches, so it would give away a reaction to the body or the leg.
  shot.SpiderWeb = Ref<SceneObject>(web);
  const Ref<SceneObject> alive = Handle(shot);
  Frames(3);
  EXPECT_FALSE(Gone(alive));
  EXPECT_EQ(Live("Web"), 0);
}

struct InflictCase {
  const char* what;
  bool area;
  bool evaded;
  bool inflicted;
};

// A carrier asks its abnormal-state attack after every hit it resolves; an
// area skips it when the hit dealt nothing.
TEST_F(Carriers, AHitInflictsTheCarriersAbnormalStateUnlessAnAreaMissed) {
  const InflictCase cases[] = {{"carrier, hit", false, false, true},
                               {"carrier, evaded", false, true, true},
                               {"area, hit", true, false, true},
                               {"area, evaded", true, true, false}};
  for (const InflictCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both stand within the area's radius, outside the small carrier's sphere.
    StatusC& wolf = Character("Wolf", "Enemy", Vec3(0.8f, 0.f, 0.f));
    // A dodge makes the hit deal nothing, yet the carrier still counts it as resolved. Only the
    // area looks at the damage first.
    wolf.dodge = c.evaded;
    Character("Dog", "Ally", Vec3(-0.8f, 0.f, 0.f));
    // The plain carrier is put on the wolf, since its 0.1 sphere reaches nothing else. The area
    // sits in the middle, 0.8 from wolf and dog, and its 1.5 radius covers both; the dog must
    // still be missing from the log.
    BulletStatusC& carrier = Carrier(Vec3(c.area ? 0.f : 0.8f, 1.f, 0.f), "Player", 10, nullptr, 0.1f);
    carrier.penetrate = true;  // kept, so its log can be read
    if (c.area) carrier.Object().AddComponent<AreaDamageSkillC>().radius = 1.5f;
    const auto& log = carrier.Object().AddComponent<InflictLog>();
    Frames(2);
    EXPECT_EQ(log.targets, c.inflicted ? std::vector<std::string>{"Wolf"} : std::vector<std::string>{});
    // The penetrating carrier survives its hit, so the whole scene is cleared before the next
    // case. The log belongs to that carrier and has to be read before this.
    world.RemoveSceneObjects();
    Frames(1);
  }
}

TEST_F(Carriers, APlayerHitShowsTheEnemyOnItsShootersPanel) {
  StatusC& spider = Character("Spider", "Player", Vec3(20.f, 0.f, 0.f));
  const auto& panel = spider.Object().AddComponent<PanelLog>();
  StatusC& wolf = Character("Wolf", "Enemy", Vec3(0.f), 60);
  const auto& enemyPanel = wolf.Object().AddComponent<PanelLog>();
  Carrier(Vec3(0.f, 1.f, 0.f), "Player", 10, &spider.Object());
  Carrier(Vec3(20.f, 1.f, 0.f), "Enemy", 10, &wolf.Object());
  Frames(2);
  EXPECT_TRUE(enemyPanel.shown.empty());
  ASSERT_EQ(panel.shown.size(), 1u);
  EXPECT_EQ(panel.shown[0].maxHealth, 60);
  EXPECT_EQ(panel.shown[0].object, "Wolf");
  EXPECT_EQ(panel.shown[0].name, "Wolf");
  // The second carrier did hit, so the enemy's empty panel is due to the shooter's side and not to
  // a miss.
  EXPECT_EQ(spider.health, 990);
}

struct DrainCase {
  const char* what;
  int dealt;
  int healed;
  // A plain function pointer suffices because the lambdas in the table capture nothing.
  void (*prepare)(StatusC& target);
};

TEST_F(Carriers, LifeDrainHealsAShareOfTheDamageDealtToALiveTarget) {
  // The share is 10 percent: 250 gives 25, while 5 would give 0.5 and is raised to 1. In the last
  // four cases nothing is dealt, so that minimum must not apply.
  const DrainCase cases[] = {
      {"5 dealt heals at least 1", 5, 1, [](StatusC&) {}},
      {"250 dealt heals 25", 250, 25, [](StatusC&) {}},
      {"evaded", 5, 0, [](StatusC& t) { t.dodge = true; }},
      {"guarded", 5, 0, [](StatusC& t) { t.hiddenStatus.autoGuard = 100; }},
      {"invulnerable", 5, 0, [](StatusC& t) { t.immortal = true; }},
      {"already dead", 5, 0, [](StatusC& t) { t.dead = true; }},
  };
  SceneObject& popup = Template("Pop");
  for (const DrainCase& c : cases) {
    SCOPED_TRACE(c.what);
    StatusC& shooter = Character("Spider", "Player", Vec3(20.f, 0.f, 0.f));
    // Starting well below full health leaves room for the largest heal, 25.
    shooter.health = 100;
    StatusC& target = Character("Wolf", "Enemy", Vec3(0.f));
    c.prepare(target);
    BulletStatusC& bite = Carrier(Vec3(0.f, 1.f, 0.f), "Player", c.dealt, &shooter.Object());
    bite.drainHp = 10;
    bite.Popup = Ref<SceneObject>(popup);
    Frames(2);
    EXPECT_EQ(shooter.health, 100 + c.healed);
    const auto pops = LiveObjects("Pop");
    // The target gets a pop-up in every case, even when nothing was dealt. The second one appears
    // only with a heal, 0.75 above the shooter's origin.
    ASSERT_EQ(pops.size(), c.healed > 0 ? 2u : 1u);
    if (c.healed > 0) {
      EXPECT_EQ(pops[1]->GetTransform().Position(), Vec3(20.f, 0.75f, 0.f));
    }
    for (SceneObject* gone : {&shooter.Object(), &target.Object()}) world.Destroy(*gone);
    for (const SceneObject* pop : pops) world.Destroy(*const_cast<SceneObject*>(pop));
    Frames(1);
  }
}

TEST_F(Carriers, AGoneShooterStillDamagesButDrainsNothing) {
  StatusC& shooter = Character("Spider", "Player", Vec3(20.f, 0.f, 0.f));
  StatusC& target = Character("Wolf", "Enemy", Vec3(0.f));
  Frames(1);
  BulletStatusC& bite = Carrier(Vec3(0.f, 1.f, 0.f), "Player", 50, &shooter.Object());
  bite.drainHp = 100;
  // The shooter goes after the carrier was given its reference and before the carrier's first
  // step, so the hit is resolved with a shooter that no longer exists.
  world.Destroy(shooter.Object());
  Frames(2);
  EXPECT_EQ(target.health, 950);
}

// Both wolves overlap the carrier from its first step; a third walks into
// it two steps later within the same long frame.
TEST_F(Carriers, ASpentCarrierHitsNoMoreInItsFrame) {
  StatusC& first = Character("Wolf", "Enemy", Vec3(0.f));
  StatusC& second = Character("Wolf", "Enemy", Vec3(0.3f, 0.f, 0.f));
  StatusC& late = Character("Wolf", "Enemy", Vec3(-2.5f, 0.f, 0.f));
  late.Object().AddComponent<StepMover>().step = Vec3(1.f, 0.f, 0.f);
  Carrier(Vec3(0.f, 1.f, 0.f), "Player", 10);
  world.Step(0.1);  // five fixed steps
  // The late wolf needs several fixed steps to arrive: from -2.5 it stands at -0.5 after two. With
  // fewer steps in this frame the test would pass without trying that case.
  ASSERT_EQ(world.FixedStepsLastFrame(), 5);
  // Which wolf is hit first does not matter, so the three are added up: 3000 less a single hit of
  // 10.
  EXPECT_EQ(first.health + second.health + late.health, 2990);
}

TEST_F(Carriers, APenetratingCarrierHitsEachObjectOncePerEntry) {
  std::vector<StatusC*> row;
  for (int i = 0; i < 3; ++i) row.push_back(&Character("Wolf", "Enemy", Vec3(3.f * static_cast<float>(i), 0.f, 0.f)));
  // The last one has a second collider, a head in front of its body.
  row[2]->Object().AddComponent<BoxCollider>().center = Vec3(-0.6f, 1.f, 0.f);
  BulletStatusC& spear = Carrier(Vec3(-2.f, 1.f, 0.f), "Player", 10);
  spear.penetrate = true;
  const Ref<SceneObject> alive = Handle(spear);
  // Steps of 0.25 are exact in a float, so the walk ends at 9, clear of the last wolf at 6. Two
  // frames at each place give physics at least one step there.
  for (float x = -2.f; x <= 9.f; x += 0.25f) {
    spear.GetTransform().SetPosition({x, 1.f, 0.f});
    Frames(2);
  }
  // The last wolf's head lies at x 5.4, in front of its body at 6. The spear goes from one
  // collider into the other, and the wolf must still lose only 10.
  for (StatusC* wolf : row) EXPECT_EQ(wolf->health, 990);
  // The spear had left the wolf completely, so coming back is a new entry and costs another 10.
  spear.GetTransform().SetPosition({6.f, 1.f, 0.f});
  Frames(2);
  EXPECT_EQ(row[2]->health, 980);
  EXPECT_FALSE(Gone(alive));
}

class Webs : public CombatTest {
 protected:
  void SetUp() override {
    web = &Template("Web");
    mission = &Place("Director", Vec3(0.f)).AddComponent<FakeWebMission>();
  }
  // Tests place the shot 0.4 from a solid's centre, so it overlaps from the start and needs no
  // motion.
  BulletStatusC& WebShot(const Vec3& at) {
    BulletStatusC& shot = Carrier(at, "Player", 10);
    shot.SpiderWeb = Ref<SceneObject>(*web);
    return shot;
  }
  SceneObject& Solid(const std::string& name, const Vec3& at, const std::string& tag) {
    SceneObject& object = Place(name, at, tag);
    object.AddComponent<BoxCollider>();
    return object;
  }
  SceneObject* web = nullptr;
  FakeWebMission* mission = nullptr;
};

TEST_F(Webs, OutsideMissionFifteenAWebLandsOnWhateverItTouches) {
  mission->mission = 3;
  Solid("Rock", Vec3(0.f), "Untagged");
  const Ref<SceneObject> shot = Handle(WebShot(Vec3(0.f, 0.4f, 0.f)));
  Frames(2);
  ASSERT_EQ(Live("Web"), 1);
  // The web takes the shot's place, not that of the rock it touched.
  EXPECT_EQ(LiveObjects("Web")[0]->GetTransform().Position(), Vec3(0.f, 0.4f, 0.f));
  EXPECT_TRUE(Gone(shot));
}

TEST_F(Webs, InMissionFifteenOnlyACheckPointIsWebbedAndCountedOnce) {
  mission->mission = 15;
  Solid("Ground", Vec3(0.f), "Untagged");
  const Ref<SceneObject> onGround = Handle(WebShot(Vec3(0.f, 0.4f, 0.f)));
  const Ref<SceneObject> stone(Solid("Stone", Vec3(5.f, 0.f, 0.f), "CheckPoint"));
  // Both shots overlap the stone in the same step. The first to be handled webs and removes it,
  // and the other must then find nothing left to count.
  const Ref<SceneObject> first = Handle(WebShot(Vec3(5.f, 0.4f, 0.f)));
  const Ref<SceneObject> second = Handle(WebShot(Vec3(5.f, -0.4f, 0.f)));
  Frames(2);
  EXPECT_FALSE(Gone(onGround));
  EXPECT_EQ(mission->checkPoints, 1);
  EXPECT_EQ(Live("Web"), 1);
  EXPECT_TRUE(Gone(stone));
  // Either shot may be handled first, so the test asks only that exactly one of them is spent.
  EXPECT_NE(Gone(first), Gone(second));
}

TEST_F(Webs, WithoutADirectorWebsLandAsInMissionZero) {
  world.Destroy(mission->Object());
  // The frame completes the director's removal before any shot looks for it.
  Frames(1);
  Solid("Stone", Vec3(0.f), "CheckPoint");
  LogCapture log;
  WebShot(Vec3(0.f, 0.4f, 0.f));
  Frames(2);
  EXPECT_EQ(Live("Web"), 1);
  EXPECT_TRUE(log.Contains("no mission director"));
}

class Areas : public CombatTest {
 protected:
  AreaDamageSkillC& Field(const std::string& side, SceneObject* caster, float duration, int total = 100) {
    // The carrier's own sphere is only 0.1 wide in radius and the targets stand 2 away, so the
    // health they lose comes from the area.
    BulletStatusC& carrier = Carrier(Vec3(0.f), side, total, caster, 0.1f);
    // A spread of 1 keeps a pulse of 100 between 99 and 100, so the total loss tells how many
    // pulses there were.
    carrier.variance = 1;
    AreaDamageSkillC& area = carrier.Object().AddComponent<AreaDamageSkillC>();
    area.duration = duration;
    return area;
  }
  // Game times (from the area's start) at which `target` lost health.
  std::vector<double> PulseTimes(StatusC& target, double seconds) {
    std::vector<double> times;
    int last = target.health;
    double start = -1.0;
    while (start < 0.0 || world.time.time - start < seconds) {
      world.Step(kFrame);
      if (start < 0.0) start = world.time.time;
      if (target.health != last) times.push_back(world.time.time - start);
      last = target.health;
    }
    return times;
  }
};

TEST_F(Areas, AFieldHitsAtOnceThenEachTimeItsTimerRunsOutUntilItGoes) {
  StatusC& wolf = Character("Wolf", "Enemy", Vec3(2.f, 0.f, 0.f), 100000);
  const Ref<SceneObject> area = Handle(Field("Player", nullptr, 3.1f));
  // In frames the pulses fall at 0, 64, 129 and 194. The fourth, at 3.03125 s, just fits into the
  // 3.1 s the field lasts.
  EXPECT_EQ(PulseTimes(wolf, 3.1), (std::vector<double>{0.0, 1.0, 2.015625, 3.03125}));
  EXPECT_TRUE(Gone(area));
  EXPECT_GE(wolf.health, 100000 - 4 * 100);
  EXPECT_LE(wolf.health, 100000 - 4 * 99);
}

TEST_F(Areas, AShorterFieldPulsesFewerTimes) {
  StatusC& wolf = Character("Wolf", "Enemy", Vec3(2.f, 0.f, 0.f), 100000);
  Field("Player", nullptr, 3.0f);
  // A field of 3.0 s is gone before the pulse due at 3.03125 s. Watching for 3.2 s would reveal a
  // fourth one.
  EXPECT_EQ(PulseTimes(wolf, 3.2).size(), 3u);
}

// The target has two colliders and is hit once; the caster stands inside.
TEST_F(Areas, AnEnemyFieldHurtsThePlayerSideOncePerPulseButNeverItsCaster) {
  StatusC& caster = Character("Scorpion", "Enemy", Vec3(0.f));
  StatusC& spider = Character("Spider", "Player", Vec3(2.f, 0.f, 0.f), 100000);
  spider.Object().AddComponent<BoxCollider>().center = Vec3(0.f, 0.3f, 0.f);
  StatusC& ally = Character("Dog", "Ally", Vec3(-2.f, 0.f, 0.f), 100000);
  AreaDamageSkillC& area = Field("Enemy", &caster.Object(), 0.f, 1000);
  area.Object().GetComponent<BulletStatusC>()->variance = 15;
  Frames(1);
  EXPECT_EQ(caster.health, 1000);
  // One hit of 1000 with a spread of 15 takes at least 850 and less than 1150. Two hits would take
  // at least 1700, so the upper bound proves that the second collider adds none.
  EXPECT_GE(100000 - spider.health, 850);
  EXPECT_LE(100000 - spider.health, 1149);
  EXPECT_LT(ally.health, 100000);
}

TEST_F(Areas, AnAreaWithoutACarrierIsRemovedAtStart) {
  SceneObject& bare = Place("Field", Vec3(0.f));
  bare.AddComponent<AreaDamageSkillC>();
  const Ref<SceneObject> area(bare);
  // Only the object without a BulletStatusC is in the world; the area must remove itself in its
  // first frame and say why.
  LogCapture log;
  Frames(1);
  EXPECT_TRUE(Gone(area));
  EXPECT_TRUE(log.Contains("needs a carrier"));
}

class Volleys : public CombatTest {
 protected:
  BulletMultipleSpawnC& Volley(float delay) {
    SceneObject& dart = Template("Dart");
    dart.AddComponent<BulletStatusC>();
    SceneObject& point = Place("Muzzle", Vec3(1.f, 2.f, 3.f));
    // The carrier waits at height 50, away from the muzzle, so a dart's position shows whether it
    // came from the spawn point. The 7 in playerAttack is a mark that the darts must inherit.
    BulletStatusC& carrier = Carrier(Vec3(0.f, 50.f, 0.f), "Enemy", 0, &point);
    carrier.playerAttack = 7;
    auto& volley = carrier.Object().AddComponent<BulletMultipleSpawnC>();
    volley.spawnPrefab = Ref<SceneObject>(dart);
    volley.randomSpawnPoint = {Ref<Transform>(point.GetTransform())};
    volley.continuousDelay = delay;
    return volley;
  }
  std::vector<double> SpawnTimes(BulletMultipleSpawnC& spawner, int frames) {
    // The spawner removes itself during the loop, so a handle is taken first and the reference is
    // not used after that.
    const Ref<SceneObject> volley = Handle(spawner);
    std::vector<double> times;
    double start = -1.0;
    int seen = 0;
    for (int i = 0; i < frames; ++i) {
      world.Step(kFrame);
      if (start < 0.0) start = world.time.time;
      for (; seen < Live("Dart"); ++seen) times.push_back(world.time.time - start);
    }
    // The volley's own end rules out darts that would come after the last frame watched.
    EXPECT_TRUE(Gone(volley));
    return times;
  }
};

TEST_F(Volleys, AVolleySpawnsEachCarrierOneDelayAfterTheLastThenGoes) {
  BulletMultipleSpawnC& volley = Volley(0.5f);
  // 32, 65 and 98 frames. The first dart waits for the delay as well, and each later one comes 33
  // frames after the one before.
  EXPECT_EQ(SpawnTimes(volley, 120), (std::vector<double>{0.5, 1.015625, 1.53125}));
  const auto darts = LiveObjects("Dart");
  const BulletStatusC& dart = *darts[0]->GetComponent<BulletStatusC>();
  EXPECT_EQ(dart.shooterTag, "Enemy");
  EXPECT_EQ(dart.playerAttack, 7);
  EXPECT_EQ(darts[0]->GetTransform().Position(), Vec3(1.f, 2.f, 3.f));
}

TEST_F(Volleys, WithoutADelayItSpawnsOneAFrameFromTheFirst) {
  BulletMultipleSpawnC& volley = Volley(0.f);
  // Five frames are run for three darts, so a fourth one in the next frame would be caught.
  EXPECT_EQ(SpawnTimes(volley, 5), (std::vector<double>{0.0, kFrame, 2 * kFrame}));
}

TEST_F(Volleys, AVolleyWithoutSpawnPointsIsRemovedAtStart) {
  BulletMultipleSpawnC& volley = Volley(0.5f);
  // The list is emptied before the first frame, so the start already finds it empty. The 0.5 s
  // delay shows that the removal does not wait for a spawn.
  volley.randomSpawnPoint.clear();
  const Ref<SceneObject> gone = Handle(volley);
  Frames(1);
  EXPECT_TRUE(Gone(gone));
}

class Companions : public CombatTest {};

TEST_F(Companions, AShotFliesStraightAtItsSpeedAndEndsAfterItsDuration) {
  BulletStatusC& carrier = Carrier(Vec3(0.f, 5.f, 0.f), "Player", 10);
  // Turning 90 degrees about y points forward along +x, so all the flight shows in x and z must
  // stay at 0.
  carrier.GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
  carrier.Object().AddComponent<BulletShotC>();
  Until(0.5);
  const Vec3 at = carrier.GetTransform().Position();
  // At 20 per second, half a second makes 10. The window runs from two frames' travel short,
  // 9.375, up to 10, so it does not matter in which frame the motion begins.
  EXPECT_NEAR(at.x, 10.f - 20.f * static_cast<float>(kFrame), 20.f * static_cast<float>(kFrame) + 1e-3f);
  EXPECT_NEAR(at.z, 0.f, 1e-4f);
  Until(1.0 + 2 * kFrame);
  EXPECT_EQ(Live("Carrier"), 0);
}

TEST_F(Companions, AHitVolumeFollowsItsShooterAndEndsAtAWall) {
  SceneObject& spider = Place("Spider", Vec3(0.f, 0.f, 4.f), "Player");
  BulletStatusC& bite = Carrier(Vec3(1.f, 0.5f, 0.f), "Player", 10, &spider);
  auto& volume = bite.Object().AddComponent<BulletSetParentC>();
  // A long duration, so that only the wall can end the volume within this test.
  volume.duration = 5.f;
  Frames(1);
  // The carrier's starting position is taken as an offset from the shooter: (1, 0.5, 0) with the
  // shooter at z 4 gives z 4, and the offset stays as the shooter moves.
  EXPECT_EQ(bite.GetTransform().Position(), Vec3(1.f, 0.5f, 4.f));
  spider.GetTransform().SetPosition({0.f, 0.f, 8.f});
  Frames(1);
  EXPECT_EQ(bite.GetTransform().Position(), Vec3(1.f, 0.5f, 8.f));
  SceneObject& wall = Place("Wall", Vec3(1.f, 0.5f, 12.f), "Wall");
  wall.AddComponent<BoxCollider>();
  // Moving the shooter to z 12 carries the volume right onto the wall.
  spider.GetTransform().SetPosition({0.f, 0.f, 12.f});
  Frames(2);
  EXPECT_EQ(Live("Carrier"), 0);
}

TEST_F(Companions, AHazardHurtsThePlayerOncePerEntry) {
  SceneObject& thorns = Place("Thorns", Vec3(0.f));
  auto& zone = thorns.AddComponent<BoxCollider>();
  zone.size = Vec3(2.f);
  zone.isTrigger = true;
  thorns.AddComponent<DamageAreaC>();
  StatusC& spider = Character("Spider", "Player", Vec3(5.f, 0.f, 0.f));
  spider.Object().AddComponent<SphereCollider>().center = Vec3(0.f, 0.3f, 0.f);
  spider.Object().AddComponent<Rigidbody>().isKinematic = true;
  // The box reaches from -1 to 1. The spider enters at 0, is still inside at 0.2, leaves at 5 and
  // enters again at 0: two entries, so 50 each make up the loss of 100.
  for (float x : {0.f, 0.2f, 5.f, 0.f}) {
    spider.GetTransform().SetPosition({x, -0.5f, 0.f});
    Frames(3);
  }
  EXPECT_EQ(spider.health, 900);
}

TEST_F(Companions, ATimedRemovalHoldsEvenWhenItsComponentIsSwitchedOff) {
  SceneObject& carcass = Place("Carcass", Vec3(0.f));
  auto& timer = carcass.AddComponent<DestroyObjectC>();
  timer.duration = 0.5f;
  Frames(1);
  // The countdown was set going in the first frame, and switching the component off afterwards
  // must not stop it.
  timer.SetEnabled(false);
  Until(0.6);
  EXPECT_EQ(Live("Carcass"), 0);
}

}  // namespace
}  // namespace prowl::test
