// Cost of a scene load: a scene of 2,100 or 8,400 objects (plain objects,
// nested children, template instances with overrides, components with fields
// and references) read from its file and built, into a fresh world and over a
// running scene of the same size (whose removal should cost no more than its
// building: linear in the objects).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/core/World.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"

namespace prowl {
namespace {

// Component carried by the critters and the wolves. Its fields mix plain numbers, a vector, text,
// a reference and a list, so a load goes through the conversion of each of these from JSON.
class Creature : public Component {
  PROWL_COMPONENT(Creature, Component)
 public:
  int health = 100;
  float speed = 1.f;
  Vec3 home{0.f};
  std::string label;
  Ref<SceneObject> target;
  std::vector<int> drops;
  // These names are the keys that BigScene and Wolf.json write under "fields"; a renamed field has
  // to be renamed there too.
  static void Register(TypeBuilder<Creature>& t) {
    t.Field("health", &Creature::health).Field("speed", &Creature::speed).Field("home", &Creature::home);
    t.Field("label", &Creature::label).Field("target", &Creature::target).Field("drops", &Creature::drops);
  }
};
PROWL_REGISTER_COMPONENT(Creature);

// Groups of: a root, 5 plain children with a creature each, and 5 wolf
// instances of 3 objects; 1 + 5 + 15 = 21 objects a group.
Json BigScene(int groups) {
  Json objects = Json::array();
  for (int group = 0; group < groups; ++group) {
    const std::string root = "Group " + std::to_string(group);
    Json children = Json::array();
    for (int i = 0; i < 5; ++i) {
      children.push_back({{"name", "Critter " + std::to_string(i)},
                          {"position", {i, 0, group}},
                          {"components",
                           {{{"type", "Creature"},
                             {"fields",
                              {{"health", 50 + i},
                               {"speed", 1.5},
                               {"home", {1, 2, 3}},
                               {"label", "critter"},
                               {"target", root + "/Wolf " + std::to_string(i)},
                               {"drops", {1, 2, 3}}}}}}}});
    }
    for (int i = 0; i < 5; ++i) {
      children.push_back({{"template", "Wolf"},
                          {"name", "Wolf " + std::to_string(i)},
                          {"position", {i, 0, -group}},
                          {"components", {{{"type", "Creature"}, {"fields", {{"health", 200}}}}}},
                          {"overrides", {{"Body/Head", {{"tag", "Head"}}}}}});
    }
    objects.push_back({{"name", root}, {"children", children}});
  }
  return {{"objects", objects}};
}

class SceneFiles {
 public:
  explicit SceneFiles(int groups) {
    root_ = std::filesystem::temp_directory_path() / "prowl-bench-scene";
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
    std::ofstream(root_ / "scenes.json") << R"({"scenes": ["Big"]})";
    std::ofstream(root_ / "scenes" / "Big.json") << BigScene(groups).dump(1);
    std::ofstream(root_ / "templates" / "Wolf.json") << R"({"tag": "Enemy",
      "components": [{"type": "Creature", "fields": {"label": "wolf", "target": "./Body/Head"}}],
      "children": [{"name": "Body", "children": [{"name": "Head"}]}]})";
    registry_ = std::make_unique<AssetRegistry>(root_);
  }
  ~SceneFiles() { std::filesystem::remove_all(root_); }

  AssetRegistry& Assets() { return *registry_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<AssetRegistry> registry_;
};

void Load(World& world, benchmark::State& state) {
  ContentError error;
  if (!SceneManager::Of(world).LoadNow("Big", error)) state.SkipWithError(error.Message().c_str());
}

void BM_LoadSceneIntoANewWorld(benchmark::State& state) {
  SceneFiles files(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    world->Provide(files.Assets());
    state.ResumeTiming();
    Load(*world, state);
    state.PauseTiming();
    state.counters["objects"] = static_cast<double>(world->Objects().size());
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSceneIntoANewWorld)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// The old scene's objects are removed as well.
void BM_LoadSceneOverARunningOne(benchmark::State& state) {
  SceneFiles files(static_cast<int>(state.range(0)));
  World world;
  world.Provide(files.Assets());
  Load(world, state);
  world.Step(1.0 / 60.0);
  for (auto _ : state) {
    Load(world, state);
  }
  state.counters["objects"] = static_cast<double>(world.Objects().size());
}
BENCHMARK(BM_LoadSceneOverARunningOne)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace prowl
