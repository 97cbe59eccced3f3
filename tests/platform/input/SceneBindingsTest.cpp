// A scene's own bindings file ("inputBindings" in its settings) replaces the
// run's while it is active; the next scene without one has the run's back; a
// name outside the content folder is a content error.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"

namespace prowl {
namespace {

TEST(SceneBindings, AShowcaseSceneUsesItsOwnBindingsAndTheNextSceneTheRunsAgain) {
  World world;
  InputBindings run;
  std::string error;
  ASSERT_TRUE(InputBindings::Load(InputBindings::DefaultFile(), run, error)) << error;
  InputSystem& input = world.System<InputSystem>();
  input.SetBindings(run);
  SceneManager& scenes = SceneManager::Of(world);
  ContentError failure;

  const Json showcase = Json::parse(R"({"settings": {"inputBindings": "input/showcase.json"}, "objects": []})");
  ASSERT_TRUE(scenes.LoadDocument("Showcase", showcase, "showcase.json", failure)) << failure.Message();
  EXPECT_NE(input.Bindings().FindButton("Strike"), nullptr);

  ASSERT_TRUE(scenes.LoadDocument("Plain", Json::parse(R"({"objects": []})"), "plain.json", failure));
  EXPECT_EQ(input.Bindings().FindButton("Strike"), nullptr);
  EXPECT_NE(input.Bindings().FindButton("Jump"), nullptr);

  for (const char* outside : {R"("../scenes.json")", R"("/etc/passwd")", R"(3)"}) {
    const Json bad = Json::parse(std::string(R"({"settings": {"inputBindings": )") + outside + R"(}, "objects": []})");
    EXPECT_FALSE(scenes.LoadDocument("Bad", bad, "bad.json", failure)) << outside;
    EXPECT_NE(failure.Message().find("inputBindings"), std::string::npos) << failure.Message();
  }
}

}  // namespace
}  // namespace prowl
