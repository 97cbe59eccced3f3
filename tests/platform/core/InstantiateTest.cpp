/*
 * Checks copying an object tree inside a World and finding objects by tag, path or component. A
 * tree is linked up through Ref fields and instantiated; the copy must point into itself where the
 * original pointed into its own tree, and keep references that lead outside. Lifecycle calls are
 * read from the log behind Calls(), which outlives a test, so the tests that read it clear it
 * first.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace prowl::test {
namespace {

// Holds references to an object, a transform and a component, a list of references and a plain
// value, so one copy exercises each kind of field.
class Linker : public Component {
  PROWL_COMPONENT(Linker, Component)
 public:
  Ref<SceneObject> target;
  Ref<Transform> muzzle;
  Ref<Recorder> recorder;
  std::vector<Ref<SceneObject>> outside;
  int value = 0;
  static void Register(TypeBuilder<Linker>& t) {
    t.Field("target", &Linker::target).Field("muzzle", &Linker::muzzle).Field("recorder", &Linker::recorder);
    t.Field("outside", &Linker::outside).Field("value", &Linker::value);
  }
};

TEST(Instantiate, CopiesTheTreeAndRemapsInternalReferences) {
  World world;
  Calls().clear();
  auto& outsider = world.CreateObject("Player");
  auto& wolf = world.CreateTemplate("Wolf");
  auto& head = world.CreateTemplate("Head", &wolf.GetTransform());
  head.GetTransform().SetLocalPosition({0.f, 1.f, 0.5f});
  head.SetTag("Enemy");
  auto& recorder = head.AddComponent<Recorder>();
  auto& linker = wolf.AddComponent<Linker>();
  linker.target = Ref<SceneObject>(head);
  linker.muzzle = Ref<Transform>(head.GetTransform());
  linker.recorder = Ref<Recorder>(recorder);
  linker.outside = {Ref<SceneObject>(outsider)};
  linker.value = 7;
  EXPECT_TRUE(Calls().empty()) << "templates get no lifecycle";

  SceneObject& copy = world.Instantiate(wolf, Vec3(5.f, 0.f, 0.f), EulerToQuat({0.f, 90.f, 0.f}));
  EXPECT_EQ(copy.Name(), "Wolf");
  EXPECT_FALSE(copy.IsTemplate());
  auto* copiedLinker = copy.GetComponent<Linker>();
  ASSERT_NE(copiedLinker, nullptr);
  SceneObject* copiedHead = &copy.GetTransform().Child(0)->Object();
  EXPECT_EQ(copiedLinker->value, 7);
  EXPECT_EQ(copiedLinker->target.Get(), copiedHead);
  EXPECT_EQ(copiedLinker->muzzle.Get(), &copiedHead->GetTransform());
  EXPECT_EQ(copiedLinker->recorder.Get(), copiedHead->GetComponent<Recorder>());
  EXPECT_EQ(copiedLinker->outside[0].Get(), &outsider) << "references out of the tree stay";
  // The template's head carries the same tag and was made earlier, so templates must not turn up
  // in searches.
  EXPECT_EQ(world.FindWithTag("Enemy"), copiedHead);
  // A turn of 90 degrees about y carries the head's local z of 0.5 onto x: 5 + 0.5 = 5.5.
  EXPECT_NEAR(copiedHead->GetTransform().Position().x, 5.5f, 1e-5f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  EXPECT_EQ(linker.target.Get(), &head) << "the template is untouched";
}

TEST(Instantiate, InactiveOriginalGivesInactiveCopyWithoutAwake) {
  World world;
  Calls().clear();
  auto& original = world.CreateObject("Live");
  original.AddComponent<Recorder>().label = "orig";
  original.SetActive(false);
  // Drops the original's own Awake, OnEnable and OnDisable, leaving just what the copy causes.
  Calls().clear();
  SceneObject& copy = world.Instantiate(original);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_TRUE(Calls().empty());
  copy.SetActive(true);
  // The label came over with the copy, but not the fact that the original had already awoken.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"orig:Awake", "orig:OnEnable"}));
}

TEST(Find, TagsInCreationOrderActiveOnlyAndPaths) {
  World world;
  auto& a = world.CreateObject("A");
  auto& b = world.CreateObject("B");
  auto& c = world.CreateObject("C", &b.GetTransform());
  b.SetTag("Enemy");
  a.SetTag("Enemy");  // retagged later, still first by creation
  c.SetTag("Enemy");
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<SceneObject*>{&a, &b, &c}));
  b.SetActive(false);
  // C is active itself but sits under B, so it drops out as well.
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<SceneObject*>{&a}));
  b.SetActive(true);
  EXPECT_EQ(world.Find("B/C"), &c);
  EXPECT_EQ(world.Find("C"), &c);
  EXPECT_EQ(world.Find("B/Missing"), nullptr);
  auto& recorder = c.AddComponent<Recorder>();
  EXPECT_EQ(world.FindFirstComponent<Recorder>(), &recorder);
}

// The walk over tagged objects reads the world's own list: inactive ones are
// passed over, one created during the walk is met at its end, and a tag no
// object ever had walks nothing.
TEST(Find, WalkingATagSkipsInactiveObjectsAndMeetsOnesCreatedOnTheWay) {
  World world;
  auto& a = world.CreateObject("A");
  auto& b = world.CreateObject("B");
  auto& c = world.CreateObject("C");
  for (SceneObject* object : {&a, &b, &c}) object->SetTag("Enemy");
  b.SetActive(false);
  std::vector<SceneObject*> met;
  SceneObject* made = nullptr;
  for (SceneObject* enemy : world.WithTag("Enemy")) {
    met.push_back(enemy);
    // Makes one object only: adding another at every step would keep the walk from ending.
    if (!made) {
      made = &world.CreateObject("D");
      made->SetTag("Enemy");
    }
  }
  EXPECT_EQ(met, (std::vector<SceneObject*>{&a, &c, made}));
  EXPECT_TRUE(world.WithTag("Nobody").begin() == std::default_sentinel);
}

}  // namespace
}  // namespace prowl::test
