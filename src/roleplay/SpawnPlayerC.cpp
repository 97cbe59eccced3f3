/*
 * Gives each level its player, by one of two routes chosen in Start. With no object tagged
 * "Player", a template is instantiated at the spawner and the level's main camera is bound to it;
 * otherwise the existing player is moved to its named spawn point. A flag kept in a world system
 * suppresses that move after a save is loaded, and the second route clears it once read. Each
 * placement finishes by writing the coordinates to Prefs.
 */
#include "roleplay/SpawnPlayerC.h"

#include "combat/AttackTriggerC.h"
#include "combat/StatusC.h"
#include "movement/ARPGcameraC.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(SpawnPlayerC);

namespace {
// A world system used purely as storage: the flag belongs to the world, not to a spawner, so one
// scene can set it and the next scene's spawner read it.
class LoadGameFlag : public EngineSystem {
 public:
  explicit LoadGameFlag(World&) {}
  void OnPhase(FramePhase, World&) override {}
  bool onLoadGame = false;
};
}  // namespace

bool& SpawnPlayerC::OnLoadGame(World& world) { return world.System<LoadGameFlag>().onLoadGame; }

void SpawnPlayerC::Start() {
  if (SceneObject* kept = GetWorld().FindWithTag("Player")) {
    PlaceKeptPlayer(*kept);
  } else {
    SpawnNewPlayer();
  }
}

void SpawnPlayerC::SpawnNewPlayer() {
  const SceneObject* creature = player.Get();
  if (!creature) {
    Log(Object().Name(), ": no player template to spawn");
    return;
  }
  const Transform& here = GetTransform();
  SceneObject& spawned = GetWorld().Instantiate(*creature, here.Position(), here.Rotation());
  GetWorld().KeepAcrossLoads(spawned);
  mainCam = Ref<SceneObject>(GetWorld().FindWithTag("MainCamera"));
  // A level without a tagged camera still gets its player; only the binding is skipped.
  if (SceneObject* camera = mainCam.Get()) {
    if (ARPGcameraC* follow = camera->GetComponent<ARPGcameraC>())
      follow->target = Ref<Transform>(spawned.GetTransform());
    GetWorld().KeepAcrossLoads(*camera);
  }
  StorePosition(spawned);
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
}

void SpawnPlayerC::PlaceKeptPlayer(SceneObject& kept) {
  bool& onLoadGame = OnLoadGame(GetWorld());
  const StatusC* status = kept.GetComponent<StatusC>();
  const SceneObject* point = status ? GetWorld().Find(status->spawnPointName) : nullptr;
  if (point && !onLoadGame) {
    const Transform& there = point->GetTransform();
    // Moving the root keeps the player's offset from a mount, so the position stored below may
    // differ from the point's.
    kept.GetTransform().Root().SetPositionAndRotation(there.Position(), there.Rotation());
  }
  StorePosition(kept);
  onLoadGame = false;
  const AttackTriggerC* attack = kept.GetComponent<AttackTriggerC>();
  const SceneObject* ownCamera = attack ? attack->Maincam.Get() : nullptr;
  // Without a known camera of its own, the loop below would destroy every main camera.
  if (!ownCamera) return;
  for (SceneObject* camera : GetWorld().FindAllWithTag("MainCamera")) {
    if (camera != ownCamera) GetWorld().Destroy(*camera);
  }
}

void SpawnPlayerC::StorePosition(const SceneObject& placed) {
  const Vec3 position = placed.GetTransform().Position();
  Prefs& prefs = Prefs::Of(GetWorld());
  prefs.SetFloat("PlayerX", position.x);
  prefs.SetFloat("PlayerY", position.y);
  prefs.SetFloat("PlayerZ", position.z);
}

void SpawnPlayerC::Register(TypeBuilder<SpawnPlayerC>& t) {
  t.Field("player", &SpawnPlayerC::player).Field("mainCam", &SpawnPlayerC::mainCam);
}

}  // namespace prowl
