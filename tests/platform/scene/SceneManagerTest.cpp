/*
 * Drives scene switches through the scene manager and checks when they happen, what survives them
 * and how failures are reported. A request is only queued; stepping the world carries it out at
 * the end of a frame, so the tests ask, step, then look. The fixture's three scenes share one
 * build list, and "One" holds a kept object that must outlive the switches. The lifecycle record
 * and tick counter from the support header show the order of teardown and wake-up.
 */
#include "SceneTestSupport.h"
#include "platform/core/Log.h"

namespace prowl::scenetest {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class SceneSwitching : public ContentFixture {
 protected:
  void SetUp() override {
    // The base must go first: it makes the content folder and the world that the calls below write
    // for. The place in the list is the build index, so One is 0, Two is 1 and Three is 2.
    ContentFixture::SetUp();
    Scenes(R"(["One", "Two", "Three"])");
    Scene("One", R"({"objects": [
      { "name": "Keeper", "keep": true, "components": [ { "type": "Marker", "fields": { "label": "keeper" } } ] },
      { "name": "Temp", "components": [ { "type": "Marker", "fields": { "label": "temp" } } ],
        "children": [ { "name": "Leaf" } ] }
    ]})");
    // Scene Two has no Keeper of its own, so this target resolves only when the kept object from
    // One is still there.
    Scene("Two", R"({"settings": { "timeScale": 0.5 }, "objects": [
      { "name": "New", "components": [ { "type": "Marker", "fields": { "label": "new", "target": "Keeper" } } ] }
    ]})");
    Scene("Three", R"({"objects": [ { "name": "Third" } ]})");
  }
};

TEST_F(SceneSwitching, ALoadTakesEffectAtTheEndOfTheFrame) {
  LoadOrFail("One");
  world->Step(kFrame);
  Marker* temp = Get<Marker>("Temp");
  ASSERT_TRUE(temp);
  // Clearing the record here leaves only the calls made by the switch for the comparison below.
  Calls().clear();

  ASSERT_TRUE(Manager().LoadScene("Two"));
  EXPECT_EQ(Manager().ActiveSceneName(), "One");
  EXPECT_TRUE(Manager().LoadPending());
  // A Ref reads as null once its object is gone, which the raw pointer `temp` could not tell.
  Ref<Marker> old(temp);
  world->Step(kFrame);
  // The old scene had this whole frame; then it went, and the new one woke.
  EXPECT_EQ(old, nullptr);
  EXPECT_EQ(Manager().ActiveSceneName(), "Two");
  EXPECT_EQ(Manager().ActiveSceneIndex(), 1);
  // The old scene is torn down completely before the new one wakes. Keeper is absent from the
  // record because a kept object is neither disabled nor enabled again by the switch.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"temp:OnDisable", "temp:OnDestroy", "new:Awake", "new:OnEnable"}));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Keeper", "New"}));
  EXPECT_EQ(Get<Marker>("New")->target.Get(), Object("Keeper")) << "a scene can name a kept object";
  EXPECT_DOUBLE_EQ(world->time.timeScale, 0.5);
  world->Step(kFrame);
  EXPECT_EQ(Calls().back(), "new:Start");
}

TEST_F(SceneSwitching, KeptObjectsSurviveAndEverythingElseGoesWithItsRoutinesAndInvokes) {
  LoadOrFail("One");
  world->Step(kFrame);
  Marker* keeper = Get<Marker>("Keeper");
  Marker* temp = Get<Marker>("Temp");
  // The routine and the repeating invoke are started by their registered names and both add to the
  // same counter, so either one outliving Temp would raise it.
  temp->StartRoutine("Counting");
  temp->InvokeRepeating("Tick", 0.0, 0.0);
  world->Step(kFrame);
  ASSERT_GT(Ticks(), 0);

  ASSERT_TRUE(Manager().LoadScene(0 + 2));  // "Three" by build index
  world->Step(kFrame);
  // The baseline is read after the switching frame, because Temp may still tick during that frame.
  const int ticksAfterLoad = Ticks();
  world->StepFrames(5, kFrame);
  EXPECT_EQ(Ticks(), ticksAfterLoad) << "the removed object's routine and invoke ended";
  // Comparing addresses shows that this is the same Marker, not a new one built to match.
  EXPECT_EQ(Get<Marker>("Keeper"), keeper);
  EXPECT_EQ(Object("Temp"), nullptr);
  EXPECT_EQ(Object("Temp/Leaf"), nullptr);
  EXPECT_EQ(Manager().ActiveSceneName(), "Three");

  // Reloading builds the active scene afresh; the kept object stays the same one.
  ASSERT_TRUE(Manager().ReloadActiveScene());
  // The new object has the same path as the old, so a Ref is needed to see that the first one
  // really went.
  Ref<SceneObject> third(Object("Third"));
  world->Step(kFrame);
  EXPECT_EQ(third, nullptr);
  EXPECT_NE(Object("Third"), nullptr);
  EXPECT_EQ(Get<Marker>("Keeper"), keeper);
}

TEST_F(SceneSwitching, UnknownScenesAndIndicesKeepTheCurrentScene) {
  LoadOrFail("One");
  LogCapture log;
  EXPECT_FALSE(Manager().LoadScene("Nowhere"));
  EXPECT_FALSE(Manager().LoadScene(7));
  EXPECT_FALSE(Manager().LoadScene(-1));
  EXPECT_EQ(Manager().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains("\"Nowhere\" not loaded"));
  EXPECT_TRUE(log.Contains("build index 7 is outside the build list"));
  // The two failures are the calls with "Nowhere", one plain and one async; 7 and -1 add nothing.
  EXPECT_EQ(Manager().FailedLoads(), 2) << "an unlisted name is a content error; an index outside the list is not";
  ASSERT_TRUE(Manager().LastError());
  EXPECT_EQ(Manager().LastError()->reason, "no scene named \"Nowhere\" in the build list");
  world->Step(kFrame);
  EXPECT_EQ(Manager().ActiveSceneName(), "One");
  EXPECT_NE(Object("Temp"), nullptr);
}

TEST_F(SceneSwitching, ABrokenSceneLoadedInGameIsReportedAndTheCurrentOneRuns) {
  // This replaces the fixture's list before the world's first load, so "Broken" is a known name
  // and its failure comes from the content.
  Scenes(R"(["One", "Broken"])");
  Scene("Broken", R"({"objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ]})");
  LoadOrFail("One");
  LogCapture log;
  // The request is accepted because the name is listed; the unknown component type is found during
  // the step.
  ASSERT_TRUE(Manager().LoadScene("Broken"));
  world->Step(kFrame);
  EXPECT_EQ(Manager().FailedLoads(), 1);
  ASSERT_TRUE(Manager().LastError());
  EXPECT_EQ(Manager().LastError()->pointer, "/objects/0/components/0/type");
  EXPECT_TRUE(log.Contains("Broken.json: /objects/0/components/0/type: unknown component type \"Nope\""));
  EXPECT_EQ(Manager().ActiveSceneName(), "One");
  // Nothing of One was removed for the failed load, and X, the object with the bad component, was
  // not left behind.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Keeper", "Temp", "Temp/Leaf"}));
}

TEST_F(SceneSwitching, AnAsyncLoadReportsProgressAndActivatesAtTheEnd) {
  LoadOrFail("One");
  world->Step(kFrame);
  std::shared_ptr<AsyncSceneLoad> load = Manager().LoadSceneAsync("Two");
  ASSERT_TRUE(load);
  // With this off, the load stops at 0.9 and waits: the steps below give 0.45, then 0.9 for as
  // long as it is held back.
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->Progress(), 0.f);

  std::vector<float> progress;
  for (int frame = 0; frame < 4; ++frame) {
    world->Step(kFrame);
    progress.push_back(load->Progress());
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(Manager().ActiveSceneName(), "One") << "the old scene runs while the new one loads";
  }
  EXPECT_EQ(progress, (std::vector<float>{0.45f, 0.9f, 0.9f, 0.9f}));
  EXPECT_NE(Object("Temp"), nullptr);

  load->allowSceneActivation = true;
  // One step after the release is enough, as the content was already prepared while progress stood
  // at 0.9.
  world->Step(kFrame);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(load->Failed());
  EXPECT_FLOAT_EQ(load->Progress(), 1.f);
  EXPECT_EQ(Manager().ActiveSceneName(), "Two");
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Keeper", "New"}));
}

TEST_F(SceneSwitching, ALaterRequestReplacesAPendingOne) {
  LoadOrFail("One");
  std::shared_ptr<AsyncSceneLoad> load = Manager().LoadSceneAsync("Two");
  world->Step(kFrame);
  ASSERT_TRUE(Manager().LoadScene("Three"));
  // The replaced load ends as failed right away, before another frame, so code waiting on IsDone
  // does not wait forever.
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(load->Failed());
  world->Step(kFrame);
  EXPECT_EQ(Manager().ActiveSceneName(), "Three");
}

}  // namespace
}  // namespace prowl::scenetest
