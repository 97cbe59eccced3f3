// Costs of the engine core's per-frame work.

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace prowl {
namespace {

class Ticking : public Component {
  PROWL_COMPONENT(Ticking, Component)
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
  void Poke(int amount) { ticks += amount; }
  Routine Loop() {
    for (;;) co_await NextFrame();
  }
  static void Register(TypeBuilder<Ticking>& t) { t.Method("Poke", &Ticking::Poke); }
};

class Linked : public Component {
  PROWL_COMPONENT(Linked, Component)
 public:
  Ref<SceneObject> target;
  Vec3 offset{0.f};
  float speed = 1.f;
  int health = 100;
  std::string label = "part";
  static void Register(TypeBuilder<Linked>& t) {
    t.Field("target", &Linked::target).Field("offset", &Linked::offset).Field("speed", &Linked::speed);
    t.Field("health", &Linked::health).Field("label", &Linked::label);
  }
};

// One frame's Update dispatch, per component (the frame's other phases are empty).
void BM_UpdateDispatchPerComponent(benchmark::State& state) {
  World world;
  const int count = 1000;
  for (int i = 0; i < count; ++i) world.CreateObject("T").AddComponent<Ticking>();
  world.Step(0.0);  // run the Starts
  for (auto _ : state) world.Step(0.0);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateDispatchPerComponent);

// Resuming routines that wait for the next frame, per routine.
void BM_RoutineResume(benchmark::State& state) {
  World world;
  const int count = 1000;
  for (int i = 0; i < count; ++i) {
    auto& ticking = world.CreateObject("R").AddComponent<Ticking>();
    ticking.SetEnabled(false);  // keep Update out of the measurement
    ticking.StartRoutine(ticking.Loop());
  }
  for (auto _ : state) world.Routines().ResumeAfterUpdate(), ++world.time.frameCount;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResume);

// A message by name to an object with five components, two of them receivers.
void BM_SendMessage(benchmark::State& state) {
  World world;
  auto& object = world.CreateObject("M");
  for (int i = 0; i < 3; ++i) object.AddComponent<Linked>();
  object.AddComponent<Ticking>();
  object.AddComponent<Ticking>();
  for (auto _ : state) benchmark::DoNotOptimize(object.SendMessage("Poke", 1));
}
BENCHMARK(BM_SendMessage);

// Copying a 20-object template with internal references.
void BM_Instantiate20(benchmark::State& state) {
  World world;
  auto& root = world.CreateTemplate("Creature");
  Transform* parent = &root.GetTransform();
  for (int i = 0; i < 19; ++i) {
    auto& part = world.CreateTemplate("Part" + std::to_string(i), parent);
    part.AddComponent<Linked>().target = Ref<SceneObject>(root);
    if (i % 4 == 3) parent = &part.GetTransform();
  }
  root.AddComponent<Linked>();
  root.AddComponent<Ticking>();
  for (auto _ : state) {
    SceneObject& copy = world.Instantiate(root);
    world.Destroy(copy);
    state.PauseTiming();
    world.FlushRemovals();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate20);

}  // namespace
}  // namespace prowl
