// One frame of 200 characters each carrying a poison, a stun and a buff: the
// routine scheduler's cost of the timed effects (the poisons tick every 0.7 s
// throughout, the stuns and buffs wait out their long durations).

#include <benchmark/benchmark.h>

#include <vector>

#include "combat/StatusC.h"
#include "platform/core/World.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCharacters = 200;
constexpr float kLong = 1.0e6f;  // (s) outlasts any run of the benchmark

void BM_FrameWith200PoisonedStunnedBuffedCharacters(benchmark::State& state) {
  World world;
  std::vector<StatusC*> characters;
  for (int i = 0; i < kCharacters; ++i) {
    StatusC& status = world.CreateObject("Character").AddComponent<StatusC>();
    status.maxHealth = status.health = 1 << 30;
    characters.push_back(&status);
  }
  world.Step(kFrame);
  for (StatusC* status : characters) {
    status->ApplyAbnormalStat(0, kLong);
    status->ApplyAbnormalStat(2, kLong);
    status->ApplyBuff(3, kLong, 10);
  }
  for (auto _ : state) world.Step(kFrame);
  int held = 0;
  for (const StatusC* status : characters) held += status->poison && status->stun && status->brave;
  state.counters["characters_held"] = held;
}
BENCHMARK(BM_FrameWith200PoisonedStunnedBuffedCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
