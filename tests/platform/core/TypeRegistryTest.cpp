/*
 * Exercises the type descriptions that let content reach C++ objects by name. Types list their
 * fields and methods in a static Register, and the tests read JSON into those fields, write them
 * back, look up types and call methods through that list. The fixture's world gives references
 * something to resolve against: \"Player\" carries a Recorder, while \"Thing\" carries the
 * component under test and has none.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace prowl::test {

enum class Element { Normal = 0, Fire = 1, Ice = 2 };
// These names are what JSON holds for the enum, in both directions: \"Fire\" reads as
// Element::Fire and is written as \"Fire\" again, while a name not listed, such as \"Water\", is
// refused.
PROWL_ENUM(Element, {"Normal", 0}, {"Fire", 1}, {"Ice", 2})

struct Resist {
  PROWL_RECORD(Resist)
  int fire = 0;
  float ice = 0.f;
  static void Register(TypeBuilder<Resist>& t) { t.Field("fire", &Resist::fire).Field("ice", &Resist::ice); }
};

// Holds one field for each kind of value the tests put through JSON. A new field needs a line in
// Register too, since JSON that names an unregistered field is refused as unknown.
class EveryKind : public Component {
  PROWL_COMPONENT(EveryKind, Component)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.f;
  std::string text;
  Vec2 v2{0.f};
  Vec3 v3{0.f};
  Vec4 v4{0.f};
  Quat rotation = IdentityQuat();
  Color tint;
  Element element = Element::Normal;
  Resist resist;
  std::array<int, 3> slots{};
  std::vector<Resist> list;
  std::optional<std::vector<int>> maybe;  // absent until content gives it
  Ref<SceneObject> target;
  // Content names an object here, and the reference resolves to the Recorder on that object. An
  // object without one is an error.
  Ref<Recorder> recorder;

  static void Register(TypeBuilder<EveryKind>& t) {
    t.Field("flag", &EveryKind::flag).Field("count", &EveryKind::count).Field("speed", &EveryKind::speed);
    t.Field("text", &EveryKind::text).Field("v2", &EveryKind::v2).Field("v3", &EveryKind::v3);
    t.Field("v4", &EveryKind::v4).Field("rotation", &EveryKind::rotation).Field("tint", &EveryKind::tint);
    t.Field("element", &EveryKind::element).Field("resist", &EveryKind::resist);
    t.Field("slots", &EveryKind::slots).Field("list", &EveryKind::list).Field("maybe", &EveryKind::maybe);
    t.Field("target", &EveryKind::target).Field("recorder", &EveryKind::recorder);
  }
};
// The lookup FindType(\"EveryKind\") below depends on the type being registered under its name.
PROWL_REGISTER_COMPONENT(EveryKind);

// Registers only its own field. The others come from the parent named in PROWL_COMPONENT, which is
// why FindField(\"count\") succeeds on it.
class Derived : public EveryKind {
  PROWL_COMPONENT(Derived, EveryKind)
 public:
  int extra = 0;
  static void Register(TypeBuilder<Derived>& t) { t.Field("extra", &Derived::extra); }
};

namespace {

// Members are initialised in the order they are declared, so world has to stay first: the resolver
// and the objects below are made from it.
class Registry : public ::testing::Test {
 protected:
  World world;
  WorldRefResolver resolver{world};
  SceneObject& player = world.CreateObject("Player");
  Recorder& playerRecorder = player.AddComponent<Recorder>();
  EveryKind& component = world.CreateObject("Thing").AddComponent<EveryKind>();

  // Sets the resolver that object paths need, then reads into the shared component. On failure the
  // reason and the place are left in the caller's context.
  bool Read(const Json& json, ReadContext& context) {
    context.resolver = &resolver;
    return ReadFields(component.Type(), static_cast<Component*>(&component), json, context);
  }
};

TEST_F(Registry, EveryFieldKindReadsAndWritesBack) {
  // Several values are given in a short form: v3 names only y, rotation is three angles in
  // degrees, slots fills two of its three elements, and recorder gives just the path of the object
  // that has the component.
  const Json json = Json::parse(R"({
    "flag": true, "count": 42, "speed": 2.5, "text": "Wolf",
    "v2": [1, 2], "v3": {"y": 3}, "v4": [1, 2, 3, 4], "rotation": [0, 90, 0],
    "tint": "#FF000080", "element": "Fire", "resist": {"fire": 50, "ice": 1.5},
    "slots": [7, 8], "list": [{"fire": 1}, {"ice": 2}], "maybe": [],
    "target": "Player", "recorder": "Player"
  })");
  ReadContext context;
  ASSERT_TRUE(Read(json, context)) << context.error << " at " << context.errorPointer;
  EXPECT_TRUE(component.flag);
  EXPECT_EQ(component.count, 42);
  EXPECT_EQ(component.v3, Vec3(0.f, 3.f, 0.f));
  // A quarter turn about y takes the forward axis to +x, which checks the angle's unit and its
  // direction at once.
  EXPECT_NEAR((component.rotation * axis::kForward).x, 1.f, 1e-5f);
  // The last two hex digits are the alpha: 0x80 is 128 of 255.
  EXPECT_NEAR(component.tint.a, 128.f / 255.f, 1e-6f);
  EXPECT_EQ(component.element, Element::Fire);
  EXPECT_EQ(component.resist.fire, 50);
  EXPECT_EQ(component.slots, (std::array<int, 3>{7, 8, 0}));
  ASSERT_EQ(component.list.size(), 2u);
  EXPECT_EQ(component.list[1].ice, 2.f);
  EXPECT_EQ(component.maybe, std::optional<std::vector<int>>(std::vector<int>{})) << "empty is not absent";
  EXPECT_EQ(component.target.Get(), &player);
  EXPECT_EQ(component.recorder.Get(), &playerRecorder);

  const Json written = WriteFields(component.Type(), static_cast<Component*>(&component));
  EXPECT_EQ(written["element"], "Fire");
  EXPECT_EQ(written["target"], "Player");
  // A fixed-size array is written in full, so the slot the input left out appears as 0.
  EXPECT_EQ(written["slots"], Json::parse("[7, 8, 0]"));
  EXPECT_EQ(written["maybe"], Json::array());
  // Writing then reading gives the same values again.
  EveryKind& other = world.CreateObject("Other").AddComponent<EveryKind>();
  ReadContext again;
  again.resolver = &resolver;
  // The second object starts from defaults, so a field that reading skipped would keep its default
  // and show up when the two documents are compared.
  ASSERT_TRUE(ReadFields(other.Type(), static_cast<Component*>(&other), written, again)) << again.error;
  EXPECT_EQ(WriteFields(other.Type(), static_cast<Component*>(&other)), written);

  ReadContext absent;
  // Null sets the optional back to absent, and writing then gives null instead of leaving the
  // member out.
  ASSERT_TRUE(Read(Json::parse(R"({"maybe": null})"), absent)) << absent.error;
  EXPECT_FALSE(component.maybe.has_value());
  EXPECT_TRUE(WriteFields(component.Type(), static_cast<Component*>(&component))["maybe"].is_null());
}

// The reason only has to occur somewhere in the error text, while the pointer must match in full.
struct BadCase {
  const char* json;
  const char* reason;
  const char* pointer;
};

TEST_F(Registry, BadValuesNameThePointerAndTheReason) {
  // The pointer goes as deep as the bad value: /list/1/ice is a member of the second element,
  // while too many entries in slots are reported at /slots itself. The last two cases tell a
  // missing object from one that lacks the component.
  const BadCase cases[] = {
      {R"({"count": "x"})", "expected a number", "/count"},
      {R"({"count": 1.5})", "whole number", "/count"},
      {R"({"nope": 1})", "unknown field \"nope\"", "/nope"},
      {R"({"element": "Water"})", "not a member of Element", "/element"},
      {R"({"resist": {"fire": true}})", "expected a number", "/resist/fire"},
      {R"({"slots": [1, 2, 3, 4]})", "at most 3", "/slots"},
      {R"({"list": [{}, {"ice": "cold"}]})", "expected a number", "/list/1/ice"},
      {R"({"maybe": [1, "two"]})", "expected a number", "/maybe/1"},
      {R"({"v3": [1, 2]})", "expected 3 numbers", "/v3"},
      {R"({"tint": "#GG0000"})", "bad hex digit", "/tint"},
      {R"({"target": "Nobody"})", "no object at path", "/target"},
      {R"({"recorder": "Thing"})", "has no Recorder", "/recorder"},
  };
  for (const BadCase& bad : cases) {
    // A fresh context for each case keeps an earlier error from passing for this one.
    ReadContext context;
    EXPECT_FALSE(Read(Json::parse(bad.json), context)) << bad.json;
    EXPECT_NE(context.error.find(bad.reason), std::string::npos) << bad.json << " -> " << context.error;
    EXPECT_EQ(context.errorPointer, bad.pointer) << bad.json;
  }
}

TEST_F(Registry, TypesByNameInheritFieldsAndCreateInstances) {
  const TypeInfo* type = FindType("EveryKind");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->isComponent);
  const TypeInfo& derived = Derived::StaticType();
  EXPECT_TRUE(derived.IsA(*type));
  EXPECT_NE(derived.FindField("count"), nullptr);
  EXPECT_NE(derived.FindField("extra"), nullptr);
  // The instance is made from the type description alone and comes back as a plain Component, so
  // its fields are reached by name.
  Component& created = world.CreateObject("New").AddComponent(derived);
  EXPECT_TRUE(SetField(created, "count", 3));
  EXPECT_EQ(GetField(created, "count"), 3);
  std::string error;
  EXPECT_FALSE(SetField(created, "missing", 3, nullptr, &error));
  EXPECT_NE(error.find("unknown field"), std::string::npos);
}

// A stand-in that took a real component's name would replace it in content.
TEST_F(Registry, ASecondTypeUnderATakenNameIsRefused) {
  TypeInfo impostor;
  impostor.name = "EveryKind";
  impostor.isComponent = true;
  LogCapture log;
  EXPECT_FALSE(RegisterType(impostor));
  // Compares addresses, so it shows that the first registration stayed in place and was not
  // overwritten by an equal-looking entry.
  EXPECT_EQ(FindType("EveryKind"), &EveryKind::StaticType());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(RegisterType(EveryKind::StaticType())) << "registering the same type again is harmless";
}

TEST_F(Registry, MethodsCallByNameWithAnArgument) {
  // HitBy returns nothing, so true means that the method was found and called. lastHit then shows
  // that the argument arrived.
  EXPECT_TRUE(CallMethod(playerRecorder, "HitBy", 4));
  EXPECT_EQ(playerRecorder.lastHit, 4);
  LogCapture log;
  EXPECT_FALSE(CallMethod(playerRecorder, "Nope"));
  EXPECT_TRUE(log.Contains("has no method Nope"));
}

}  // namespace
}  // namespace prowl::test
