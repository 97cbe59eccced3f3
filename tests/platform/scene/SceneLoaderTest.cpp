/*
 * Loads scenes and templates written as JSON text into a live world and checks the objects that
 * come out. The tests write their files through the fixture, load a scene by name, then find
 * objects by path and compare fields, references and lifecycle calls. The build list and templates
 * have to be written before the load that needs them. One test also writes a component back to
 * JSON and loads that, so reading and writing are checked against each other.
 */
#include <cmath>

#include "SceneTestSupport.h"
#include "platform/scene/JsonFile.h"

namespace prowl::scenetest {
namespace {

// Numbers compare within 1e-4 (rotations go through quaternions), the rest exactly.
void ExpectJsonNear(const Json& expected, const Json& actual, const std::string& where = "") {
  // Numbers come before the type check because the JSON library keeps integers and floats as
  // different types: 1 and 1.0 would fail there though they are equal in value.
  if (expected.is_number() && actual.is_number()) {
    EXPECT_NEAR(expected.get<double>(), actual.get<double>(), 1e-4) << where;
    return;
  }
  // A failed ASSERT returns from this call alone, so the caller goes on with the sibling values
  // and reports their differences too.
  ASSERT_EQ(expected.type(), actual.type()) << where << ": " << expected << " vs " << actual;
  if (expected.is_object()) {
    // Equal sizes plus the presence of each expected key prove that the key sets are the same,
    // with no second pass over the actual object.
    ASSERT_EQ(expected.size(), actual.size()) << where << ": " << expected << " vs " << actual;
    for (const auto& [key, value] : expected.items()) {
      ASSERT_TRUE(actual.contains(key)) << where << "/" << key;
      ExpectJsonNear(value, actual[key], where + "/" + key);
    }
  } else if (expected.is_array()) {
    ASSERT_EQ(expected.size(), actual.size()) << where;
    for (size_t i = 0; i < expected.size(); ++i)
      ExpectJsonNear(expected[i], actual[i], where + "/" + std::to_string(i));
  } else {
    EXPECT_EQ(expected, actual) << where;
  }
}

// Some values are partial on purpose: v3 names one axis and slots gives two of its three entries,
// which shows what happens to the rest. The paths lead to objects listed after Holder, so
// references must resolve forwards.
constexpr const char* kEveryScene = R"({
  // Every field kind the registry knows, set from content.
  "objects": [
    { "name": "Holder", "components": [ { "type": "Every", "fields": {
        "flag": true, "count": -7, "speed": 0.1, "precise": 0.125, "text": "héllo",
        "v2": [1, 2], "v3": {"y": 3}, "v4": [1, 2, 3, 4],
        "rotation": [0, 90, 0], "tint": "#FF000080", "element": "Fire",
        "stats": { "label": "wolf", "resist": { "ice": 0.5 } },
        "slots": [4, 5],
        "resists": [ { "fire": 1 }, { "fire": 2, "ice": 0.25 } ],
        "others": [ "Target", "Target/Child", null ],
        "object": "Target", "transform": "Target/Child", "marker": "Target",
        "prefab": { "template": "Crate" }, "palette": "red" } } ] },
    { "name": "Target", "components": [ { "type": "Marker" } ],
      "children": [ { "name": "Child" } ] }
  ]
})";

class SceneLoading : public ContentFixture {};

TEST_F(SceneLoading, EveryFieldKindIsSetAndReadsBackTheSame) {
  // Both names go into the build list at once; "Again" gets its real content later, before it is
  // first loaded.
  Scenes(R"(["Every", "Again"])");
  Scene("Every", kEveryScene);
  Scene("Again", R"({"objects": []})");  // written from the dump below
  Template("Crate", R"({"components": [{"type": "Marker", "fields": {"value": 3}}]})");
  LoadOrFail("Every");

  Every* every = Get<Every>("Holder");
  ASSERT_TRUE(every);
  SceneObject* target = Object("Target");
  EXPECT_TRUE(every->flag);
  EXPECT_EQ(every->count, -7);
  EXPECT_FLOAT_EQ(every->speed, 0.1f);
  EXPECT_DOUBLE_EQ(every->precise, 0.125);
  EXPECT_EQ(every->text, "héllo");
  EXPECT_EQ(every->v3, Vec3(0.f, 3.f, 0.f));  // axes not given keep their defaults
  // Half of the 90 degree turn goes into the quaternion: y is sin(45°), the square root of 0.5,
  // about 0.7071.
  EXPECT_NEAR(every->rotation.y, std::sqrt(0.5f), 1e-5);
  // The last two hex digits are alpha: 0x80 is 128, so 128 / 255 gives about 0.502.
  EXPECT_NEAR(every->tint.a, 128.f / 255.f, 1e-6);
  EXPECT_EQ(every->element, Element::Fire);
  EXPECT_EQ(every->stats.label, "wolf");
  EXPECT_FLOAT_EQ(every->stats.resist.ice, 0.5f);
  // Two values for an array of three fill the front, and the third stays 0.
  EXPECT_EQ(every->slots, (std::array<int, 3>{4, 5, 0}));
  ASSERT_EQ(every->resists.size(), 2u);
  EXPECT_EQ(every->resists[1].fire, 2);
  ASSERT_EQ(every->others.size(), 3u);
  EXPECT_EQ(every->others[1].Get(), Object("Target/Child"));
  // A null in the list keeps its place as an empty reference, so the size is 3 and not 2.
  EXPECT_EQ(every->others[2], nullptr);
  EXPECT_EQ(every->object.Get(), target);
  EXPECT_EQ(every->transform.Get(), &Object("Target/Child")->GetTransform());
  EXPECT_EQ(every->marker.Get(), target->GetComponent<Marker>());
  // A {"template": ...} value refers to the template object itself, not to a copy placed in the
  // scene.
  EXPECT_EQ(every->prefab.Get(), world->FindTemplate("Crate"));
  ASSERT_TRUE(every->palette);
  EXPECT_EQ(every->palette->colour, "red");

  // What the registry writes is content again: loading it gives the same fields.
  const Json written = WriteFields(Every::StaticType(), static_cast<const Component*>(every));
  Json again;
  std::string error;
  ASSERT_TRUE(ParseContentJson(kEveryScene, again, error));
  // Only the fields are swapped; the rest of the scene stays, because the written paths need
  // Target and Target/Child to resolve.
  again["objects"][0]["components"][0]["fields"] = written;
  Scene("Again", again.dump());
  // From here on `every` serves only as an address to compare with; its values are in the dump
  // taken before this load.
  LoadOrFail("Again");
  Every* reloaded = Get<Every>("Holder");
  ASSERT_TRUE(reloaded);
  ASSERT_NE(reloaded, every);
  ExpectJsonNear(written, WriteFields(Every::StaticType(), static_cast<const Component*>(reloaded)));
  EXPECT_EQ(written["text"], "héllo");
  // The float 0.1f widened to double is about 0.100000001490116, so this equality holds only if
  // the short decimal 0.1 was written.
  EXPECT_EQ(written["speed"], 0.1) << "floats write as the shortest text that reads back to them";
  EXPECT_EQ(written["prefab"], Json({{"template", "Crate"}}));
  EXPECT_EQ(written["others"], Json({"Target", "Target/Child", nullptr}));
}

TEST_F(SceneLoading, ObjectsTakeNamesTagsActivationTransformsAndSwitchedOffComponents) {
  Scenes(R"(["Level"])");
  Scene("Level", R"({"objects": [
    { "name": "Root", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "children": [ { "name": "Arm", "position": [0, 0, 1], "active": false,
                      "components": [ { "type": "Marker", "enabled": false } ] } ] }
  ]})");
  LoadOrFail("Level");
  SceneObject* parent = Object("Root");
  SceneObject* arm = Object("Root/Arm");
  ASSERT_TRUE(parent && arm);
  EXPECT_TRUE(parent->CompareTag("Player"));
  EXPECT_FALSE(arm->ActiveSelf());
  EXPECT_FALSE(arm->GetComponent<Marker>()->Enabled());
  // The child's local offset is turned and scaled by its parent.
  const Vec3 armPosition = arm->GetTransform().Position();
  // The offset (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then
  // added to the parent's (1, 2, 3), which gives (3, 2, 3).
  EXPECT_NEAR(armPosition.x, 3.f, 1e-5);
  EXPECT_NEAR(armPosition.y, 2.f, 1e-5);
  EXPECT_NEAR(armPosition.z, 3.f, 1e-5);
  // The Marker on Arm is the one component in this scene, so an empty record means that neither
  // Awake nor OnEnable ran.
  EXPECT_EQ(Calls(), std::vector<std::string>{}) << "an inactive object is not awoken";
}

// A wolf whose root refers into its own tree.
constexpr const char* kWolf = R"({
  "tag": "Enemy",
  "components": [ { "type": "Marker", "fields": { "label": "wolf", "value": 1, "target": "./Body/Head" } } ],
  "children": [
    { "name": "Body", "children": [
      { "name": "Head", "components": [ { "type": "Marker", "fields": { "label": "head", "value": 5,
                                                                         "target": "../.." } } ] } ] },
    { "name": "Eye" }
  ]
})";

TEST_F(SceneLoading, InstancesCopyTheirTemplateAndTakeOverrides) {
  Scenes(R"(["Pack"])");
  Template("Wolf", kWolf);
  // The first entry takes the template as it is and the second changes it in several ways, so a
  // change that leaked between copies would show up in the plain one.
  Scene("Pack", R"({"objects": [
    { "template": "Wolf" },
    { "template": "Wolf", "name": "Alpha", "position": [5, 0, 0], "tag": "Boss",
      "components": [ { "type": "Marker", "fields": { "value": 9 } }, { "type": "Every" } ],
      "children": [ { "name": "Hat" } ],
      "overrides": {
        "Body/Head": { "tag": "Head", "components": [ { "type": "Marker", "fields": { "value": 50 } } ] },
        "Eye": { "active": false } } }
  ]})");
  LoadOrFail("Pack");

  // An instance without a name of its own is found under its template's name.
  Marker* plain = Get<Marker>("Wolf");
  Marker* alpha = Get<Marker>("Alpha");
  ASSERT_TRUE(plain && alpha);
  EXPECT_EQ(plain->value, 1);
  EXPECT_TRUE(Object("Wolf")->CompareTag("Enemy"));
  EXPECT_EQ(Get<Marker>("Wolf/Body/Head")->value, 5);
  EXPECT_EQ(alpha->value, 9);
  EXPECT_EQ(alpha->label, "wolf") << "fields not overridden keep the template's values";
  // Exactly one Marker shows that the listed component was matched by type with the template's
  // own, rather than added beside it.
  EXPECT_EQ(Object("Alpha")->GetComponents<Marker>().size(), 1u) << "a listed component of the template is patched";
  EXPECT_NE(Get<Every>("Alpha"), nullptr) << "a component the template lacks is added";
  EXPECT_TRUE(Object("Alpha")->CompareTag("Boss"));
  EXPECT_EQ(Object("Alpha")->GetTransform().Position(), Vec3(5.f, 0.f, 0.f));
  // Keys in "overrides" are paths from the instance's root, so this Head has 50 while the one in
  // the plain wolf keeps 5.
  EXPECT_EQ(Get<Marker>("Alpha/Body/Head")->value, 50);
  EXPECT_TRUE(Object("Alpha/Body/Head")->CompareTag("Head"));
  EXPECT_FALSE(Object("Alpha/Eye")->ActiveSelf());
  EXPECT_TRUE(Object("Wolf/Eye")->ActiveSelf());
  EXPECT_NE(Object("Alpha/Hat"), nullptr);

  // The template itself is untouched.
  SceneObject* wolf = world->FindTemplate("Wolf");
  // Later copies start from the template, so a value patched into it, such as 9 or 50, would reach
  // instances that never asked for it.
  ASSERT_TRUE(wolf);
  EXPECT_EQ(wolf->GetComponent<Marker>()->value, 1);
  EXPECT_EQ(wolf->GetTransform().Find("Body/Head")->Object().GetComponent<Marker>()->value, 5);
}

TEST_F(SceneLoading, ReferencesInsideTemplatesPointIntoEachCopy) {
  Scenes(R"(["Pack"])");
  Template("Wolf", kWolf);
  Template("Den", R"({"children": [ { "template": "Wolf", "name": "Cub" } ],
                      "components": [ { "type": "Marker", "fields": { "target": "./Cub/Body" } } ]})");
  Scene("Pack", R"({"objects": [
    { "template": "Wolf", "name": "A" },
    { "template": "Wolf", "name": "B" },
    { "template": "Den" },
    { "name": "Spawner", "components": [ { "type": "Marker", "fields": { "target": { "template": "Wolf" } } },
                                         { "type": "Every", "fields": { "object": "B/Body/Head" } } ] }
  ]})");
  LoadOrFail("Pack");

  // "./Body/Head" starts at the object that holds the component, so A and B each find their own
  // Head although the text is the same.
  EXPECT_EQ(Get<Marker>("A")->target.Get(), Object("A/Body/Head"));
  EXPECT_EQ(Get<Marker>("B")->target.Get(), Object("B/Body/Head"));
  // "../.." climbs from Head to Body and from there to the root of the copy, whatever name that
  // instance has.
  EXPECT_EQ(Get<Marker>("B/Body/Head")->target.Get(), Object("B"));
  EXPECT_EQ(Get<Marker>("Den")->target.Get(), Object("Den/Cub/Body")) << "a nested template's copy";
  EXPECT_EQ(Get<Marker>("Den/Cub")->target.Get(), Object("Den/Cub/Body/Head"));
  // A path without a leading dot starts at the scene's top level, which is how Spawner reaches
  // into B.
  EXPECT_EQ(Get<Every>("Spawner")->object.Get(), Object("B/Body/Head")) << "a scene path into an instance";

  // Game code copies the template the scene refers to; the copy's references are its own.
  SceneObject* prefab = Get<Marker>("Spawner")->target.Get();
  ASSERT_TRUE(prefab && prefab->IsTemplate());
  SceneObject& spawned = world->Instantiate(*prefab, Vec3(0.f), IdentityQuat());
  // The target must lead into the spawned tree; if it were carried over unchanged, it would still
  // point at the template's Head.
  EXPECT_EQ(spawned.GetComponent<Marker>()->target.Get(), &spawned.GetTransform().Find("Body/Head")->Object());
}

TEST_F(SceneLoading, EveryObjectExistsWithItsFieldsBeforeAwakeRunsInFileOrder) {
  Scenes(R"(["Order"])");
  Template("Wolf", kWolf);
  // First and Last refer to each other, so no creation order could set both references while
  // building one object at a time.
  Scene("Order", R"({"objects": [
    { "name": "First", "components": [ { "type": "Marker", "fields": { "label": "first", "target": "Last" } } ] },
    { "template": "Wolf" },
    { "name": "Last", "components": [ { "type": "Marker", "fields": { "label": "last", "target": "First" } } ] }
  ]})");
  LoadOrFail("Order");
  // Awake and OnEnable run as a pair for one component before the next is reached, with a parent
  // ahead of its child. There is no Start yet, because no frame has been stepped.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"first:Awake", "first:OnEnable", "wolf:Awake", "wolf:OnEnable",
                                               "head:Awake", "head:OnEnable", "last:Awake", "last:OnEnable"}));
  EXPECT_TRUE(Get<Marker>("First")->targetSetAtAwake) << "a reference to a later object is set before Awake";
  world->Step(1.0 / 60.0);
  // Start waits for the first frame after the load, and Last is again the final one to be called.
  EXPECT_EQ(Calls().back(), "last:Start");
}

}  // namespace
}  // namespace prowl::scenetest
