// Every mistake in a scene or template is reported with the file, the JSON
// pointer and the reason, and the load leaves nothing of itself behind.

#include "SceneTestSupport.h"

namespace prowl::scenetest {
namespace {

// One mistake and the error it must produce. The fields are pointers to string literals, so copies
// made by the test framework stay valid. A new case needs just a new row in the table.
struct BrokenCase {
  const char* name;
  const char* scene;         // content of scenes/Bad.json
  // Set together with its text, or both are null. The template is written to the content folder
  // before the load, for mistakes that lie in a template or need one to show.
  const char* templateName;  // an extra template file, or null
  const char* templateText;
  // The end is enough because the content folder's own path varies. A mistake inside a template
  // names the template's file, while a bad reference or override written in the scene names the
  // scene, even when it points into a template.
  const char* file;  // the file the error names (end of the path)
  // Compared as a whole, unlike the reason. Indices count from 0, so /objects/1/components/0/type
  // is the type of the second object's first component. A misspelt key is pointed at directly, as
  // in /objects/0/postion; a missing name has no key to point at, so the pointer stops at the
  // object.
  const char* pointer;
  const char* reason;  // part of the reason
};

// One good object first in most cases, so a failure after it must take it back.
const BrokenCase kCases[] = {
    {"malformed JSON", R"({"objects": [ {"name": "A",, } ]})", nullptr, nullptr, "", "",
     "Bad.json: malformed JSON at line 1, column 28"},
    {"not a scene", R"([1, 2])", nullptr, nullptr, "Bad.json", "", "a scene is an object"},
    {"unknown scene key", R"({"objects": [], "lights": []})", nullptr, nullptr, "Bad.json", "/lights",
     "unknown key \"lights\""},
    {"unknown component type", R"({"objects": [ {"name": "A"}, {"name": "B", "components": [ {"type": "Nope"} ]} ]})",
     nullptr, nullptr, "Bad.json", "/objects/1/components/0/type", "unknown component type \"Nope\""},
    {"unknown field", R"({"objects": [ {"name": "A", "components": [ {"type": "Marker", "fields": {"valu": 1}} ]} ]})",
     nullptr, nullptr, "Bad.json", "/objects/0/components/0/fields/valu", "unknown field \"valu\" of Marker"},
    {"wrong value type",
     R"({"objects": [ {"name": "A", "components": [ {"type": "Marker", "fields": {"value": "six"}} ]} ]})", nullptr,
     nullptr, "Bad.json", "/objects/0/components/0/fields/value", "expected a number, found string"},
    {"wrong type deep in a record list",
     R"({"objects": [ {"name": "A", "components": [ {"type": "Every",
          "fields": {"resists": [ {"fire": 1}, {"fire": 1.5} ]}} ]} ]})",
     nullptr, nullptr, "Bad.json", "/objects/0/components/0/fields/resists/1/fire", "expected a whole number"},
    {"unknown enum member",
     R"({"objects": [ {"name": "A", "components": [ {"type": "Every", "fields": {"element": "Wind"}} ]} ]})", nullptr,
     nullptr, "Bad.json", "/objects/0/components/0/fields/element", "\"Wind\" is not a member of Element"},
    {"unresolved reference",
     R"({"objects": [ {"name": "A", "components": [ {"type": "Marker", "fields": {"target": "Ghost/Arm"}} ]} ]})",
     nullptr, nullptr, "Bad.json", "/objects/0/components/0/fields/target", "no root object named \"Ghost\""},
    {"reference to a missing child",
     R"({"objects": [ {"name": "A", "children": [ {"name": "Arm"} ],
          "components": [ {"type": "Marker", "fields": {"target": "A/Leg"}} ]} ]})",
     nullptr, nullptr, "Bad.json", "/objects/0/components/0/fields/target", "A has no child named \"Leg\""},
    {"component reference to an object without it",
     R"({"objects": [ {"name": "A", "components": [ {"type": "Every", "fields": {"marker": "A"}} ]} ]})", nullptr,
     nullptr, "Bad.json", "/objects/0/components/0/fields/marker", "A has no Marker"},
    {"ambiguous root path",
     R"({"objects": [ {"name": "Twin"}, {"name": "Twin"},
          {"name": "C", "components": [ {"type": "Marker", "fields": {"target": "Twin"}} ]} ]})",
     nullptr, nullptr, "Bad.json", "/objects/2/components/0/fields/target", "\"Twin\" is ambiguous"},
    {"ambiguous child path",
     R"({"objects": [ {"name": "A", "children": [ {"name": "Leg"}, {"name": "Leg"} ],
          "components": [ {"type": "Marker", "fields": {"target": "./Leg"}} ]} ]})",
     nullptr, nullptr, "Bad.json", "/objects/0/components/0/fields/target", "A has 2 children named \"Leg\""},
    {"ambiguous override path", R"({"objects": [ {"template": "Legs", "overrides": {"Leg": {"tag": "x"}}} ]})", "Legs",
     R"({"children": [ {"name": "Leg"}, {"name": "Leg"} ]})", "Bad.json", "/objects/0/overrides/Leg",
     "Legs has 2 children named \"Leg\""},
    {"relative path above the root",
     R"({"objects": [ {"name": "A", "components": [ {"type": "Marker", "fields": {"target": "../B"}} ]} ]})", nullptr,
     nullptr, "Bad.json", "/objects/0/components/0/fields/target", "goes above A"},
    {"misspelt object key", R"({"objects": [ {"name": "A", "postion": [0, 0, 0]} ]})", nullptr, nullptr, "Bad.json",
     "/objects/0/postion", "unknown key \"postion\""},
    {"object without a name", R"({"objects": [ {"tag": "Player"} ]})", nullptr, nullptr, "Bad.json", "/objects/0",
     "needs a \"name\""},
    {"name with a slash", R"({"objects": [ {"name": "A/B"} ]})", nullptr, nullptr, "Bad.json", "/objects/0/name",
     "cannot contain '/'"},
    {"bad vector", R"({"objects": [ {"name": "A", "position": [1, 2]} ]})", nullptr, nullptr, "Bad.json",
     "/objects/0/position", "expected 3 numbers, found 2"},
    {"keep on a child", R"({"objects": [ {"name": "A", "children": [ {"name": "B", "keep": true} ]} ]})", nullptr,
     nullptr, "Bad.json", "/objects/0/children/0/keep", "only a root object"},
    {"missing template", R"({"objects": [ {"name": "A"}, {"template": "Bear"} ]})", nullptr, nullptr, "Bad.json",
     "/objects/1/template", "no template named \"Bear\""},
    {"missing asset",
     R"({"objects": [ {"name": "A", "components": [ {"type": "Every", "fields": {"palette": "green"}} ]} ]})", nullptr,
     nullptr, "Bad.json", "/objects/0/components/0/fields/palette", "no test-palette named \"green\""},
    {"unknown setting", R"({"settings": {"fog": true}, "objects": [ {"name": "A"} ]})", nullptr, nullptr, "Bad.json",
     "/settings/fog", "unknown scene setting \"fog\""},
    {"bad setting value", R"({"settings": {"timeScale": -1}})", nullptr, nullptr, "Bad.json", "/settings/timeScale",
     "game-time scale of 0 or more"},
    {"broken template", R"({"objects": [ {"name": "A"}, {"template": "Broken"} ]})", "Broken",
     R"({"children": [ {"name": "Part", "components": [ {"type": "Marker", "fields": {"valu": 1}} ]} ]})",
     "templates/Broken.json", "/children/0/components/0/fields/valu",
     "unknown field \"valu\" of Marker (in template \"Broken\", used at "},
    {"template holding itself", R"({"objects": [ {"template": "Loop"} ]})", "Loop",
     R"({"children": [ {"template": "Loop"} ]})", "templates/Loop.json", "/children/0/template",
     "template \"Loop\" reaches itself through its instances and references (Loop → Loop)"},
    {"template naming itself in a field", R"({"objects": [ {"name": "A"}, {"template": "Spawner"} ]})", "Spawner",
     R"({"components": [ {"type": "Every", "fields": {"prefab": {"template": "Spawner"}}} ]})",
     "templates/Spawner.json", "/components/0/fields/prefab", "(Spawner → Spawner)"},
    {"scene path inside a template", R"({"objects": [ {"name": "A"}, {"template": "Lost"} ]})", "Lost",
     R"({"components": [ {"type": "Marker", "fields": {"target": "A"}} ]})", "templates/Lost.json",
     "/components/0/fields/target", "\"A\" is a scene path"},
    {"template root renamed", R"({"objects": [ {"template": "Named"} ]})", "Named", R"({"name": "Other"})",
     "templates/Named.json", "/name", "takes its name from the template"},
    {"broken reference to a template", R"({"objects": [ {"name": "A",
          "components": [ {"type": "Marker", "fields": {"target": {"template": "Crate/Lid"}}} ]} ]})",
     "Crate", R"({"children": [ {"name": "Box"} ]})", "Bad.json", "/objects/0/components/0/fields/target",
     "Crate has no child named \"Lid\""},
};

// The test framework finds this overload through the argument's namespace, so it has to stay
// beside BrokenCase. Without it, a failing case would be printed as raw bytes instead of by its
// name.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.name; }

// The parameter interface is added to the plain content fixture, so the table tests share its
// helpers with the TEST_F at the end.
class BrokenContent : public ContentFixture, public ::testing::WithParamInterface<BrokenCase> {
 protected:
  void SetUp() override {
    // This override replaces the base version, so the base has to be called, and called first,
    // before the helpers write content.
    ContentFixture::SetUp();
    // Both scenes are listed, and a listed scene without a file spoils the whole list. The test
    // therefore writes Bad before its first load, even though that load asks for Good.
    Scenes(R"(["Good", "Bad"])");
    Scene("Good",
          R"({"objects": [ {"name": "Stays", "components": [ {"type": "Marker", "fields": {"label": "good"}} ]} ]})");
  }
};

// Loads a good scene, records the state of the world, then tries the broken one and compares. A
// failed load must report the mistake exactly and leave the running scene as it was.
TEST_P(BrokenContent, IsReportedWithFilePointerAndReasonAndLeavesNothingBehind) {
  const BrokenCase& broken = GetParam();
  Scene("Bad", broken.scene);
  if (broken.templateName) Template(broken.templateName, broken.templateText);
  LoadOrFail("Good");
  // One step lets the good scene settle, so the state recorded next is that of a running scene.
  world->Step(1.0 / 60.0);
  const std::vector<std::string> before = Paths();
  const size_t templatesBefore = world->Templates().size();
  // Drops what the good scene's components recorded, so an entry found later must come from the
  // failed load or after it.
  Calls().clear();

  ContentError error;
  // The checks below have no meaning if the load succeeds, so the test stops here in that case.
  ASSERT_FALSE(Manager().LoadNow("Bad", error));
  // An error may carry the file name inside its reason instead of in its own field, as the
  // malformed JSON case expects; the reason is then shown to the check in place of the file.
  const std::string where = error.file.empty() ? error.reason : error.file;
  EXPECT_TRUE(where.ends_with(broken.file) || std::string(broken.file).empty()) << error.Message();
  EXPECT_EQ(error.pointer, broken.pointer) << error.Message();
  // A fragment is enough, so a row can pin just the telling part, such as the chain of template
  // names that leads back to itself.
  EXPECT_NE(error.reason.find(broken.reason), std::string::npos) << error.Message();

  // The objects are the same as before, so even a valid object listed ahead of the mistake has
  // been taken back.
  EXPECT_EQ(Paths(), before);
  EXPECT_EQ(world->Templates().size(), templatesBefore) << "templates the failed load built are gone too";
  // This has to come before the next step, which lets the good scene's components run and record
  // again.
  EXPECT_EQ(Calls(), std::vector<std::string>{}) << "nothing of the failed scene woke";
  // The failed scene must not become the active one, not even with nothing in it.
  EXPECT_EQ(Manager().ActiveSceneName(), "Good");
  // The world must still step after the failure, and the good scene's object must still be there
  // to be looked up.
  world->Step(1.0 / 60.0);
  EXPECT_GT(Get<Marker>("Stays")->updates, 0);
}

// Makes one test per row, named after the row so that a failing case can be picked out and run
// alone.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                           std::string name;
                           // Test names may hold just letters, digits and underscores, so "not a
                           // scene" becomes not_a_scene. Names must stay unique after this
                           // replacement: two that differ only in punctuation would clash. They
                           // are plain ASCII, which isalnum needs when given a char.
                           for (const char* c = param.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

// Covers mistakes in the list of scenes itself and in the files it points to. New worlds are used
// along the way, because a scene manager belongs to a world and a new one has not read the list
// yet.
TEST_F(ContentFixture, MissingSceneFilesAndBrokenBuildListsAreContentErrors) {
  Scenes(R"(["Here", "Ghost"])");
  Scene("Here", R"({"objects": []})");
  ContentError error;
  EXPECT_FALSE(SceneManager::Of(*world).LoadNow("Here", error)) << "a listed scene without its file spoils the list";
  EXPECT_TRUE(error.file.ends_with("scenes.json")) << error.Message();
  // The pointer goes to the second entry, the one without a file, although the load asked for the
  // first.
  EXPECT_EQ(error.pointer, "/scenes/1");
  EXPECT_EQ(error.reason, "\"Ghost\" has no scene file (scenes/Ghost.json)");

  // With this file in place the list is valid again, so the errors that follow concern the scene
  // asked for and not the list.
  Scene("Ghost", R"({"objects": []})");
  World later;
  later.Provide(*assets);
  // This load fails because the name is not listed, but it also makes the manager read the list
  // while Ghost's file still exists. The removal below depends on that order: done earlier, it
  // would bring back the list error from above.
  EXPECT_FALSE(SceneManager::Of(later).LoadNow("Elsewhere", error));
  EXPECT_NE(error.reason.find("no scene named \"Elsewhere\""), std::string::npos);
  std::filesystem::remove(root / "scenes" / "Ghost.json");
  EXPECT_FALSE(SceneManager::Of(later).LoadNow("Ghost", error)) << "a file removed after the list was read";
  // The name is still known from the list, so the reason differs from that for an unlisted scene.
  EXPECT_NE(error.reason.find("its file is missing"), std::string::npos) << error.Message();

  // Three faulty lists: a name given twice, a name that is a path out of the scenes folder, and a
  // string where an array belongs.
  for (const char* list : {R"({"scenes": ["A", "A"]})", R"({"scenes": ["../secret"]})", R"({"scenes": "A"})"}) {
    Write("scenes.json", list);
    // A world per list makes sure the text just written is what gets read.
    World other;
    other.Provide(*assets);
    ContentError listError;
    EXPECT_FALSE(SceneManager::Of(other).LoadNow("A", listError)) << list;
    // The whole message is searched, so the file name may stand in the file field or in the
    // reason.
    EXPECT_TRUE(listError.Message().find("scenes.json") != std::string::npos) << listError.Message();
  }
}

}  // namespace
}  // namespace prowl::scenetest
