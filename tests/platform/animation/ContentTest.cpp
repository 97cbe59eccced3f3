#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"

namespace prowl::test {
namespace {

// Built from the source folder given at compile time, so the tests do not depend on the directory
// they are started from.
const std::filesystem::path kContent = std::filesystem::path(PROWL_SOURCE_DIR) / "content";

// Every clip the game ships loads (a broken file names itself here first).
// The controllers carry the game's state behaviours, so the game's tests
// load them (tests/missions/SceneUtilitiesTest.cpp).
TEST(Content, EveryClipLoads) {
  AssetRegistry registry(kContent);
  for (const char* kind : {AnimationClip::kKind}) {
    const auto names = registry.Names(kind);
    EXPECT_FALSE(names.empty()) << kind;
    for (const std::string& name : names) {
      std::string error;
      EXPECT_TRUE(registry.Load(kind, name, error)) << error;
    }
  }
}

// A creature from a scene file: the animator takes its controller by name,
// walks when "run" is set, and the scene dump shows its states and parameters.
TEST(Content, ASceneCreatureRunsItsControllerAndDumpsItsState) {
  AssetRegistry registry(kContent);
  {
    World world;
    world.Provide(registry);
    Json legs = Json::array();
    for (int i = 0; i < 8; ++i) legs.push_back({{"name", "Leg" + std::to_string(i)}});
    const Json scene = {
        {"objects",
         Json::array({{{"name", "Spider"},
                       {"components",
                        Json::array({{{"type", "Animator"}, {"fields", {{"runtimeAnimatorController", "spider"}}}}})},
                       {"children", Json::array({{{"name", "Body"}, {"children", legs}}, {{"name", "Head"}}})}}})}};
    ContentError error;
    ASSERT_TRUE(SceneManager::Of(world).LoadDocument("Den", scene, "den.json", error)) << error.Message();
    world.StepFrames(4, kFrame);
    auto* animator = world.Find("Spider")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    animator->SetBool("run", true);
    world.StepFrames(20, kFrame);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Walk");
    const Json dump = SceneDump::Build(world);
    bool found = false;
    for (const Json& object : dump["objects"]) {
      if (object["path"] != "Spider") continue;
      const Json& state = object["components"][0]["state"];
      EXPECT_EQ(state["parameters"]["run"], true);
      EXPECT_EQ(state["layers"][0]["state"], "Base Layer.Walk");
      EXPECT_EQ(state["layers"][0]["clip"], "spider-walk");
      found = true;
    }
    EXPECT_TRUE(found) << dump.dump(2);
  }
}

// The example panel slides out and back on "open", on real time while the game is paused.
TEST(Content, ThePanelControllerSlidesOnOpenWhilePaused) {
  AssetRegistry registry(kContent);
  World world;
  SceneObject& panel = world.CreateObject("QuestPanel");
  panel.GetTransform().SetLocalPosition(Vec3(100.f, 50.f, 0.f));
  auto& animator = panel.AddComponent<Animator>();
  // The controller is handed over directly from the local registry, so this case sets no shared
  // instance.
  animator.runtimeAnimatorController = AssetRef<AnimatorController>(registry.Get<AnimatorController>("quest-panel"));
  animator.updateMode = AnimatorUpdateMode::UnscaledTime;
  // With the time scale at 0 only an animator on unscaled time moves, so the slides below prove
  // that the update mode is obeyed.
  world.time.timeScale = 0.0;
  world.StepFrames(4, kFrame);
  animator.SetBool("open", !animator.GetBool("open"));
  world.StepFrames(40, kFrame);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "QuestSlide");
  // The panel ends 300 units left of its start at x 100, while y keeps the 50 set above. The
  // second toggle has to bring x back to exactly where it began.
  EXPECT_NEAR(panel.GetTransform().LocalPosition().x, -200.f, 1e-3);
  EXPECT_NEAR(panel.GetTransform().LocalPosition().y, 50.f, 1e-3);
  animator.SetBool("open", !animator.GetBool("open"));
  world.StepFrames(40, kFrame);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "QuestSlideR");
  EXPECT_NEAR(panel.GetTransform().LocalPosition().x, 100.f, 1e-3);
}

}  // namespace
}  // namespace prowl::test
