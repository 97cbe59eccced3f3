// The player's attack controller on a headless world at 1/64 s frames: combo
// timing, the empty slot, movement control, skill costs and timing, flinch,
// the special-attack button, the input gate and the set-up.

#include <gtest/gtest.h>

#include <memory>

#include "CombatFixture.h"
#include "combat/AttackTriggerC.h"
#include "game/SharedWorldValues.h"
#include "movement/CharacterMotorC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace prowl::test {

// Counts the messages a skill sends to the creature.
class SkillMessageLog : public Component {
  PROWL_COMPONENT(SkillMessageLog, Component)
 public:
  int heard = 0;
  void Roar() { ++heard; }
  // A skill sends its message by name, so the string registered here must equal the one a test
  // puts into sendMsg.
  static void Register(TypeBuilder<SkillMessageLog>& t) { t.Method("Roar", &SkillMessageLog::Roar); }
};

namespace {

constexpr uint64_t kSource = 42;  // the test's virtual input source

// Only a name and a length are filled in. The timing tests rely on the length, and the state
// machine test relies on the name to match a state.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length) {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetName(name);
  clip->length = length;
  return clip;
}

class AttackController : public CombatTest {
 protected:
  // The two freeze flags belong to the world's shared values, not to the player, so they are
  // cleared before and after a test and cannot carry over. Both templates get a BulletStatusC
  // before any player refers to them.
  void SetUp() override {
    SharedWorldValues::Of(world).freezeAll = SharedWorldValues::Of(world).freezePlayer = false;
    bite = &Template("Bite");
    bite->AddComponent<BulletStatusC>();
    spark = &Template("Spark");
    spark->AddComponent<BulletStatusC>();
  }
  void TearDown() override {
    SharedWorldValues::Of(world).freezeAll = SharedWorldValues::Of(world).freezePlayer = false;
  }

  // The creature at the origin facing +z with three 0.6 s swings on the clip
  // path; `configure` runs before the controller's set-up.
  AttackTriggerC& Player(const std::function<void(AttackTriggerC&)>& configure = {}) {
    status = &Character("Spider", "Player", Vec3(0.f));
    SceneObject& self = status->Object();
    self.SetActive(false);  // the controller's set-up waits for the configuration
    self.AddComponent<CharacterController>().center = Vec3(0.f, 1.f, 0.f);
    motor = &self.AddComponent<CharacterMotorC>();
    motor->SetEnabled(false);  // nothing moves the creature but the lunge
    self.AddComponent<Animation>();
    SceneObject& point = Place("AttackPoint", Vec3(0.f, 0.5f, 1.f));
    point.GetTransform().SetParent(&self.GetTransform());
    AttackTriggerC& attack = self.AddComponent<AttackTriggerC>();
    attack.attackPoint = Ref<Transform>(point.GetTransform());
    attack.attackPrefab = Ref<SceneObject>(*bite);
    // Immobile is the default here, so a test that wants the lunge or free walking has to ask for
    // it in configure.
    attack.whileAttack = whileAtk::Immobile;
    // Clips are appended while the slots take entries 0 to 2, so a second player in the same test
    // needs swings emptied first; Reset does that.
    for (int i = 0; i < 3; ++i) swings.push_back(Clip("swing" + std::to_string(i), 0.6f));
    for (int i = 0; i < 3; ++i)
      attack.attackCombo[static_cast<size_t>(i)] = AssetRef<AnimationClip>(swings[static_cast<size_t>(i)]);
    SkillSetting& web = attack.skill[0];
    web.skillPrefab = Ref<SceneObject>(*spark);
    web.skillAnimation = AssetRef<AnimationClip>(Clip("cast", 0.5f));
    // Two seconds are 128 frames, the count on which the special-button test builds its fill
    // values.
    web.attackButtonDelay = 2.f;
    // This comes after all the values above, so a test can change clip lengths, blank a slot or
    // drop the attack point, and before SetActive, so the set-up sees the result.
    if (configure) configure(attack);
    self.SetActive(true);
    return attack;
  }
  void Hold(bool held) { world.System<InputSystem>().SetVirtualKey(kSource, KeyCode::A, held); }
  // The button is down for one frame only. The release is set but not stepped, so on return the
  // world still stands at the frame that saw the press, and callers can read that frame's time,
  // mana and casting state.
  void PressFire2() {
    world.System<InputSystem>().SetVirtualButton(kSource, "Fire2", true);
    Frames(1);
    world.System<InputSystem>().SetVirtualButton(kSource, "Fire2", false);
  }
  // Game times at which carriers of `name` appeared, over `frames` frames.
  std::vector<double> SpawnTimes(const std::string& name, int frames, const std::function<void(int)>& each = {}) {
    std::vector<double> times;
    int seen = Live(name);
    for (int i = 0; i < frames; ++i) {
      // The callback runs before the step, so each(i) sees the world after i frames have passed,
      // not i + 1.
      if (each) each(i);
      world.Step(kFrame);
      for (; seen < Live(name); ++seen) times.push_back(world.time.time);
      // When carriers vanish the count drops with them, so that the next one to appear is still
      // noticed.
      seen = std::min(seen, Live(name));
    }
    return times;
  }
  // A fresh start for the next case of a table.
  void Reset(AttackTriggerC& attack) {
    // The player goes first, then whatever it spawned, so the next case counts carriers from zero.
    world.Destroy(attack.Object());
    for (const std::string& name : {std::string("Bite"), std::string("Spark")}) {
      for (const SceneObject* object : LiveObjects(name)) world.Destroy(*const_cast<SceneObject*>(object));
    }
    // A key left down would make the next player attack from its first frames. The frame that
    // follows lets the release and the removals take effect.
    Hold(false);
    Frames(1);
    swings.clear();
  }
  // Makes times relative to the first one. An empty list gives an empty list, because front() is
  // read only inside the loop; a caller may therefore check the size afterwards.
  static std::vector<double> From(const std::vector<double>& times) {
    std::vector<double> out;
    for (double t : times) out.push_back(t - times.front());
    return out;
  }

  SceneObject* bite = nullptr;
  SceneObject* spark = nullptr;
  // These pointers belong to the newest player. After Reset they are stale until Player is called
  // again.
  StatusC* status = nullptr;
  CharacterMotorC* motor = nullptr;
  std::vector<std::shared_ptr<AnimationClip>> swings;
};

TEST_F(AttackController, HoldingAttackChainsThreeSwingsPausesThenStartsOver) {
  AttackTriggerC& attack = Player();
  Frames(1);
  Hold(true);
  // The key is first seen in the frame still to come, so the press counts from one frame ahead of
  // the current time.
  const double pressed = world.time.time + kFrame;
  // The press falls in frame 1 and the hits in frames 8, 26, 44 and 91, so 100 frames take in the
  // fourth hit and stop before a fifth.
  const std::vector<double> hits = SpawnTimes("Bite", 100);
  ASSERT_GE(hits.size(), 4u);
  // Seven frames of 1/64 s. Multiples of 1/64 are exact in binary, which is why these times can be
  // compared without a tolerance.
  EXPECT_DOUBLE_EQ(hits[0] - pressed, 0.109375);
  // Swings 0.28125 s apart, each hitting 0.109375 s after it starts; after the
  // third the 0.6 s clip plays out before swing 0 comes again.
  EXPECT_EQ(From(hits), (std::vector<double>{0.0, 0.28125, 0.5625, 1.296875}));
  EXPECT_EQ(attack.c, 1);
}

// The animator plays 1.0 s clips in the swing states; the combo slots' own
// clips only name the states. The pause after the last swing is the
// animator's clip less 0.3 s: the same timing as the clip path's 0.7 s clips.
TEST_F(AttackController, OnTheStateMachinePathTheComboPausesForTheAnimatorsClipLessAFade) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorLayerDef& base = controller->layers.emplace_back();
  base.name = "Base Layer";
  // The swing states carry the names that Player gives its clips. Their takes have another length,
  // so the result shows which of the two clips sets the pause.
  for (const std::string name : {"Idle", "swing0", "swing1", "swing2"}) {
    AnimatorStateDef& state = base.states.emplace_back();
    state.name = name;
    state.fullPath = "Base Layer." + name;
    // The controller is built by hand, so both hashes must be filled in here from the same strings
    // as the names.
    state.nameHash = StringToHash(state.name);
    state.fullPathHash = StringToHash(state.fullPath);
    state.motions.push_back({AssetRef<AnimationClip>(Clip(name + "-take", 1.f))});
  }
  std::vector<std::vector<double>> combos;
  for (const bool stateMachine : {false, true}) {
    SCOPED_TRACE(stateMachine ? "state machine, 1.0 s" : "clips, 0.7 s");
    AttackTriggerC& attack = Player([&](AttackTriggerC& a) {
      if (!stateMachine) {
        // The slots refer to these same clip objects, so a change of length here reaches the
        // combo.
        for (auto& swing : swings) swing->length = 0.7f;
        return;
      }
      a.useMecanim = true;
      a.Object().AddComponent<Animator>().runtimeAnimatorController = AssetRef<AnimatorController>(controller);
      a.Object().AddComponent<PlayerMecanimAnimationC>();
    });
    Frames(1);
    Hold(true);
    combos.push_back(From(SpawnTimes("Bite", 100)));
    ASSERT_GE(combos.back().size(), 4u);
    Reset(attack);
  }
  // The clip path ran first with 0.7 s clips, the state machine second with 1.0 s takes; 1.0 less
  // 0.3 is 0.7, so the two lists must be identical.
  EXPECT_EQ(combos[0], combos[1]);
}

TEST_F(AttackController, ComingBackWithinHalfASecondOfNextFireGoesOnLaterStartsOver) {
  // The gaps lie 0.05 s to either side of the half second. That is more than three frames, so
  // rounding to whole frames cannot push a case over the limit.
  for (double gap : {0.45, 0.55}) {
    SCOPED_TRACE(gap);
    AttackTriggerC& attack = Player();
    Frames(1);
    Hold(true);
    while (Live("Bite") == 0) Frames(1);
    Hold(false);
    // The gap counts from nextFire, not from the release of the key or from the hit.
    Until(attack.nextFire + gap);
    Hold(true);
    while (Live("Bite") < 2) Frames(1);
    Hold(false);
    EXPECT_EQ(attack.c, gap < 0.5 ? 2 : 1);
    Reset(attack);
  }
}

TEST_F(AttackController, AnEmptySlotTakesBackItsRequestAndNothingSwingsUnasked) {
  AttackTriggerC& attack = Player([](AttackTriggerC& a) { a.attackCombo[2] = {}; });
  Frames(1);
  LogCapture log;
  Hold(true);
  int most = 0;
  for (int i = 0; i < 128; ++i) {
    Frames(1);
    // The peak is taken after every frame, so a request count that climbed for a while and fell
    // back would still show.
    most = std::max(most, attack.conCombo);
  }
  Hold(false);
  const int hitsWhileHeld = Live("Bite");
  // Two more seconds with the key up: a request left over from the hold would swing in this time
  // and raise the number of hits.
  Frames(128);
  EXPECT_LE(most, 1);
  EXPECT_EQ(Live("Bite"), hitsWhileHeld);
  EXPECT_TRUE(log.Contains("Please assign attack animation in Attack Combo"));
}

TEST_F(AttackController, EachMovementModeTakesOrLeavesControlDuringASwing) {
  struct Case {
    whileAtk mode;
    bool controlDuringSwing;
    float lunge;
  };
  for (const Case& c : {Case{whileAtk::MeleeFwd, false, 1.015625f}, Case{whileAtk::Immobile, false, 0.f},
                        Case{whileAtk::WalkFree, true, 0.f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    AttackTriggerC& attack = Player([&](AttackTriggerC& a) { a.whileAttack = c.mode; });
    Frames(1);
    Hold(true);
    Frames(2);
    // Two frames are enough to start a swing and far less than the 18 frames to the next one, so
    // the lunge measured below is that of a single swing.
    Hold(false);
    EXPECT_EQ(motor->canControl, c.controlDuringSwing);
    Frames(40);
    EXPECT_TRUE(motor->canControl);
    EXPECT_NEAR(attack.GetTransform().Position().z, c.lunge, 1e-3f);
    Reset(attack);
  }
}

TEST_F(AttackController, ASkillCostsItsManaLessTheReduction) {
  struct Case {
    int manaCost, mpReduce;
    float mana, left;
  };
  // 10 less 30% costs 7 and leaves 93. A reduction of 150% makes the skill free but gives no mana
  // back. 15 less 33% is 10.05 and costs 10; rounding the reduction of 4.95 down first would cost
  // 11. With 6.9 mana a cost of 7 cannot be paid, so nothing is taken.
  for (const Case& c :
       {Case{10, 30, 100.f, 93.f}, Case{10, 150, 100.f, 100.f}, Case{15, 33, 100.f, 90.f}, Case{10, 30, 6.9f, 6.9f}}) {
    SCOPED_TRACE(std::to_string(c.manaCost) + " less " + std::to_string(c.mpReduce) + "% from " +
                 std::to_string(c.mana));
    AttackTriggerC& attack = Player([&](AttackTriggerC& a) { a.skill[0].manaCost = c.manaCost; });
    status->hiddenStatus.mpReduce = c.mpReduce;
    status->mana = c.mana;
    Frames(1);
    PressFire2();
    EXPECT_FLOAT_EQ(status->mana, c.left);
    // Unchanged mana has two meanings: the skill was refused, or it was free. Only a reduction of
    // 100% or more makes it free.
    EXPECT_EQ(attack.isCasting, c.left < c.mana || c.mpReduce >= 100);
    Frames(60);
    Reset(attack);
  }
}

TEST_F(AttackController, ACastSetsNextFireSpawnsAfterItsCastTimeAndGivesControlBackAfterItsDelay) {
  AttackTriggerC& attack = Player();
  Frames(1);
  PressFire2();
  const double cast = world.time.time;
  EXPECT_NEAR(attack.nextFire, cast + 0.3, 1e-5);
  EXPECT_FALSE(motor->canControl);
  // Frame 24 is stepped 25/64 s after the cast, about 0.39 s. That is past nextFire and before the
  // spawn at 0.5 s, so it is the running cast that refuses the second press.
  std::vector<double> sparks = SpawnTimes("Spark", 60, [&](int frame) {
    // A second press while the first cast runs is ignored.
    world.System<InputSystem>().SetVirtualButton(kSource, "Fire2", frame == 24);
    // After 51 frames, 0.797 s, control is still withheld; after 52, 0.8125 s, it is back. The
    // limit between them is 0.8 s, the 0.5 s cast plus the 0.3 s delay.
    if (frame == 51) {
      EXPECT_FALSE(motor->canControl);
    }
    if (frame == 52) {
      EXPECT_TRUE(motor->canControl);
    }
  });
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_DOUBLE_EQ(sparks[0] - cast, 0.5);
  // One payment of 10, so the ignored press cost nothing either.
  EXPECT_FLOAT_EQ(status->mana, 90.f);
}

TEST_F(AttackController, ASilencedCreaturePaysAtTheButtonSendsTheMessageAndCastsNothing) {
  AttackTriggerC& attack = Player([](AttackTriggerC& a) { a.skill[0].sendMsg = "Roar"; });
  auto& roars = attack.Object().AddComponent<SkillMessageLog>();
  status->silence = true;
  Frames(1);
  PressFire2();
  // Fire2 is refused before any mana is taken, while the direct call below pays and sends the
  // message although no carrier follows.
  EXPECT_FLOAT_EQ(status->mana, 100.f);
  attack.specialAttack0();
  Frames(60);
  EXPECT_FLOAT_EQ(status->mana, 90.f);
  EXPECT_EQ(roars.heard, 1);
  EXPECT_EQ(Live("Spark"), 0);
}

TEST_F(AttackController, AHitFlinchesForAMomentAndTheWorldFreezeLeavesOnlyTheVoice) {
  auto voice = std::make_shared<AudioClip>();
  // 100 samples at 100 per second last one second, so the first voice is still playing when the
  // second starts and the two can be counted together.
  voice->sampleRate = 100;
  voice->samples.assign(100, 0.f);
  AttackTriggerC& attack = Player([&](AttackTriggerC& a) { a.sound.hurtVoice = AssetRef<AudioClip>(voice); });
  Frames(1);
  attack.Flinch(Vec3(0.f, 0.f, 1.f));
  EXPECT_TRUE(attack.flinch);
  EXPECT_TRUE(motor->canControl);
  const double hit = world.time.time;
  while (attack.flinch) Frames(1);
  // Thirteen frames, the first frame time past 0.2 s.
  EXPECT_DOUBLE_EQ(world.time.time - hit, 0.203125);
  AudioSource* source = attack.GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->OneShotsPlaying(), 1);
  SharedWorldValues::Of(world).freezePlayer = true;
  attack.Flinch(Vec3(0.f));
  EXPECT_FALSE(attack.flinch);
  EXPECT_EQ(source->OneShotsPlaying(), 2);
  SharedWorldValues::Of(world).freezePlayer = false;
  // A dead creature neither flinches nor cries out. No frame passes after the second voice, so the
  // count of two can only change through this call.
  status->health = 0;
  attack.Flinch(Vec3(0.f));
  EXPECT_EQ(source->OneShotsPlaying(), 2);
}

TEST_F(AttackController, TheSpecialButtonStaysOffForItsDelayWhileItsFillRises) {
  SceneObject& widget = Place("Special", Vec3(0.f));
  Image& fill = widget.AddComponent<Image>();
  Button& button = widget.AddComponent<Button>();
  AttackTriggerC& attack = Player([&](AttackTriggerC& a) { a.specialAtkBtn = Ref<SceneObject>(widget); });
  Frames(1);
  // The button is called directly, without a frame in between, so the switch-off and the empty
  // fill must happen inside the call itself.
  attack.specialAttack0();
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(static_cast<float>(fill.fillAmount), 0.f);
  // Frames 1 to 127 show the fill at frame/128 with the button off; frame 64 gives 0.5. The 128th
  // frame completes the 2 s and switches the button on.
  for (int frame = 1; frame < 128; ++frame) {
    Frames(1);
    ASSERT_FALSE(button.interactable) << frame;
    ASSERT_NEAR(static_cast<float>(fill.fillAmount), static_cast<float>(frame) / 128.f, 1e-5f);
  }
  Frames(1);
  EXPECT_TRUE(button.interactable);
  EXPECT_FLOAT_EQ(static_cast<float>(fill.fillAmount), 1.f);
}

TEST_F(AttackController, EveryBlockingFlagStopsAttacksSkillsLungeAndAim) {
  struct Flag {
    const char* what;
    std::function<void(AttackTriggerC&, StatusC&, bool)> set;
  };
  const Flag flags[] = {
      {"freeze", [](AttackTriggerC& a, StatusC&, bool on) { a.freeze = on; }},
      {"atkDelay", [](AttackTriggerC& a, StatusC&, bool on) { a.atkDelay = on; }},
      {"flinch", [](AttackTriggerC& a, StatusC&, bool on) { a.flinch = on; }},
      {"status freeze", [](AttackTriggerC&, StatusC& s, bool on) { s.freeze = on; }},
      {"freezeAll",
       [](AttackTriggerC& attack, StatusC&, bool on) { SharedWorldValues::Of(attack.GetWorld()).freezeAll = on; }},
      {"freezePlayer",
       [](AttackTriggerC& attack, StatusC&, bool on) { SharedWorldValues::Of(attack.GetWorld()).freezePlayer = on; }},
  };
  for (const Flag& flag : flags) {
    SCOPED_TRACE(flag.what);
    AttackTriggerC& attack = Player([](AttackTriggerC& a) { a.whileAttack = whileAtk::MeleeFwd; });
    Frames(1);
    // The lunge is switched on by hand, since no swing can start it while the flag blocks attacks.
    attack.meleefwd = true;
    flag.set(attack, *status, true);
    Hold(true);
    PressFire2();
    Frames(3);
    Hold(false);
    EXPECT_FALSE(attack.isCasting);
    EXPECT_EQ(attack.GetTransform().Position().z, 0.f);
    // The two world flags outlive the player, so they must be cleared before the next case.
    flag.set(attack, *status, false);
    Reset(attack);
  }
}

TEST_F(AttackController, WithoutAnAttackPointTheControllerStaysInert) {
  // The capture starts before Player, because the message may already come while the object is
  // activated.
  LogCapture log;
  AttackTriggerC& attack = Player([](AttackTriggerC& a) { a.attackPoint = {}; });
  Frames(1);
  EXPECT_TRUE(log.Contains("Please assign Attack Point"));
  EXPECT_TRUE(attack.freeze);
  // The set-up's own freeze is lifted, so what follows shows that the missing point alone stops
  // attacks and skills, even the special button, which here takes no mana.
  attack.freeze = false;  // leaving water clears it
  Hold(true);
  Frames(30);
  attack.specialAttack0();
  Frames(60);
  EXPECT_EQ(Live("Bite") + Live("Spark"), 0);
  EXPECT_FLOAT_EQ(status->mana, 100.f);
}

TEST_F(AttackController, TouchDrainAddsToEveryMeleeCarrier) {
  bite->GetComponent<BulletStatusC>()->drainHp = 5;
  Player();
  status->hiddenStatus.drainTouch = 20;
  Frames(1);
  Hold(true);
  while (Live("Bite") == 0) Frames(1);
  // The template's own 5 plus the creature's 20: the touch drain is added to the carrier's value
  // and does not replace it.
  EXPECT_EQ(LiveObjects("Bite")[0]->GetComponent<BulletStatusC>()->drainHp, 25);
}

}  // namespace
}  // namespace prowl::test
