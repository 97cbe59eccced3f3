// The level's player spawner: a new player where none exists (camera on it,
// both kept across loads, the shared position stored), and a kept player
// moved, root and all, to the spawn point its record names.

#include <gtest/gtest.h>

#include "combat/AttackTriggerC.h"
#include "combat/StatusC.h"
#include "movement/ARPGcameraC.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "roleplay/SpawnPlayerC.h"

namespace prowl::test {
namespace {

// Runs the player spawner for one frame against differently prepared worlds and checks who ends up
// where. The fixture supplies a tagged camera, a player template and a spawner object without its
// component. Each test arranges any kept player, cameras and spawn points first, then calls
// Spawner and steps once, because the spawner's work happens in that step. With no player the
// template is instantiated at the spawner; otherwise the existing player is moved or, after a
// load, left in place, and its position is stored in the preferences.
class Spawning : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.015625;

  Spawning() {
    camera = &world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    follow = &camera->AddComponent<ARPGcameraC>();
    // A template carries the Player tag without being found by tag searches, so the spawner still
    // sees a world with no player.
    creature = &world.CreateTemplate("Creature");
    creature->SetTag("Player");
    creature->AddComponent<StatusC>();
    creature->AddComponent<AttackTriggerC>();
    spawnerObject = &world.CreateObject("PlayerSpawnPointC");
    spawnerObject->GetTransform().SetPositionAndRotation(Vec3(4.f, 1.f, -2.f), EulerToQuat(Vec3(0.f, 90.f, 0.f)));
  }
  // Adds the component late and sets its player before the first step, so the spawner starts with
  // the finished scene.
  SpawnPlayerC& Spawner() {
    auto& spawner = spawnerObject->AddComponent<SpawnPlayerC>();
    spawner.player = Ref<SceneObject>(*creature);
    return spawner;
  }
  void ExpectStored(const Vec3& at) {
    Prefs& prefs = Prefs::Of(world);
    EXPECT_FLOAT_EQ(prefs.GetFloat("PlayerX"), at.x);
    EXPECT_FLOAT_EQ(prefs.GetFloat("PlayerY"), at.y);
    EXPECT_FLOAT_EQ(prefs.GetFloat("PlayerZ"), at.z);
  }

  World world;
  SceneObject* camera = nullptr;
  ARPGcameraC* follow = nullptr;
  SceneObject* creature = nullptr;
  SceneObject* spawnerObject = nullptr;
};

TEST_F(Spawning, WithoutAPlayerOneIsSpawnedFollowedAndKeptWithItsCamera) {
  Spawner();
  world.Step(kFrame);
  SceneObject* spawned = world.FindWithTag("Player");
  ASSERT_TRUE(spawned);
  EXPECT_FLOAT_EQ(glm::length(spawned->GetTransform().Position() - Vec3(4.f, 1.f, -2.f)), 0.f);
  EXPECT_NEAR(spawned->GetTransform().EulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(follow->target.Get(), &spawned->GetTransform());
  EXPECT_TRUE(spawned->KeptAcrossLoads());
  EXPECT_TRUE(camera->KeptAcrossLoads());
  ExpectStored(Vec3(4.f, 1.f, -2.f));
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::Visible());
}

TEST_F(Spawning, AKeptPlayerGoesRootAndAllToItsSpawnPointAndTheLevelsOwnCameraGoes) {
  // A kept player riding a mount, its attack controller on the kept camera.
  SceneObject& mount = world.CreateObject("Beetle");
  SceneObject& kept = world.Instantiate(*creature, Vec3(0.f), IdentityQuat());
  kept.GetTransform().SetParent(&mount.GetTransform());
  // The rider sits 0.7 above the mount, which lets the checks tell the root's position from the
  // player's own.
  kept.GetTransform().SetLocalPosition(Vec3(0.f, 0.7f, 0.f));
  kept.GetComponent<StatusC>()->spawnPointName = "Gate";
  // Checked before a second camera exists: the attack controller already holds the fixture's
  // camera, and that decides which one survives.
  ASSERT_EQ(kept.GetComponent<AttackTriggerC>()->Maincam.Get(), camera);
  SceneObject& levelCamera = world.CreateObject("Level Camera");
  levelCamera.SetTag("MainCamera");
  SceneObject& gate = world.CreateObject("Gate");
  gate.GetTransform().SetPositionAndRotation(Vec3(10.f, 0.f, 5.f), EulerToQuat(Vec3(0.f, 180.f, 0.f)));

  Spawner();
  world.Step(kFrame);
  // The mount, as the root, takes the gate's position and turn, while the rider keeps its parent
  // and offset.
  EXPECT_FLOAT_EQ(glm::length(mount.GetTransform().Position() - Vec3(10.f, 0.f, 5.f)), 0.f);
  EXPECT_NEAR(mount.GetTransform().EulerAngles().y, 180.f, 1e-3f);
  EXPECT_EQ(kept.GetTransform().Parent(), &mount.GetTransform());
  // The stored position is the player's, not the root's: gate height 0 plus offset 0.7. The half
  // turn about the vertical axis leaves that offset unchanged.
  ExpectStored(Vec3(10.f, 0.7f, 5.f));
  EXPECT_EQ(world.FindAllWithTag("Player").size(), 1u);
  ASSERT_EQ(world.FindAllWithTag("MainCamera").size(), 1u);
  EXPECT_EQ(world.FindWithTag("MainCamera"), camera);
}

TEST_F(Spawning, AfterASlotLoadTheKeptPlayerStaysWhereTheLoadPutIt) {
  SceneObject& kept = world.Instantiate(*creature, Vec3(1.f, 0.f, 1.f), IdentityQuat());
  // The named spawn point really exists, so only the load flag can explain why the player is not
  // moved to it.
  kept.GetComponent<StatusC>()->spawnPointName = "Gate";
  world.CreateObject("Gate").GetTransform().SetPosition(Vec3(10.f, 0.f, 5.f));
  SpawnPlayerC::OnLoadGame(world) = true;
  Spawner();
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(glm::length(kept.GetTransform().Position() - Vec3(1.f, 0.f, 1.f)), 0.f);
  // The flag serves one spawn only: the spawner clears it, so a later level would use spawn points
  // again. The position is stored in this case too.
  EXPECT_FALSE(SpawnPlayerC::OnLoadGame(world));
  ExpectStored(Vec3(1.f, 0.f, 1.f));
}

}  // namespace
}  // namespace prowl::test
