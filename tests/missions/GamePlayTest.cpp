// The player's mission actions on a level built in code: eating with the
// action bar, picking up and carrying, reaching allies by mission index and
// bringing allies in.

#include "MissionLevel.h"
#include "combat/AttackTriggerC.h"

#include "game/AllyAi.h"
#include "game/AttackController.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/JsonFile.h"

namespace prowl::test {

// Partners that other parts of the game build, found by their interfaces.
class AllyAiStandIn : public Component, public AllyAi {
  PROWL_COMPONENT(AllyAiStandIn, Component)
 public:
  Ref<Transform> master;
  Transform* Master() const override { return master.Get(); }
  void SetMaster(Transform* followed) override { master = Ref<Transform>(followed); }
  static void Register(TypeBuilder<AllyAiStandIn>&) {}
};

namespace {

class GamePlayTest : public MissionLevel {
 protected:
  GamePlayTest() {
    Json json;
    std::string error;
    // Binds only the two keys these tests press.
    EXPECT_TRUE(ParseContentJson(R"({"gameKeys": ["E", "P"]})", json, error)) << error;
    InputBindings bindings;
    EXPECT_TRUE(InputBindings::Parse(json, bindings, error)) << error;
    world.System<InputSystem>().SetBindings(std::move(bindings));
  }

  // A level at `mission` whose creature has a trigger volume and a pick point.
  void Level(int mission, std::function<void()> extra = {}) {
    // Stored before the level is built and started, so both steps run with this mission as the
    // current one.
    store.SetInt(stored::kCurrentQuest, mission);
    // Gives the indices 0 to 21; 21 is the highest mission used below.
    std::vector<MissionSpec> missions(22, MissionSpec{"", 9, 9, 9});
    Build(missions);
    SceneObject& spider = status->Object();
    // Kinematic, so the physics does not push the creature and offsets measured from it stay true.
    // The sphere is a trigger: it reports the bodies it overlaps without blocking them.
    spider.AddComponent<Rigidbody>().isKinematic = true;
    spider.AddComponent<SphereCollider>().isTrigger = true;
    SceneObject& pickPoint = world.CreateObject("PickPoint", &spider.GetTransform());
    pickPoint.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    game->PickPoint = &pickPoint.GetTransform();
    // Runs once the creature and its pick point exist, but before the first frame and StartGame,
    // so objects added here are in place when the mission starts.
    if (extra) extra();
    Frame();
    director->StartGame();
  }
  // The offset is from the creature, so a small one puts the box inside its trigger volume. The
  // tag also serves as the object's name.
  SceneObject& Body(const char* tag, Vec3 offset) {
    SceneObject& body = world.CreateObject(tag);
    body.SetTag(tag);
    body.AddComponent<BoxCollider>();
    body.GetTransform().SetPosition(status->GetTransform().Position() + offset);
    return body;
  }
  void Key(KeyCode key, bool down) { world.System<InputSystem>().SetKey(key, down); }
  float Fill() const { return game->ActionBar->fillAmount; }
};

TEST_F(GamePlayTest, EatingFillsTheBarAtPointThreePerSecondAndTheMealCountsPastPointNine) {
  Level(0);
  status->health = 50;  // well below the caps (120 / 80), so the meal's +30 / +50 show
  status->mana = 10.f;
  // A Ref reads as null once its object is destroyed, which is how the test sees the carcass gone.
  Ref<SceneObject> carcass = &Body("dead", {0.5f, 0.f, 0.f});
  // A frame is 1/64 s and a physics step 1/50 s, so one frame may pass without a step. Two frames
  // last about 0.031 s and hold at least one.
  Frames(2);
  EXPECT_TRUE(game->eat->ActiveSelf());
  EXPECT_FALSE(game->pickBtn->ActiveSelf());
  Key(KeyCode::E, true);
  Frames(64);  // 1 s: 50 fixed steps
  EXPECT_TRUE(game->Action);
  EXPECT_TRUE(game->ActionBar->Object().ActiveSelf());
  EXPECT_FALSE(game->eat->ActiveSelf());  // gone while the meal lasts
  EXPECT_FALSE(director->Joystick->ActiveSelf());
  // Each physics step adds 0.3 * 0.02 = 0.006, so the tolerance allows one step more or less.
  EXPECT_NEAR(Fill(), 0.3f, 0.0061f);
  // Together 192 frames, or 150 steps: 150 * 0.006 = 0.9, which reaches the threshold without
  // passing it. The three frames after this carry the bar over.
  Frames(128);  // 3 s
  EXPECT_EQ(MissionProgress::Of(world).EatCount, 0);
  Frames(3);
  EXPECT_EQ(MissionProgress::Of(world).EatCount, 1);
  EXPECT_EQ(carcass, nullptr);
  EXPECT_EQ(status->exp, 30);
  EXPECT_EQ(status->health, 80);
  EXPECT_FLOAT_EQ(status->mana, 60.f);
  EXPECT_FALSE(game->Action);
  EXPECT_FALSE(game->triger);
  EXPECT_EQ(Fill(), 0.f);
  EXPECT_FALSE(game->ActionBar->Object().ActiveSelf());
  EXPECT_FALSE(game->eat->ActiveSelf());
  EXPECT_TRUE(director->Joystick->ActiveSelf());
}

// A meal starts once: a held key or a new press neither starts it again (the
// creature does not turn back to the carcass, a bar hidden by leaving stays
// hidden) nor counts it twice.
TEST_F(GamePlayTest, HoldingOrPressingAgainDoesNotRestartTheMeal) {
  Level(0);
  status->health = 50;
  SceneObject& carcass = Body("dead", {0.5f, 0.f, 0.f});
  Frames(2);
  Key(KeyCode::E, true);
  Frames(64);
  ASSERT_TRUE(game->Action);
  const float fill = Fill();
  status->GetTransform().SetForward({0.f, 0.f, -1.f});  // looks away from the carcass
  // The release gets a frame of its own, so the key going down again counts as a new press.
  Key(KeyCode::E, false);
  Frame();
  Key(KeyCode::E, true);
  Frame();
  EXPECT_GT(Fill(), fill);
  EXPECT_NEAR(status->GetTransform().Forward().z, -1.f, 1e-4f) << "a new press turned it to the carcass again";

  // Far outside the trigger volume. Four frames hold about three physics steps, enough for the
  // leaving to be noticed and the bar hidden.
  carcass.GetTransform().SetPosition({50.f, 0.f, 50.f});
  Frames(4);
  carcass.GetTransform().SetPosition(status->GetTransform().Position() + Vec3(0.5f, 0.f, 0.f));
  Key(KeyCode::E, false);
  Frame();
  Key(KeyCode::E, true);
  Frame();
  EXPECT_FALSE(game->ActionBar->Object().ActiveSelf()) << "a new press started the meal again";
  Frames(200);
  EXPECT_EQ(MissionProgress::Of(world).EatCount, 1);
  // A second helping would give 110, still below the cap of 120, so the cap cannot hide a double
  // meal.
  EXPECT_EQ(status->health, 80) << "healed once";
  EXPECT_FALSE(game->Action);
}

TEST_F(GamePlayTest, APressSeenOnlyByAFrameWithoutAPhysicsStepStartsTheMealAtTheNextStep) {
  Level(0);
  Body("dead", {0.5f, 0.f, 0.f});
  Frames(2);
  Key(KeyCode::E, true);
  world.Step(0.0);  // no physics step in this frame
  ASSERT_EQ(world.FixedStepsLastFrame(), 0);
  // The key is up again before any physics step has run, so the press must be remembered from the
  // frame that saw it.
  Key(KeyCode::E, false);
  Frames(2);
  EXPECT_TRUE(game->Action);
  EXPECT_TRUE(game->triger);
}

TEST_F(GamePlayTest, TwoCarcassesFillTheBarTwiceAsFastAndOnlyOneIsEaten) {
  Level(0);
  Ref<SceneObject> first = &Body("dead", {0.5f, 0.f, 0.f});
  Ref<SceneObject> second = &Body("dead", {-0.5f, 0.f, 0.f});
  Frames(2);
  Key(KeyCode::E, true);
  Frames(64);
  // Two carcasses add 0.012 per step, so one second gives 0.6, again within one step.
  EXPECT_NEAR(Fill(), 0.6f, 0.0121f);
  // 104 frames are about 81 steps, and 81 * 0.012 = 0.97 is past the 0.9 that ends the meal.
  Frames(40);
  EXPECT_EQ(MissionProgress::Of(world).EatCount, 1);
  EXPECT_EQ(first, nullptr);
  EXPECT_NE(second, nullptr);
}

TEST_F(GamePlayTest, LeavingMidMealHidesTheBarShowsTheStickAndReturningGoesOnFromTheSameFill) {
  Level(0);
  SceneObject& carcass = Body("dead", {0.5f, 0.f, 0.f});
  Frames(2);
  Key(KeyCode::E, true);
  Frame();
  // Released after one frame: the meal goes on without the key being held.
  Key(KeyCode::E, false);
  Frames(63);
  const float fill = Fill();
  carcass.GetTransform().SetPosition({50.f, 0.f, 50.f});
  Frames(64);
  EXPECT_FALSE(game->ActionBar->Object().ActiveSelf());
  EXPECT_FALSE(game->eat->ActiveSelf());
  EXPECT_TRUE(director->Joystick->ActiveSelf()) << "a touch player can walk on";
  // A whole second away would have added 0.3, so a fill within one step of the old one shows that
  // the bar stood still.
  EXPECT_NEAR(Fill(), fill, 0.0061f);
  carcass.GetTransform().SetPosition(status->GetTransform().Position());
  Frames(64);
  // A second back in reach adds about 0.3; asking for 0.25 leaves room for the steps needed to
  // notice the return.
  EXPECT_GT(Fill(), fill + 0.25f);
  EXPECT_FALSE(game->ActionBar->Object().ActiveSelf()) << "the bar stays hidden until that meal ends";
  Frames(160);
  EXPECT_EQ(MissionProgress::Of(world).EatCount, 1);
}

TEST_F(GamePlayTest, HoldingPickCarriesTheCarcassAtThePickPointAndStopsEating) {
  Level(8);
  SceneObject& carcass = Body("dead", {0.5f, 0.f, 0.f});
  Frames(2);
  EXPECT_TRUE(game->pickBtn->ActiveSelf());
  Key(KeyCode::P, true);
  Frames(2);
  EXPECT_TRUE(game->picked);
  EXPECT_EQ(carcass.GetTransform().Parent(), game->PickPoint.Get());
  // Zero relative to its new parent, so the carcass sits exactly at the pick point and moves with
  // it.
  EXPECT_EQ(carcass.GetTransform().LocalPosition(), Vec3(0.f));
  EXPECT_FALSE(carcass.GetComponent<BoxCollider>()->Enabled());
  EXPECT_FALSE(game->eat->ActiveSelf());
  EXPECT_FALSE(game->pickBtn->ActiveSelf());
  // A second carcass within reach gives E something to eat. 300 frames are about 4.7 s, longer
  // than a whole meal of 3 s, so a count of 0 means that carrying blocked it.
  Body("dead", {-0.5f, 0.f, 0.f});
  Key(KeyCode::E, true);
  Frames(300);
  EXPECT_EQ(MissionProgress::Of(world).EatCount, 0);
  EXPECT_FALSE(game->eat->ActiveSelf());
}

// What one ally contact must leave behind: the mission's checkpoint count, whether the ally's box
// was switched off, and the number of celebration objects in the world.
struct AllyCase {
  int mission;
  bool carrying;
  int checkPoints;
  bool boxOff;
  int celebrations;
};

// Mission 15 appears twice: the celebration comes either way, but the checkpoint counts and the
// box goes off only while carrying.
TEST_F(GamePlayTest, ReachingAnAllyFollowsTheRulesOfTheMission) {
  const std::vector<AllyCase> cases = {
      {4, false, 1, true, 1},  {6, false, 1, true, 1},   {8, false, 1, true, 1}, {12, false, 1, true, 1},
      {13, false, 1, true, 1}, {15, false, 0, false, 1}, {15, true, 1, true, 1}, {0, false, 0, false, 0},
      {5, false, 0, false, 0}, {14, false, 0, false, 0},
  };
  for (const AllyCase& c : cases) {
    Level(c.mission);
    game->picked = c.carrying;
    SceneObject& ally = Body("Ally", {0.5f, 0.f, 0.f});
    AllyAiStandIn& behaviour = ally.AddComponent<AllyAiStandIn>();
    // Switched off first, so that the rules switching it on can be seen. Only missions 12 and 13
    // do.
    behaviour.SetEnabled(false);
    Frames(4);
    EXPECT_EQ(MissionProgress::Of(world).CheckPoint, c.checkPoints) << "mission " << c.mission;
    EXPECT_EQ(!ally.GetComponent<BoxCollider>()->Enabled(), c.boxOff) << "mission " << c.mission;
    EXPECT_EQ(behaviour.Enabled(), c.checkPoints > 0 && (c.mission == 12 || c.mission == 13)) << c.mission;
    int celebrations = 0;
    for (SceneObject* object : world.Objects()) celebrations += object->Name() == "WinParticles";
    EXPECT_EQ(celebrations, c.celebrations) << "mission " << c.mission;
    // All cases share one world. Without this, the celebrations and allies of one case would be
    // counted in the next.
    world.RemoveSceneObjects();
  }
}

// The first half gives the ally two shapes that could each report the contact, and expects one
// checkpoint. The second leaves only the controller and expects none.
TEST_F(GamePlayTest, AnAllyWithABoxAndAControllerCountsOnceAndOnlyThroughItsBox) {
  Level(12);
  SceneObject& ally = Body("Ally", {0.5f, 0.f, 0.f});
  ally.AddComponent<CharacterController>();
  Frames(4);
  EXPECT_EQ(MissionProgress::Of(world).CheckPoint, 1);
  world.RemoveSceneObjects();

  Level(12);
  // Built by hand because Body would add the box this case must lack.
  SceneObject& boxless = world.CreateObject("Ally");
  boxless.SetTag("Ally");
  boxless.GetTransform().SetPosition(status->GetTransform().Position());
  boxless.AddComponent<CharacterController>();
  Frames(4);
  EXPECT_EQ(MissionProgress::Of(world).CheckPoint, 0);
}

TEST_F(GamePlayTest, AlliesComeInByMissionAtTheirMastersAndTheSpecialAttackFromMissionFive) {
  struct Case {
    int mission;
    int activated;
    bool special;
  };
  // Missions 14 and 21 bring in both allies, 10 and 11 only one, and the others none. Missions 4
  // and 5 stand on either side of the point where the special attack begins.
  for (const Case& c : std::vector<Case>{
           {14, 2, true}, {21, 2, true}, {10, 1, true}, {11, 1, true}, {3, 0, false}, {4, 0, false}, {5, 0, true}}) {
    std::vector<SceneObject*> allies;
    SceneObject* special = nullptr;
    // Runs inside Level before StartGame, filling the lists declared above, so the allies are
    // registered when the mission decides who comes in.
    Level(c.mission, [&] {
      for (int i = 0; i < 2; ++i) {
        SceneObject& master = world.CreateObject("Master");
        // The masters stand at x = 10 and x = 20, so an ally's position tells whether it was
        // placed at its own master.
        master.GetTransform().SetPosition({10.f * static_cast<float>(i + 1), 0.f, 3.f});
        SceneObject& ally = world.CreateObject("Ally");
        ally.SetActive(false);
        ally.AddComponent<AllyAiStandIn>().master = &master.GetTransform();
        game->Ally.push_back(&ally);
        allies.push_back(&ally);
      }
      special = &world.CreateObject("Special");
      status->Object().AddComponent<AttackTriggerC>().specialAtkBtn = special;
    });
    int activated = 0;
    for (size_t i = 0; i < allies.size(); ++i) {
      if (!allies[i]->ActiveSelf()) continue;
      ++activated;
      EXPECT_EQ(allies[i]->GetTransform().Position(), Vec3(10.f * static_cast<float>(i + 1), 0.f, 3.f));
    }
    EXPECT_EQ(activated, c.activated) << "mission " << c.mission;
    // When only one ally comes in, it has to be the first in the list.
    EXPECT_TRUE(allies[0]->ActiveSelf() || c.activated == 0);
    EXPECT_EQ(special->ActiveSelf(), c.special) << "mission " << c.mission;
    world.RemoveSceneObjects();
  }
}

}  // namespace
}  // namespace prowl::test
