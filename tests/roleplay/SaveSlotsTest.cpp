// Save slots and the shared last position: checkpoints.

#include <gtest/gtest.h>

#include "RoleplayFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "roleplay/CheckPointC.h"

namespace prowl::test {
namespace {

class CheckPoints : public RoleplayTest {
 public:
  // The checkpoint's volume stands at x = 5 and the player stays at the origin, so a test starts
  // with no contact.
  CheckPoints() {
    player->AddComponent<Rigidbody>().isKinematic = true;
    player->AddComponent<CharacterController>();
    SceneObject& volume = world.CreateObject("CheckPoint");
    volume.GetTransform().SetPosition({5.f, 0.f, 0.f});
    volume.AddComponent<BoxCollider>().isTrigger = true;
    checkpoint = &volume.AddComponent<CheckPointC>();
  }
  Prefs& prefs() { return Prefs::Of(world); }

  CheckPointC* checkpoint = nullptr;
};

TEST_F(CheckPoints, WalkingInRemembersThePositionAndTouchesNoSlot) {
  LogCapture log;
  Frames(2);
  EXPECT_FALSE(prefs().HasKey("PreviousSave"));
  // The y and z values differ from the checkpoint's own position, so the test can tell that the
  // player's position is stored and not the volume's.
  player->GetTransform().SetPosition({5.f, 0.25f, 0.2f});
  Frames(3);
  EXPECT_EQ(checkpoint->player.Get(), player);
  EXPECT_EQ(prefs().GetInt("PreviousSave"), 10);
  EXPECT_FLOAT_EQ(prefs().GetFloat("PlayerX"), 5.f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("PlayerY"), 0.25f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("PlayerZ"), 0.2f);
  // The four keys are PreviousSave and the three coordinates; a fifth would mean that a slot had
  // been written.
  EXPECT_EQ(prefs().Dump().size(), 4u) << prefs().Dump().dump();
  // The player stays inside for several frames, yet entering saves once.
  EXPECT_EQ(log.Count("Saved"), 1);
}

TEST_F(CheckPoints, OnlyThePlayerIsRemembered) {
  SceneObject& beetle = world.CreateObject("Beetle");
  // The beetle gets the same body and controller as the player but not its tag, and the real
  // player stays outside.
  beetle.AddComponent<Rigidbody>().isKinematic = true;
  beetle.AddComponent<CharacterController>();
  beetle.GetTransform().SetPosition({5.f, 0.f, 0.f});
  Frames(3);
  EXPECT_FALSE(prefs().HasKey("PreviousSave"));
  EXPECT_EQ(checkpoint->player.Get(), nullptr);
}

}  // namespace
}  // namespace prowl::test
