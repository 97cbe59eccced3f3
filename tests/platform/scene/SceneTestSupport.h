/*
 * Gives the scene tests a world of their own on a temporary content folder, and components that
 * make loading visible. A test writes JSON files through the fixture, loads a scene and looks
 * objects up by path. Marker reports its lifecycle to a call record and a tick counter that are
 * shared across the whole process, so the fixture resets both before each test. Every carries a
 * wide range of field kinds for checking that content reaches them and can be written back.
 */
#pragma once
// Components, an asset kind and a content folder for the scene tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"
#include "support/TempFolder.h"

namespace prowl::scenetest {

// Every lifecycle call lands here as "label:Hook".
inline std::vector<std::string>& Calls() {
  // A static inside an inline function is one object for the whole program, so the source files
  // that include this header share one record.
  static std::vector<std::string> calls;
  return calls;
}
// Counts calls of Tick and passes of Counting together; tests compare it over time instead of
// asking which one raised it.
inline int& Ticks() {
  static int ticks = 0;
  return ticks;
}

class Palette : public Asset {
 public:
  static constexpr const char* kKind = "test-palette";
  std::string colour;
};

enum class Element { Normal = 0, Fire = 1, Ice = 2 };
// Ties the names used in content to the enumerators' numbers, so "Fire" in JSON sets the value 1.
// The pairs must be kept in step with the enum by hand.
PROWL_ENUM(Element, {"Normal", 0}, {"Fire", 1}, {"Ice", 2})

struct Resist {
  PROWL_RECORD(Resist)
  int fire = 0;
  float ice = 0.f;
  // The quoted names are the keys content uses. A member not listed here cannot be set from JSON
  // and is missing from what is written back.
  static void Register(TypeBuilder<Resist>& t) { t.Field("fire", &Resist::fire).Field("ice", &Resist::ice); }
};

struct Stats {
  PROWL_RECORD(Stats)
  std::string label;
  // A record inside a record, so content nests as well: {"resist": {"ice": 0.5}} leaves fire at 0.
  Resist resist;
  static void Register(TypeBuilder<Stats>& t) { t.Field("label", &Stats::label).Field("resist", &Stats::resist); }
};

// Records its lifecycle; `target` and `value` are what tests set.
class Marker : public Component {
  PROWL_COMPONENT(Marker, Component)
 public:
  std::string label = "m";
  int value = 0;
  Ref<SceneObject> target;
  bool targetSetAtAwake = false;
  int updates = 0;

  void Awake() override {
    // The answer has to be stored at this moment; looked up after the load, a target set too late
    // would seem no different.
    targetSetAtAwake = target != nullptr;
    Calls().push_back(label + ":Awake");
  }
  void OnEnable() override { Calls().push_back(label + ":OnEnable"); }
  void Start() override { Calls().push_back(label + ":Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { Calls().push_back(label + ":OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ":OnDestroy"); }
  void Tick() { ++Ticks(); }
  void Bump(int amount) { value += amount; }
  Routine Counting() {
    // The loop has no end of its own: it counts once per pass and hands control back at co_await,
    // so it stops only when its owner's routines are ended. Without the wait it would never
    // return.
    for (;;) {
      ++Ticks();
      co_await NextFrame();
    }
  }

  static void Register(TypeBuilder<Marker>& t) {
    t.Field("label", &Marker::label).Field("value", &Marker::value).Field("target", &Marker::target);
    // Invokes and routines are started by these strings, so a renamed entry breaks calls such as
    // InvokeRepeating("Tick", ...) at run time, not at compile time.
    t.Method("Tick", &Marker::Tick).Method("Bump", &Marker::Bump);
    t.Routine("Counting", &Marker::Counting);
  }
};

// The defaults, such as false, 0, Normal and empty references, differ from what the loader test
// sets, so a field the loader skipped is noticed.
class Every : public Component {
  PROWL_COMPONENT(Every, Component)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.f;
  double precise = 0.0;
  std::string text;
  Vec2 v2{0.f};
  Vec3 v3{0.f};
  Vec4 v4{0.f};
  Quat rotation = IdentityQuat();
  Color tint;
  Element element = Element::Normal;
  Stats stats;
  std::array<int, 3> slots{};
  std::vector<Resist> resists;
  std::vector<Ref<SceneObject>> others;
  Ref<SceneObject> object;
  Ref<Transform> transform;
  Ref<Marker> marker;
  Ref<SceneObject> prefab;
  AssetRef<Palette> palette;

  static void Register(TypeBuilder<Every>& t) {
    t.Field("flag", &Every::flag).Field("count", &Every::count).Field("speed", &Every::speed);
    t.Field("precise", &Every::precise).Field("text", &Every::text).Field("v2", &Every::v2);
    t.Field("v3", &Every::v3).Field("v4", &Every::v4).Field("rotation", &Every::rotation);
    t.Field("tint", &Every::tint).Field("element", &Every::element).Field("stats", &Every::stats);
    t.Field("slots", &Every::slots).Field("resists", &Every::resists).Field("others", &Every::others);
    t.Field("object", &Every::object).Field("transform", &Every::transform).Field("marker", &Every::marker);
    t.Field("prefab", &Every::prefab).Field("palette", &Every::palette);
  }
};

// A content folder of its own for each test, with a world and registry on it.
class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tempFolder.Path();
    // The folders exist before the registry is built on the root, even for tests that write no
    // template or scene.
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "palettes");
    Write("palettes/colours.json", R"({"assets": {"red": {"colour": "red"}, "blue": {"colour": "blue"}}})");
    assets = std::make_unique<AssetRegistry>(root);
    world = std::make_unique<World>();
    world->Provide(*assets);
    // Both outlive a single test, so leftovers from the previous one would otherwise end up in
    // this test's comparisons.
    Calls().clear();
    Ticks() = 0;
  }
  // The world goes first, while the registry it was given and the content folder still exist.
  void TearDown() override { world.reset(); }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
  }
  // Takes the array as JSON text, not as a list of names: ["One"] becomes {"scenes": ["One"]}.
  void Scenes(const std::string& namesJson) { Write("scenes.json", R"({"scenes": )" + namesJson + "}"); }
  void Scene(const std::string& name, const std::string& text) { Write("scenes/" + name + ".json", text); }
  void Template(const std::string& name, const std::string& text) { Write("templates/" + name + ".json", text); }

  SceneManager& Manager() { return SceneManager::Of(*world); }
  void LoadOrFail(const std::string& name) {
    ContentError error;
    // A failed ASSERT leaves this helper but not the test that called it, which is why tests check
    // the pointers they get before using them.
    ASSERT_TRUE(Manager().LoadNow(name, error)) << error.Message();
  }
  // The live object at the path (inactive ones too), else null.
  SceneObject* Object(const std::string& path) const {
    for (SceneObject* object : world->Objects()) {
      // The first match wins, so with two objects of the same path the later one cannot be reached
      // this way.
      if (object->Path() == path) return object;
    }
    return nullptr;
  }
  template <class T>
  T* Get(const std::string& path) const {
    SceneObject* object = Object(path);
    // Null has two meanings here: no object at that path, or an object without such a component.
    return object ? object->GetComponent<T>() : nullptr;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const SceneObject* object : world->Objects()) paths.push_back(object->Path());
    return paths;
  }

  TempFolder tempFolder{"prowl-scene"};
  std::filesystem::path root;
  std::unique_ptr<AssetRegistry> assets;
  std::unique_ptr<World> world;
};

}  // namespace prowl::scenetest
