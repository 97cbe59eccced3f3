// Teleporting: the player stepping into the ring writes its spawn point,
// clears away the mounts nobody rides and loads the named scene; nothing
// while riding through a ring that takes no mounts, and only a log line for
// a scene the build list lacks.

#include <fstream>
#include <memory>

#include "MovementFixture.h"
#include "game/SharedWorldValues.h"
#include "movement/MountControllerC.h"
#include "movement/TeleporterC.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"
#include "support/TempFolder.h"

namespace prowl::test {
namespace {

class Teleporting : public MovementTest {
 protected:
  // A build list of "Here" and "There", both empty scenes; the player stands
  // 3 m before the ring.
  Teleporting() {
    std::filesystem::create_directories(content.Path() / "scenes");
    std::ofstream(content.Path() / "scenes.json") << R"({"scenes": ["Here", "There"]})";
    std::ofstream(content.Path() / "scenes" / "Here.json") << R"({"objects": []})";
    std::ofstream(content.Path() / "scenes" / "There.json") << R"({"objects": []})";
    assets = std::make_unique<AssetRegistry>(content.Path());
    world.Provide(*assets);
    ContentError error;
    EXPECT_TRUE(SceneManager::Of(world).LoadNow("Here", error)) << error.Message();

    Floor();
    SceneObject& ring = world.CreateObject("Ring");
    ring.GetTransform().SetPosition(Vec3(0.f, 0.f, 3.f));
    auto& volume = ring.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = Vec3(2.f, 2.f, 2.f);
    volume.center = Vec3(0.f, 1.f, 0.f);
    teleporter = &ring.AddComponent<TeleporterC>();
    teleporter->teleportToMap = "There";
    teleporter->spawnPointName = "FromHere";

    player = &Creature(Vec3(0.f, 0.05f, 0.f), "Player");
    status = &player->Object().AddComponent<StatusStandIn>();
    world.KeepAcrossLoads(player->Object());
    // Kept across loads, so only its "DestroySelf" can remove it.
    free = &world.CreateObject("Free beetle");
    free->SetTag("Mount");
    free->AddComponent<MountControllerC>();
    world.KeepAcrossLoads(*free);
    Settle(*player);
  }

  void WalkIn() {
    player->GetTransform().SetPosition(Vec3(0.f, 0.05f, 3.f));
    Step(3);
  }
  const std::string& ActiveScene() { return SceneManager::Of(world).ActiveSceneName(); }

  TempFolder content{"prowl-teleport"};
  std::unique_ptr<AssetRegistry> assets;
  TeleporterC* teleporter = nullptr;
  CharacterMotorC* player = nullptr;
  StatusStandIn* status = nullptr;
  SceneObject* free = nullptr;
};

TEST_F(Teleporting, ThePlayerInTheRingGetsItsSpawnPointAndTheNextSceneWithoutFreeMounts) {
  Ref<SceneObject> beetle(free);
  WalkIn();
  EXPECT_EQ(status->spawnPointName, "FromHere");
  EXPECT_EQ(ActiveScene(), "There");
  EXPECT_FALSE(beetle);
  EXPECT_TRUE(Ref<CharacterMotorC>(player));  // kept
}

TEST_F(Teleporting, ARingThatTakesNoMountsIgnoresARiderAndAnUnknownSceneIsOneLogLine) {
  teleporter->allowMountEnter = false;
  SharedWorldValues::Of(world).freezePlayer = true;
  WalkIn();
  EXPECT_EQ(status->spawnPointName, "");
  EXPECT_EQ(ActiveScene(), "Here");
  ASSERT_TRUE(Ref<SceneObject>(free));

  SharedWorldValues::Of(world).freezePlayer = false;
  teleporter->teleportToMap = "Nowhere";
  player->GetTransform().SetPosition(Vec3(0.f, 0.05f, -3.f));
  Step(3);
  LogCapture log;
  WalkIn();
  EXPECT_EQ(log.Count("Nowhere"), 1);
  EXPECT_EQ(status->spawnPointName, "");
  EXPECT_EQ(ActiveScene(), "Here");
  EXPECT_EQ(SceneManager::Of(world).FailedLoads(), 0);
  EXPECT_TRUE(Ref<SceneObject>(free));
}

}  // namespace
}  // namespace prowl::test
