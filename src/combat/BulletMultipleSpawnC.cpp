/*
 * Releases damage carriers one at a time on a timer and removes its object once the count is
 * reached. Start settles the attack, side and shooter, Update runs the clock in `wait`, and
 * SpawnOne places a copy and stamps it with those values. A carrier on the volley's own object
 * replaces the attack, side and shooter set in the fields.
 */
#include "combat/BulletMultipleSpawnC.h"

#include "combat/BulletStatusC.h"
#include "game/OnceLog.h"
#include "platform/core/World.h"

namespace prowl {

void BulletMultipleSpawnC::Start() {
  Transform& self = GetTransform();
  if (setRotation) self.SetEulerAngles({0.f, self.EulerAngles().y, 0.f});
  if (const BulletStatusC* carrier = GetComponent<BulletStatusC>()) {
    shooterTag = carrier->shooterTag;
    shooter = carrier->shooter;
    playerAttack = carrier->playerAttack;
  }
  // SpawnOne dereferences the template without a test of its own, so the check belongs here.
  if (randomSpawnPoint.empty() || !spawnPrefab) {
    LogOnce(GetWorld(), Object().Name() + ": a volley needs spawn points and a carrier template; it is removed");
    GetWorld().Destroy(Object());
  }
}

void BulletMultipleSpawnC::Update() {
  // `wait` begins at 0, so the first carrier also waits for the delay; the tolerance accepts a sum
  // of frame times that rounding left just short of it.
  if (wait >= continuousDelay - static_cast<float>(GameTime::kTolerance)) {
    SpawnOne();
    wait = 0.f;
  } else {
    wait += Time().DeltaTime();
  }
}

void BulletMultipleSpawnC::SpawnOne() {
  World& world = GetWorld();
  const int index = Rng().Choose(randomSpawnPoint.size());
  const Transform* point = index >= 0 ? randomSpawnPoint[static_cast<size_t>(index)].Get() : nullptr;
  if (point) {
    SceneObject& spawned = world.Instantiate(*spawnPrefab, point->Position(), point->Rotation());
    if (BulletStatusC* carrier = spawned.GetComponent<BulletStatusC>()) {
      // The volley's attack stands for both totals, so the copy's attack type does not change the
      // attack it rolls with.
      carrier->Setting(playerAttack, playerAttack, shooterTag, shooter.Get());
    }
  } else {
    LogOnce(GetWorld(), Object().Name() + ": a volley spawn point is empty; that carrier is skipped");
  }
  // A skipped point counts too, so empty points cannot keep the volley alive: with `continuous` 3
  // it ends on the third try, with 0 after one.
  if (++sp >= continuous) world.Destroy(Object());
}

void BulletMultipleSpawnC::Register(TypeBuilder<BulletMultipleSpawnC>& t) {
  t.Field("spawnPrefab", &BulletMultipleSpawnC::spawnPrefab)
      .Field("randomSpawnPoint", &BulletMultipleSpawnC::randomSpawnPoint)
      .Field("continuous", &BulletMultipleSpawnC::continuous)
      .Field("continuousDelay", &BulletMultipleSpawnC::continuousDelay)
      .Field("setRotation", &BulletMultipleSpawnC::setRotation)
      .Field("shooterTag", &BulletMultipleSpawnC::shooterTag)
      .Field("shooter", &BulletMultipleSpawnC::shooter)
      .Field("wait", &BulletMultipleSpawnC::wait)
      .Field("sp", &BulletMultipleSpawnC::sp)
      .Field("playerAttack", &BulletMultipleSpawnC::playerAttack);
}

PROWL_REGISTER_COMPONENT(BulletMultipleSpawnC);

}  // namespace prowl
