// The shared world values: fresh with their world, untouched by scene loads.

#include <gtest/gtest.h>

#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#include "roleplay/GlobalConditionC.h"

namespace prowl {
namespace {

// Exercises the per-world table of event variables and flags, and the component that compares one
// variable with a condition value and then spawns, enables, deletes or messages a target. The
// fixture makes a template and a scene object, Event() writes the variable and adds the component,
// and Frames() steps the world so that its start and updates run. Settings on the returned event
// have to be changed before the first step, because start already tests the condition by default.
// Results are read from a message counter, lookups by object name and the captured log.
TEST(GlobalConditionC, AFreshRunStartsWithTwentyZeroVariablesAndClearFlags) {
  World world;
  ASSERT_EQ(SharedWorldValues::Of(world).eventVar.size(), 20u);
  for (int value : SharedWorldValues::Of(world).eventVar) EXPECT_EQ(value, 0);
  EXPECT_FALSE(SharedWorldValues::Of(world).freezeAll);
  EXPECT_FALSE(SharedWorldValues::Of(world).freezePlayer);
  EXPECT_FALSE(SharedWorldValues::Of(world).interacting);
  EXPECT_EQ(SharedWorldValues::Of(world).playerId, 0);
}

// A scene that holds the component itself (every role-playing scene does)
// leaves the values as the last scene left them.
TEST(GlobalConditionC, ValuesSurviveASceneLoadAndShowInTheSceneDump) {
  World world;
  SceneManager& scenes = SceneManager::Of(world);
  ContentError error;
  const Json withTheComponent = {
      {"objects", Json::array({{{"name", "World"}, {"components", Json::array({{{"type", "GlobalConditionC"}}})}}})}};
  ASSERT_TRUE(scenes.LoadDocument("First", withTheComponent, "first", error)) << error.reason;
  world.Step(0.02);
  // The values are written after the first scene's component has had its frame, so the second load
  // is the only thing left that could reset them.
  SharedWorldValues::Of(world).freezeAll = true;
  // 19 is the last index of the twenty variables; the dump is later read at 18 as well, to show
  // that the value keeps its place.
  SharedWorldValues::Of(world).eventVar[19] = 7;
  SharedWorldValues::Of(world).playerId = 2;
  ASSERT_TRUE(scenes.LoadDocument("Second", withTheComponent, "second", error)) << error.reason;
  world.Step(0.02);
  // The second scene must really contain the component, otherwise surviving the load would say
  // nothing about its start.
  ASSERT_NE(world.FindFirstComponent<GlobalConditionC>(), nullptr);
  const Json dump = SceneDump::Build(world);
  EXPECT_EQ(dump["GlobalConditionC"]["freezeAll"], true);
  EXPECT_EQ(dump["GlobalConditionC"]["eventVar"][19], 7);
  EXPECT_EQ(dump["GlobalConditionC"]["eventVar"][18], 0);
  EXPECT_EQ(dump["GlobalConditionC"]["playerId"], 2);
}

// What the world events act on: a marker counting the messages it receives.
class EventTarget : public Component {
  PROWL_COMPONENT(EventTarget, Component)
 public:
  int opened = 0;
  void Open() { ++opened; }
  // Events name their message as a string ("Open"), so the method has to be registered under that
  // name to be reachable.
  static void Register(TypeBuilder<EventTarget>& t) { t.Method("Open", &EventTarget::Open); }
};
PROWL_REGISTER_COMPONENT(EventTarget);

// A cocoon template to spawn, a fallen log in the scene to show, remove or
// message, and an event on variable 1 with condition value 2.
class WorldEventTest : public ::testing::Test {
 public:
  // This is 1/64 s, which a double holds exactly, so adding up frames brings no rounding error.
  static constexpr double kFrame = 0.015625;

  WorldEventTest() {
    cocoon = &world.CreateTemplate("Cocoon");
    // The template carries the marker too, so each spawned copy can be found and its messages
    // counted.
    cocoon->AddComponent<EventTarget>();
    fallenLog = &world.CreateObject("FallenLog");
    logTarget = &fallenLog->AddComponent<EventTarget>();
  }

  // The event starts in the next frame, with eventVar[1] = value.
  GlobalConditionC& Event(EvAction action, int value) {
    SharedWorldValues::Of(world).eventVar[1] = value;
    SceneObject& holder = world.CreateObject("Event");
    // The place is away from the origin so that a spawned copy shows it was put at the event, at x
    // 3 and z 4.
    holder.GetTransform().SetPosition({3.f, 0.f, 4.f});
    auto& event = holder.AddComponent<GlobalConditionC>();
    event.eventId = 1;
    event.conditionValue = 2;
    event.eventAction = action;
    // Spawn copies the template; the other actions work on the log that already stands in the
    // scene.
    event.targetObject = Ref<SceneObject>(action == EvAction::Spawn ? *cocoon : *fallenLog);
    event.sendMsgTo = "Open";
    // The reference is for settings made before the first frame. Once an event has fired and
    // removed its object, it must not be used any more.
    return event;
  }
  // Finds spawned copies by their marker and leaves out the log's own. The template is not among
  // them: the cases that do not fire expect an empty list.
  std::vector<EventTarget*> Copies() const {
    std::vector<EventTarget*> copies;
    for (EventTarget* target : world.FindAllComponents<EventTarget>()) {
      if (target != logTarget) copies.push_back(target);
    }
    return copies;
  }
  void Frames(int count) { world.StepFrames(count, kFrame); }

  World world{1};
  SceneObject* cocoon = nullptr;
  // The world owns the log. After a Delete event this pointer must not be followed, so that case
  // looks the log up by name instead.
  SceneObject* fallenLog = nullptr;
  EventTarget* logTarget = nullptr;
};

struct EventCase {
  EvAction action;
  int value;  // of eventVar[1], against the condition value 2
};

class WorldEventActions : public WorldEventTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(WorldEventActions, ActOnlyOnceTheVariableReachesTheValueThenTheEventGoes) {
  const auto [action, value] = GetParam();
  // The comparison is "at least", not "equal": against 2, the value 1 does not fire, while 2 and 3
  // do.
  const bool fires = value >= 2;
  // Enable can only be seen to work on a log that starts inactive.
  if (action == EvAction::Enable) fallenLog->SetActive(false);
  Event(action, value);
  // The second frame gives an event that wrongly stayed a chance to act again, which the counts of
  // exactly one below would show.
  Frames(2);

  EXPECT_EQ(world.Find("Event") == nullptr, fires) << "a fired event removes its own object";
  switch (action) {
    case EvAction::Spawn: {
      const auto copies = Copies();
      ASSERT_EQ(copies.size(), fires ? 1u : 0u);
      if (fires) {
        // The message goes to the new copy, not to the template or the log.
        EXPECT_EQ(copies[0]->opened, 1);
        EXPECT_FLOAT_EQ(copies[0]->GetTransform().Position().x, 3.f);
        EXPECT_FLOAT_EQ(copies[0]->GetTransform().Position().z, 4.f);
      }
      break;
    }
    case EvAction::Enable:
      EXPECT_EQ(fallenLog->ActiveSelf(), fires);
      // Enable sends its message as well as switching the log on, so the log has to be active in
      // time to hear it.
      EXPECT_EQ(logTarget->opened, fires ? 1 : 0);
      break;
    case EvAction::Delete: EXPECT_EQ(world.Find("FallenLog") == nullptr, fires); break;
    // None changes nothing about the target and only sends the message.
    case EvAction::None:
      EXPECT_EQ(logTarget->opened, fires ? 1 : 0);
      EXPECT_TRUE(fallenLog->ActiveSelf());
      break;
  }
}

// Each of the four actions runs with 1, 2 and 3 around the condition value 2, twelve cases in all.
INSTANTIATE_TEST_SUITE_P(BelowEqualAbove, WorldEventActions,
                         ::testing::Values(EventCase{EvAction::Spawn, 1}, EventCase{EvAction::Spawn, 2},
                                           EventCase{EvAction::Spawn, 3}, EventCase{EvAction::Enable, 1},
                                           EventCase{EvAction::Enable, 2}, EventCase{EvAction::Enable, 3},
                                           EventCase{EvAction::Delete, 1}, EventCase{EvAction::Delete, 2},
                                           EventCase{EvAction::Delete, 3}, EventCase{EvAction::None, 1},
                                           EventCase{EvAction::None, 2}, EventCase{EvAction::None, 3}));

TEST_F(WorldEventTest, AWatchingEventFiresWhenTheVariableRisesLater) {
  GlobalConditionC& event = Event(EvAction::None, 0);
  // Start tests the variable once and fails at 0; without keepUpdate nothing would look at it
  // again.
  event.keepUpdate = true;
  event.destroyWhenPass = false;
  Frames(3);
  EXPECT_EQ(logTarget->opened, 0);
  SharedWorldValues::Of(world).eventVar[1] = 2;
  // Start is already over, so only the three updates count: one message each, three in all.
  Frames(3);
  EXPECT_EQ(logTarget->opened, 3) << "a watching event that stays repeats every frame";
}

// Start fires it and asks for its removal; the same frame's update must not
// fire it again.
TEST_F(WorldEventTest, AOneShotWatchingEventThatTestsAtStartSpawnsOneCopy) {
  GlobalConditionC& event = Event(EvAction::Spawn, 2);
  // destroyWhenPass keeps its default here, which is to remove the event, as the last check shows.
  event.keepUpdate = true;
  Frames(4);
  EXPECT_EQ(Copies().size(), 1u);
  EXPECT_EQ(world.Find("Event"), nullptr);
}

TEST_F(WorldEventTest, AnEventWithoutAStartTestWaitsForItsCall) {
  GlobalConditionC& event = Event(EvAction::None, 2);
  event.checkFromStart = false;
  Frames(2);
  EXPECT_EQ(logTarget->opened, 0);
  // The direct call tests and acts at once: the counter is read without another frame.
  event.CheckCondition();
  EXPECT_EQ(logTarget->opened, 1);
}

TEST_F(WorldEventTest, ASpawnWithoutATemplateOnlyRemovesItself) {
  // The condition itself holds (2 against 2), so the event passes and is removed although there is
  // nothing to copy.
  Event(EvAction::Spawn, 2).targetObject = {};
  Frames(2);
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(world.Find("Event"), nullptr);
}

TEST_F(WorldEventTest, AVariableOutsideTheTableNeverFiresAndIsReportedOnce) {
  LogCapture log;
  GlobalConditionC& event = Event(EvAction::None, 2);
  // As an index this lies just outside what the table holds, so the event must neither read it nor
  // fire.
  event.eventId = GlobalConditionC::kEventVars;
  event.keepUpdate = true;
  Frames(5);
  EXPECT_EQ(logTarget->opened, 0);
  EXPECT_NE(world.Find("Event"), nullptr);
  // Five frames of watching leave one line in the log, so the report is not repeated by each
  // update.
  EXPECT_EQ(log.Count("outside 0..19"), 1);
}

TEST_F(WorldEventTest, ARepeatingSpawnThatStaysIsWarnedOnceAndSpawnsEveryFrame) {
  LogCapture log;
  GlobalConditionC& event = Event(EvAction::Spawn, 2);
  event.keepUpdate = true;
  event.destroyWhenPass = false;
  Frames(3);
  EXPECT_EQ(log.Count("every frame"), 1);
  // The variable is already 2 at start, which adds one copy to the three updates: 1 + 3 = 4. The
  // watching test above gets 3 because its start failed.
  EXPECT_EQ(Copies().size(), 4u) << "start, then an update in each of the three frames";
}

}  // namespace
}  // namespace prowl
