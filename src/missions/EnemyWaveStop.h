#pragma once
// The one stop flag every wave spawner (spawnEnemy) of a level shares: set
// when any of them reaches its limit, cleared by each spawner that starts.
// It belongs to the world, so two worlds never share it; `--dump scene`
// shows it under "spawnEnemy".

#include "platform/core/EngineSystem.h"

namespace prowl {

class EnemyWaveStop : public EngineSystem {
 public:
  explicit EnemyWaveStop(World&) {}
  static EnemyWaveStop& Of(World& world);
  void OnPhase(FramePhase, World&) override {}

  bool stopEnemy = false;
};

}  // namespace prowl
