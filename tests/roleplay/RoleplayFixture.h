/*
 * Gives the role-play tests a base class that builds a new world for each test and moves it by
 * hand, so time passes only when a test calls Step or a helper built on it. The input helpers
 * change the input state first and step afterwards, so components meet the key or pointer in that
 * frame. Derived fixtures add their objects in their own constructors, which run after this one
 * and can already use the database, player and inventory.
 */
#pragma once
// A headless world at 1/64 s frames with the input and widget layers, an item
// database and a player carrying a statistics record, an attack controller
// and an inventory; helpers to play an input timeline and to click.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "combat/AttackTriggerC.h"
#include "combat/StatusC.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "roleplay/InventoryC.h"
#include "roleplay/ItemDataC.h"

namespace prowl::test {

// Counts the messages an item's `sendMsg` sends.
class MessageLog : public Component {
  PROWL_COMPONENT(MessageLog, Component)
 public:
  int cheers = 0;
  void Cheer() { ++cheers; }
  static void Register(TypeBuilder<MessageLog>& t) { t.Method("Cheer", &MessageLog::Cheer); }
};

class RoleplayTest : public ::testing::Test {
 public:
  // 1/64 has an exact binary value, so frame times add up without rounding and 64 frames are
  // exactly one second.
  static constexpr double kFrame = 0.015625;

  RoleplayTest()
      : input(world.System<InputSystem>()), ui(world.System<UiSystem>()), physics(world.System<PhysicsWorld>()) {
    // The tests click at fixed pixel positions, which hold for this size.
    Screen::SetPixelSize(1280, 720);
    SceneObject& data = world.CreateObject("ItemDatabase");
    db = &data.AddComponent<ItemDataC>();
    db->usableItem.assign(12, {});
    db->equipment.assign(12, {});
    // Prices and attack values start at zero, so a test's sums depend on just the values it sets
    // itself.
    for (auto& item : db->usableItem) item.price = 0;
    for (auto& piece : db->equipment) {
      piece.attack = 0;
      piece.price = 0;
    }
    // Names start at 1 because id 0 marks an empty place.
    for (size_t i = 1; i < db->usableItem.size(); ++i) db->usableItem[i].itemName = "Item" + std::to_string(i);
    for (size_t i = 1; i < db->equipment.size(); ++i) db->equipment[i].itemName = "Piece" + std::to_string(i);

    player = &world.CreateObject("Player");
    player->SetTag("Player");
    status = &player->AddComponent<StatusC>();
    status->maxHealth = 100;
    status->health = 100;
    attack = &player->AddComponent<AttackTriggerC>();
    inventory = &player->AddComponent<InventoryC>();
    inventory->database = Ref<SceneObject>(data);
  }

  void Step() { world.Step(kFrame); }
  void Frames(int count) { world.StepFrames(count, kFrame); }
  // Plays timeline lines (times from the start of the run) for `frames` frames.
  void Play(std::string_view script, int frames) {
    std::string error;
    // A script that does not parse fails the test and leaves Play, but the calling test goes on
    // after it.
    auto timeline = InputTimeline::Parse(script, error);
    ASSERT_TRUE(timeline) << error;
    for (int frame = 0; frame < frames; ++frame) {
      // Real time drives the timeline, so it keeps running while timeScale is 0.
      timeline->Apply(world.time.realtimeSinceStartup, input);
      Step();
    }
  }
  void Click(Vec2 at) {
    input.PointerMove(PointerEvent::kMouse, at);
    // Press and release fall in separate frames, so the widgets see both; a click takes two
    // frames.
    input.PointerDown(PointerEvent::kMouse, 0, at);
    Step();
    input.PointerUp(PointerEvent::kMouse, 0, at);
    Step();
  }
  void Tap(KeyCode key) {
    input.SetKey(key, true);
    Step();
    input.SetKey(key, false);
    Step();
  }
  // Fills places from 0 upwards and leaves the rest as they were. Pass at most InventoryC::kStacks
  // pairs.
  void Stacks(std::initializer_list<std::pair<int, int>> stacks) {
    int i = 0;
    for (auto [id, count] : stacks) {
      inventory->itemSlot[i] = id;
      inventory->itemQuantity[i++] = count;
    }
  }

  // Declared before the references below because members are initialised in this order and the
  // constructor takes the systems from it.
  World world{1};
  InputSystem& input;
  UiSystem& ui;
  PhysicsWorld& physics;
  ItemDataC* db = nullptr;
  SceneObject* player = nullptr;
  StatusC* status = nullptr;
  AttackTriggerC* attack = nullptr;
  InventoryC* inventory = nullptr;
};

}  // namespace prowl::test
