/*
 * Checks calls written as text, in the form path/component.method with an optional =argument.
 * Parse splits the text into a MethodCall without needing a world; Invoke then looks up the object
 * and component in a world and calls the method, with SceneObject offering just SetActive. Both
 * report failure through their result and an error string. What a method answers goes to the log,
 * where LogCapture finds it.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/MethodCall.h"

namespace prowl::test {
namespace {

PROWL_REGISTER_COMPONENT(Recorder);

TEST(MethodCallParse, AcceptsPathComponentMethodAndAnOptionalIntOrBool) {
  struct Case {
    const char* text;
    const char* path;
    const char* component;
    const char* method;
    MessageArg arg;
  };
  // The last slash ends the object path, so Menu/Shop stays whole. The smallest int is written as
  // -2147483647 - 1 because 2147483648 does not fit an int and its negation would have a wider
  // type.
  const Case cases[] = {
      {"Menu/Shop/inappurchase.buy", "Menu/Shop", "inappurchase", "buy", {}},
      {"Shop/inappurchase.ChooseTexture=2", "Shop", "inappurchase", "ChooseTexture", 2},
      {"Shop/Panel/SceneObject.SetActive=false", "Shop/Panel", "SceneObject", "SetActive", false},
      {"A b/c.D=-2147483648", "A b", "c", "D", -2147483647 - 1},
  };
  for (const Case& c : cases) {
    MethodCall call;
    std::string error;
    ASSERT_TRUE(MethodCall::Parse(c.text, call, error)) << c.text << ": " << error;
    EXPECT_EQ(call.objectPath, c.path);
    EXPECT_EQ(call.component, c.component);
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.arg, c.arg) << c.text;
    // Writing the parts back must give the very text that was parsed.
    EXPECT_EQ(call.ToString(), c.text);
  }
}

TEST(MethodCallParse, RefusesMalformedCalls) {
  // The texts have a missing or empty part, a second dot, or an argument that is neither a bool
  // nor an int; 2147483648 is one past the largest int.
  for (const char* text : {"Shop.buy", "/Shop.buy", "Shop/buy", "Shop/.buy", "Shop/Comp.", "Shop/A.b.c",
                           "Shop/A.b=", "Shop/A.b=1.5", "Shop/A.b=2147483648", "Shop/A.b=yes"}) {
    MethodCall call;
    std::string error;
    EXPECT_FALSE(MethodCall::Parse(text, call, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(MethodCallInvoke, CallsByPathIncludingInactiveObjectsAndExplainsFailures) {
  World world;
  auto& root = world.CreateObject("Menu");
  auto& shop = world.CreateObject("Shop", &root.GetTransform());
  auto& recorder = shop.AddComponent<Recorder>();
  // Calls must reach inactive objects, or SetActive=true could never wake one.
  shop.SetActive(false);
  auto call = [&](const char* text, std::string& error) {
    MethodCall parsed;
    EXPECT_TRUE(MethodCall::Parse(text, parsed, error)) << error;
    return parsed.Invoke(world, error);
  };
  std::string error;
  EXPECT_TRUE(call("Menu/Shop/Recorder.HitBy=3", error)) << error;
  EXPECT_EQ(recorder.hits, 3);
  EXPECT_TRUE(call("Menu/Shop/SceneObject.SetActive=true", error)) << error;
  EXPECT_TRUE(shop.ActiveSelf());

  // Bool and int are not converted into each other: HitBy refuses true and SetActive refuses 1.
  const std::pair<const char*, const char*> failures[] = {
      {"Menu/Nothing/Recorder.Hit", "no object Menu/Nothing"},
      {"Menu/Shop/Missing.Hit", "Menu/Shop has no component Missing"},
      {"Menu/Shop/Recorder.Miss", "Recorder on Menu/Shop has no method Miss"},
      {"Menu/Shop/Recorder.HitBy=true", "Menu/Shop: "},
      {"Menu/Shop/SceneObject.SetActive=1", "SceneObject.SetActive takes true or false, got 1"},
      {"Menu/Shop/SceneObject.Hide", "SceneObject offers only SetActive(bool), not Hide"},
      {"Menu/Shop/Recorder.Hit=2", "Menu/Shop: Hit takes no argument, was given 2"},
  };
  for (const auto& [text, message] : failures) {
    error.clear();
    EXPECT_FALSE(call(text, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
  }
}

TEST(MethodCallInvoke, AnAnsweringMethodIsCalledAndItsAnswerLogged) {
  World world;
  auto& journal = world.CreateObject("Journal");
  auto& recorder = journal.AddComponent<Recorder>();
  std::string error;
  LogCapture log;
  // Order matters: the same hit of 4 answers true first and false the second time, and the total
  // stays 4.
  const std::pair<const char*, const char*> calls[] = {
      {"Journal/Recorder.TakeHit=4", "Journal/Recorder.TakeHit answered true"},
      {"Journal/Recorder.TakeHit=4", "Journal/Recorder.TakeHit answered false"},
      {"Journal/Recorder.Total", "Journal/Recorder.Total answered 4"},
  };
  for (const auto& [text, answer] : calls) {
    MethodCall parsed;
    ASSERT_TRUE(MethodCall::Parse(text, parsed, error)) << error;
    EXPECT_TRUE(parsed.Invoke(world, error)) << text << ": " << error;
    EXPECT_TRUE(log.Contains(answer)) << text;
  }
  EXPECT_EQ(recorder.hits, 4);
  MethodCall wrong;
  ASSERT_TRUE(MethodCall::Parse("Journal/Recorder.TakeHit=true", wrong, error));
  EXPECT_FALSE(wrong.Invoke(world, error));
  EXPECT_NE(error.find("TakeHit takes"), std::string::npos) << error;
}

}  // namespace
}  // namespace prowl::test
